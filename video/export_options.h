#pragma once

// What a host asks of a video export and what it gets back.

#include <string>

#include "video/output_size.h"

namespace video {

// The pace the recorder writes stills at, so a stretch plays back in about real time for busy spells.
constexpr int kDefaultFramesPerSecond = 10;

struct ExportOptions {
    std::string outputPath;  // the MP4 to write; replaced only when the export succeeds
    int framesPerSecond = kDefaultFramesPerSecond;
    // Both 0: the first readable still's size. One side 0: derived from the other by the first still's
    // aspect. Both set: a box the first still is fitted into. Sides are made even either way.
    FrameSize size{};
    int totalFrames = 0;  // when the host knows it (the feed's frame count), for progress; 0 = unknown
};

// Safe to read from any thread while the export runs.
struct ExportProgress {
    int framesWritten = 0;
    int stillsSkipped = 0;
    int totalFrames = 0;  // 0 when unknown
};

struct ExportResult {
    int framesWritten = 0;  // frames in the file at the destination: 0 when there is no file
    int stillsSkipped = 0;  // stills that could not be read or decoded
    FrameSize size;         // the video's frame size; 0 x 0 when no frame was written
    bool cancelled = false;
    std::string error;  // empty when the file is in place at the destination

    bool Ok() const { return error.empty(); }
};

}  // namespace video
