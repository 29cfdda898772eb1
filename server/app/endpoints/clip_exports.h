#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "video/video_exporter.h"

namespace app {

/// Where a viewer's clip export stands.
struct ClipStatus {
    enum class State { None, Running, Done, Failed } state = State::None;
    int framesWritten = 0;
    int totalFrames = 0;
    std::string error;
};

/// The clip exports of the viewers, one at a time per viewer slot. Each runs the video exporter on a worker
/// thread of its own, over a list of still files made on the event thread, so the viewers' frames are never
/// held up by it; the event thread reads its progress and, once it has ended, its result.
class ClipExports {
public:
    ClipExports() = default;
    ~ClipExports();  // cancels and waits for every export still running
    ClipExports(const ClipExports&) = delete;
    ClipExports& operator=(const ClipExports&) = delete;

    /// Starts exporting `stills` into `outputPath` for `slot`, cancelling an export it had running.
    void Start(int slot, std::vector<std::string> stills, std::string outputPath);
    ClipStatus Status(int slot);
    /// The finished clip's file, or the empty text while there is none.
    std::string FinishedFile(int slot);

private:
    struct Job {
        std::unique_ptr<video::VideoExporter> exporter;
        std::thread worker;
        std::atomic<bool> ended{false};
        video::ExportResult result;  // written by the worker before `ended`, read after it
        std::string path;
        int totalFrames = 0;
    };
    static void Stop(Job& job);

    std::array<std::unique_ptr<Job>, 11> jobs_;
};

}  // namespace app
