#pragma once

// The reference the exporter is measured against: the loop one writes with FFmpeg's libraries alone.
// FFmpeg's MJPEG decoder, swscale from JPEG's full range to video range, the same H.264 encoder with the
// exporter's settings, the same MP4 muxer with the index moved to the front.

#include <string>
#include <vector>

namespace bench {

// Exports `stills` to `output` and returns the frames written; throws on any failure. `preset` is the
// exporter's unless given (for the preset survey).
int PlainExport(const std::vector<std::string>& stills, const std::string& output, int framesPerSecond,
                const char* preset = nullptr);

}  // namespace bench
