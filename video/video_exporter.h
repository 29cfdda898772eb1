#pragma once

// Turns a stretch of stills into an MP4 (H.264, yuv420p, index first) that browsers and common players
// open. The exporter owns all of its state and touches no Qt object, so a host can run it on a worker
// thread; Cancel and Progress are the calls another thread may make meanwhile.
//
//   video::VideoExporter exporter({.outputPath = "stretch.mp4", .totalFrames = total});
//   for (const std::string& still : stills) exporter.AddStill(still);
//   const video::ExportResult result = exporter.Finish();

#include <atomic>
#include <string>

#include "video/export_options.h"
#include "video/frame_scaler.h"
#include "video/mp4_writer.h"
#include "video/part_file.h"
#include "video/still_reader.h"

namespace video {

class VideoExporter {
public:
    // Invalid options (no path, a frame rate or size out of range) make the export fail at Finish.
    explicit VideoExporter(ExportOptions options);
    ~VideoExporter();  // an export never finished leaves no file behind
    VideoExporter(const VideoExporter&) = delete;
    VideoExporter& operator=(const VideoExporter&) = delete;

    // Adds the still at `path` as the next frame. A still that cannot be read or decoded is skipped and
    // counted, never fatal. The first still that decodes fixes the frame size and creates the file.
    // Returns false once the export has stopped (failed, cancelled or finished): later stills are ignored.
    bool AddStill(const std::string& path);

    // Asks the export to stop; the next AddStill or Finish sees it, and nothing is left at the
    // destination. Safe from any thread.
    void Cancel();

    // Safe from any thread.
    ExportProgress Progress() const;

    // Completes the file and renames it into place. On a failure, a cancel, or when no still could be
    // read, the result carries an error and whatever was written is removed. Call once.
    ExportResult Finish();

private:
    bool Stopped() const { return finished_ || !error_.empty() || cancelled_.load(); }
    bool Start(FrameSize stillSize);
    std::string Fail(std::string error);

    ExportOptions options_;
    StillReader reader_;
    FrameScaler scaler_;
    Mp4Writer writer_;
    PartFile part_;
    FrameSize size_;
    std::string error_;
    bool finished_ = false;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> framesWritten_{0};
    std::atomic<int> stillsSkipped_{0};
};

}  // namespace video
