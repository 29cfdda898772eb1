#pragma once

// One video export on a worker thread. The control is the event thread's alone, so the host reads the
// control's export feed first and hands the job the stills' paths; the thread then runs only the
// exporter, on data it owns, and touches no Qt object. The event thread polls Progress and Finished.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "video/export_feed.h"

namespace replayview {

class ExportJob {
public:
    ExportJob(video::ExportOptions options, std::vector<std::string> stills);
    ~ExportJob();  // cancels an export still running and waits for its thread
    ExportJob(const ExportJob&) = delete;
    ExportJob& operator=(const ExportJob&) = delete;

    void Cancel();
    video::ExportProgress Progress() const;
    // The result once the thread has ended (the thread is joined then); nothing while it runs.
    std::optional<video::ExportResult> Finished();

private:
    video::VideoExporter exporter_;
    std::vector<std::string> stills_;
    video::ExportResult result_;
    std::atomic<bool> done_{false};
    std::thread thread_;  // last: starts once everything it reads is in place
};

}  // namespace replayview
