/*
 * Runs one worker thread that takes claimed frame keys from a bounded queue in order and makes
 * each one through PrepareClaimedFrame. The event thread only queues keys, and the cache carries
 * the results back.
 */
#include "server/http/bodies/frame_lookahead.h"

#include "server/http/bodies/cached_frame_bytes.h"

namespace server::http {

FrameLookahead::FrameLookahead(FrameCache& cache) : cache_(cache), worker_([this] { Run(); }) {}

FrameLookahead::~FrameLookahead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Releasing the queued claims wakes any Find still waiting on them.
        for (const FrameKey& key : waiting_) cache_.Release(key);
        waiting_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

void FrameLookahead::Prepare(const std::string& path, std::int32_t quality) {
    const std::optional<StillIdentity> still = IdentifyStill(path);
    if (!still) return;
    FrameKey key{path, *still, quality};
    std::lock_guard lock(mutex_);
    if (waiting_.size() >= kMaxWaiting || !cache_.Claim(key)) return;
    waiting_.push_back(std::move(key));
    wake_.notify_one();
}

void FrameLookahead::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        FrameKey key = std::move(waiting_.front());
        waiting_.pop_front();
        // The lock is let go while the frame is made, so Prepare never waits on an encode.
        lock.unlock();
        // Start fails when a Find took the claim back in the meantime, and the frame is then
        // skipped.
        if (cache_.Start(key)) PrepareClaimedFrame(key, cache_, workspace_);
        lock.lock();
    }
}

}  // namespace server::http
