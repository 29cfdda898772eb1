/*
 * Runs one export on its own thread: the thread feeds the exporter the stills one by one, stores
 * the result and raises done_, which Finished reads with acquire ordering, so the result is
 * visible once the flag is seen.
 */
#include "replayview/export_job.h"

namespace replayview {

ExportJob::ExportJob(video::ExportOptions options, std::vector<std::string> stills)
    : exporter_(std::move(options)), stills_(std::move(stills)), thread_([this] {
          std::size_t next = 0;
          result_ =
              video::ExportFeed(exporter_, [&] { return next < stills_.size() ? stills_[next++] : std::string(); });
          done_.store(true, std::memory_order_release);
      }) {}

ExportJob::~ExportJob() {
    exporter_.Cancel();
    if (thread_.joinable()) thread_.join();
}

void ExportJob::Cancel() {
    exporter_.Cancel();
}

video::ExportProgress ExportJob::Progress() const {
    return exporter_.Progress();
}

std::optional<video::ExportResult> ExportJob::Finished() {
    if (!done_.load(std::memory_order_acquire)) return std::nullopt;
    if (thread_.joinable()) thread_.join();
    return result_;
}

}  // namespace replayview
