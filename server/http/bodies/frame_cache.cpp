/*
 * Keeps encoded frames in a map by key, with a list ordering keys from most to least recently
 * used, and counts hits, misses and bytes held against a limit. Claims from the look-ahead worker
 * sit in their own map. Store and Release end a claim and wake every Find waiting on the condition
 * variable.
 */
#include "server/http/bodies/frame_cache.h"

namespace server::http {

FrameCache::FrameCache(std::size_t limitBytes) : limit_(limitBytes) {}

std::optional<std::string> FrameCache::Find(const FrameKey& key) {
    std::unique_lock lock(mutex_);
    // A claim not yet started is taken back here, so this caller makes the frame itself and the
    // worker's Start later returns false.
    if (auto claim = claimed_.find(key); claim != claimed_.end() && !claim->second) claimed_.erase(claim);
    claimEnded_.wait(lock, [&] { return !claimed_.contains(key); });
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        ++misses_;
        return std::nullopt;
    }
    ++hits_;
    byAge_.splice(byAge_.begin(), byAge_, found->second.age);
    return found->second.bytes;
}

void FrameCache::Store(const FrameKey& key, std::string bytes) {
    std::lock_guard lock(mutex_);
    // The claim ends even when the bytes are not kept, so waiters never sleep on a frame that will
    // not arrive.
    EndClaim(key);
    const std::size_t cost = Cost(key, bytes);
    if (cost > limit_ || entries_.contains(key)) return;
    // Cost is at most limit_ here, so the subtraction cannot wrap. With a limit of 100, 90 held
    // and a cost of 30, old frames go until 70 or less remain.
    EvictTo(limit_ - cost);
    byAge_.push_front(key);
    entries_.emplace(key, Entry{std::move(bytes), byAge_.begin()});
    held_ += cost;
}

bool FrameCache::Claim(const FrameKey& key) {
    std::lock_guard lock(mutex_);
    if (limit_ == 0 || entries_.contains(key)) return false;
    return claimed_.emplace(key, false).second;
}

bool FrameCache::Start(const FrameKey& key) {
    std::lock_guard lock(mutex_);
    auto claim = claimed_.find(key);
    if (claim == claimed_.end() || claim->second) return false;
    claim->second = true;
    return true;
}

void FrameCache::Release(const FrameKey& key) {
    std::lock_guard lock(mutex_);
    EndClaim(key);
}

std::size_t FrameCache::Claims() const {
    std::lock_guard lock(mutex_);
    return claimed_.size();
}

void FrameCache::SetLimit(std::size_t limitBytes) {
    std::lock_guard lock(mutex_);
    limit_ = limitBytes;
    EvictTo(limit_);
}

FrameCacheFigures FrameCache::Figures() const {
    std::lock_guard lock(mutex_);
    return {hits_, misses_, held_, limit_, entries_.size()};
}

void FrameCache::EvictTo(std::size_t limit) {
    while (held_ > limit && !byAge_.empty()) {
        auto oldest = entries_.find(byAge_.back());
        held_ -= Cost(oldest->first, oldest->second.bytes);
        entries_.erase(oldest);
        byAge_.pop_back();
    }
}

void FrameCache::EndClaim(const FrameKey& key) {
    // Every waiter wakes because one condition variable serves all keys, and each rechecks its
    // own.
    if (claimed_.erase(key) != 0) claimEnded_.notify_all();
}

}  // namespace server::http
