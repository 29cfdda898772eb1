#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/http/bodies/frame_key.h"

namespace server::http {

inline constexpr std::size_t kDefaultFrameCacheBytes = std::size_t{64} << 20;

struct FrameCacheFigures {
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;
    std::size_t bytesHeld = 0;
    std::size_t limitBytes = 0;
    std::size_t entries = 0;
};

// Encoded frames by the still's identity and quality, least recently used dropped first so the bytes held
// stay within the limit. Shared by the event thread and the look-ahead worker, hence the one mutex.
//
// A frame that the worker has claimed is waiting to be made or being made. Find takes back one still
// waiting, and waits for one being made rather than encoding the same frame a second time beside it.
class FrameCache {
public:
    explicit FrameCache(std::size_t limitBytes = kDefaultFrameCacheBytes);

    // The frame's bytes, counted as a hit, or nothing, counted as a miss. Waits while the frame is claimed.
    std::optional<std::string> Find(const FrameKey& key);
    // Keeps `bytes` under `key` (ending a claim on it). Frames larger than the limit are not kept.
    void Store(const FrameKey& key, std::string bytes);

    // Marks `key` as waiting to be made; false when it is already held or claimed, or the cache is off.
    bool Claim(const FrameKey& key);
    // Marks a claimed `key` as being made; false when its claim was taken back or it is already being made.
    bool Start(const FrameKey& key);
    // Ends a claim that produced nothing.
    void Release(const FrameKey& key);
    std::size_t Claims() const;

    // A limit of 0 turns the cache off. Lowering it drops frames at once.
    void SetLimit(std::size_t limitBytes);
    FrameCacheFigures Figures() const;

private:
    struct Entry {
        std::string bytes;
        std::list<FrameKey>::iterator age;
    };
    static std::size_t Cost(const FrameKey& key, const std::string& bytes) { return bytes.size() + key.path.size(); }
    void EvictTo(std::size_t limit);
    void EndClaim(const FrameKey& key);

    mutable std::mutex mutex_;
    std::condition_variable claimEnded_;
    std::unordered_map<FrameKey, Entry, FrameKeyHash> entries_;
    std::unordered_map<FrameKey, bool, FrameKeyHash> claimed_;  // true: being made
    std::list<FrameKey> byAge_;                                 // most recently used first
    std::size_t limit_;
    std::size_t held_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace server::http
