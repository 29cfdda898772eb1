#pragma once

// A history folder of real stills for the player, made in the test: day folders and still names as the
// recorder writes them, and an output folder for videos, all in a temporary folder the test owns.

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace replayview_test {

enum class StillKind {
    kQuadrant,  // four flat colours
    kBusy,      // a camera-like picture
    kCut,       // a busy still cut off half-way, as a recorder that died mid-write leaves it
    kNotJpeg,   // a file of text
};

struct StillSpec {
    StillKind kind = StillKind::kBusy;
    int width = 320;
    int height = 240;
};

class FixtureHistory {
public:
    // The history folder, with a trailing "/".
    std::string Folder() const { return root_.Path("history").string() + "/"; }
    // Writes the stills into the day folder `yymmdd`, one second apart from 12:00:00, and returns their
    // paths in time order.
    std::vector<std::string> WriteDay(const std::string& yymmdd, const std::vector<StillSpec>& stills) const;
    // A path for a video, in a folder of its own.
    std::string Output(const std::string& name) const;

private:
    testing_support::TempFolder root_;
};

// The width and height of a still as TurboJPEG reads its file; 0 x 0 when it does not decode.
struct DecodedSize {
    int width = 0;
    int height = 0;
};
DecodedSize DecodeSize(const std::string& path);

}  // namespace replayview_test
