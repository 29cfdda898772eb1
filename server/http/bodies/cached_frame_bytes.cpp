#include "server/http/bodies/cached_frame_bytes.h"

#include "server/http/bodies/load_frame_bytes.h"

namespace server::http {

namespace {

// A still rewritten between the identity read before and after its bytes would put new bytes under the
// old identity (or old bytes under the new one); such a frame is sent but not kept.
bool UnchangedSince(const FrameKey& key) {
    return IdentifyStill(key.path) == key.still;
}

}  // namespace

void CachedFrameBytes(const std::string& path, std::string& buffer, std::int32_t quality, FrameCache& cache,
                      FrameWorkspace& workspace) {
    const std::optional<StillIdentity> still = IdentifyStill(path);
    if (!still) {
        LoadFrameBytes(path, buffer, quality, workspace);
        return;
    }
    FrameKey key{path, *still, quality};
    if (std::optional<std::string> held = cache.Find(key)) {
        buffer = std::move(*held);
        return;
    }
    LoadFrameBytes(path, buffer, quality, workspace);
    if (UnchangedSince(key)) cache.Store(key, buffer);
}

void PrepareClaimedFrame(const FrameKey& key, FrameCache& cache, FrameWorkspace& workspace) {
    try {
        std::string bytes;
        if (UnchangedSince(key)) {
            LoadFrameBytes(key.path, bytes, key.quality, workspace);
            if (UnchangedSince(key)) {
                cache.Store(key, std::move(bytes));
                return;
            }
        }
    } catch (...) {
        // Unreadable or corrupt: the request for it fails on the event thread as it always has.
    }
    cache.Release(key);
}

}  // namespace server::http
