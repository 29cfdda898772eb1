#pragma once

// Fixtures for the imaging tests: a temporary folder that the test owns, and small JPEG stills
// made with TurboJPEG itself from a picture of four flat quadrants with known colours.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace imaging_test {

struct Bgr {
    uint8_t b = 0, g = 0, r = 0;
    bool operator==(const Bgr&) const = default;
};

// Quadrant colours of the fixture picture, as seen upright.
constexpr Bgr kTopLeft{0, 0, 255};     // red
constexpr Bgr kTopRight{0, 255, 0};    // green
constexpr Bgr kBottomLeft{255, 0, 0};  // blue
constexpr Bgr kBottomRight{255, 255, 255};

// Greyscale stills carry these levels instead.
constexpr uint8_t kGreyTopLeft = 30, kGreyTopRight = 110, kGreyBottomLeft = 180, kGreyBottomRight = 240;

enum class Kind { kColour, kGreyscale };

// A JPEG of the quadrant picture; colour stills are 4:4:4 at quality 95 so flat corners survive
// within a few levels. Greyscale stills are single-channel JPEGs.
std::string MakeQuadrantJpeg(int width, int height, Kind kind = Kind::kColour);

// A JPEG of a busy picture (a pattern that compresses poorly), for size comparisons and truncation.
std::string MakeBusyJpeg(int width, int height);

// A JPEG decoded top-down by TurboJPEG directly, independent of the code under test. Empty
// (width 0) when the bytes do not decode.
struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> bgr;
    Bgr At(int x, int y) const {
        const unsigned char* p = &bgr[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};
Decoded DecodeJpeg(const void* jpeg, size_t size);

// True when every channel is within `tolerance` of the expected value.
bool Near(Bgr actual, Bgr expected, int tolerance = 8);

// A temporary folder (see testing_support::TempFolder) named the way the imaging tests use it.
class TempDir {
public:
    TempDir() : path_(folder_.Root().string()) {}

    const std::string& Path() const { return path_; }
    // The path of `name` inside the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes `bytes` to `name` and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    testing_support::TempFolder folder_;
    std::string path_;
};

}  // namespace imaging_test
