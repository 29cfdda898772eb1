#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace server::http {

// What a still on disk is at one moment: a rewrite changes its size or its modification time.
struct StillIdentity {
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const StillIdentity&) const = default;
};

// The identity of the still at `path` now, or nothing when it cannot be examined.
std::optional<StillIdentity> IdentifyStill(const std::string& path);

// An encoded frame: which still, as it was, at which quality.
struct FrameKey {
    std::string path;
    StillIdentity still;
    std::int32_t quality = 0;

    bool operator==(const FrameKey&) const = default;
};

struct FrameKeyHash {
    std::size_t operator()(const FrameKey& key) const;
};

}  // namespace server::http
