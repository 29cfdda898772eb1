/*
 * Identifies a still by its size and its nanosecond modification time from stat. A frame key is
 * hashed by folding those parts and the quality, in turn, into the path's hash.
 */
#include "server/http/bodies/frame_key.h"

#include <sys/stat.h>

#include <functional>

namespace server::http {

std::optional<StillIdentity> IdentifyStill(const std::string& path) {
    struct stat info {};
    // Anything that is not a regular file, such as a folder, has no identity and so is never
    // cached.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Nanoseconds: a rewrite within the same second must still count as a change.
    return StillIdentity{static_cast<std::int64_t>(info.st_size),
                         static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::size_t FrameKeyHash::operator()(const FrameKey& key) const {
    std::size_t hash = std::hash<std::string>{}(key.path);
    for (std::int64_t part : {key.still.size, key.still.modifiedNs, std::int64_t{key.quality}}) {
        hash ^= std::hash<std::int64_t>{}(part) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    }
    return hash;
}

}  // namespace server::http
