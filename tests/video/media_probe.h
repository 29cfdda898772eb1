#pragma once

// Reads written videos back with tools that share no code with the exporter: ffprobe for the stream's
// facts, ffmpeg for a frame's pixels, and a plain walk over the file's top-level boxes.

#include <optional>
#include <string>
#include <vector>

namespace video_test {

struct StreamFacts {
    std::string container;  // ffprobe's format_name
    std::string codec;
    std::string pixelFormat;
    std::string frameRate;  // e.g. "10/1"
    int width = 0;
    int height = 0;
    int frames = 0;  // frames actually decoded, not the header's claim
};

// Empty when ffprobe cannot read the file.
std::optional<StreamFacts> Probe(const std::string& file);

// The four-letter types of the file's top-level boxes, in file order.
std::vector<std::string> TopLevelBoxes(const std::string& file);

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct RgbFrame {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    Rgb At(int x, int y) const;
};

// Frame `index` (from 0) decoded to RGB by ffmpeg; empty when it cannot be decoded.
std::optional<RgbFrame> DecodeFrame(const std::string& file, int index, int width, int height);

// The luma plane of frame `index` exactly as stored (video range: black is 16, white 235); empty when
// it cannot be decoded.
std::optional<std::vector<unsigned char>> DecodeLuma(const std::string& file, int index, int width, int height);

// True when every channel is within `tolerance` of the expected value.
bool Near(Rgb actual, Rgb expected, int tolerance);

}  // namespace video_test
