#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "server/http/bodies/frame_cache.h"
#include "server/http/bodies/frame_workspace.h"

namespace server::http {

// Prepares frames before they are asked for, on one worker thread with a workspace of its own. The
// worker only reads, decodes and encodes; its results reach the event thread through the cache. While
// nothing is asked of it, it sleeps.
class FrameLookahead {
public:
    // At most this many frames wait for the worker: beyond it, a request is dropped, not queued.
    static constexpr std::size_t kMaxWaiting = 10;

    explicit FrameLookahead(FrameCache& cache);
    // Frames waiting are dropped; the one being made is finished; the worker is joined.
    ~FrameLookahead();
    FrameLookahead(const FrameLookahead&) = delete;
    FrameLookahead& operator=(const FrameLookahead&) = delete;

    // Asks for the frame of the still at `path` at `quality`, unless it is held, already asked for, or
    // the still cannot be examined. Called on the event thread.
    void Prepare(const std::string& path, std::int32_t quality);

private:
    void Run();

    FrameCache& cache_;
    FrameWorkspace workspace_;  // the worker's alone
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<FrameKey> waiting_;
    bool stopping_ = false;
    std::thread worker_;  // last: started once everything it uses exists
};

}  // namespace server::http
