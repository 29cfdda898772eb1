#pragma once

// A day folder of fixture stills made in the test, and an output folder to export into, both in a
// temporary folder the test owns.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "video/export_feed.h"

namespace video_test {

enum class StillKind {
    kQuadrant,   // four flat colours (see imaging_test's fixture picture), 4:4:4
    kGrey,       // the quadrant picture as a one-channel JPEG
    kBusy,       // a camera-like 4:2:0 picture
    kMissing,    // no file at the path
    kNotJpeg,    // a file of text
    kTruncated,  // a busy still cut off half-way
    // Left half black (0), right half white (255), in each of the layouts a camera may write.
    kHalves420,
    kHalves444,
    kHalvesGrey,
};

struct StillSpec {
    StillKind kind = StillKind::kQuadrant;
    int width = 0;
    int height = 0;
};

class FixtureDay {
public:
    FixtureDay();

    // Writes the stills as the recorder names them, one second apart, and returns their paths in order
    // (a missing still's path included).
    std::vector<std::string> Write(const std::vector<StillSpec>& stills);
    // A path in the output folder.
    std::string Output(const std::string& name) const;
    // The names in the output folder, sorted.
    std::vector<std::string> OutputEntries() const;

private:
    testing_support::TempFolder root_;
    std::filesystem::path day_;
    std::filesystem::path out_;
    int written_ = 0;
};

// Yields the paths one by one, then the empty text, as a control's export feed does.
video::StillFeed FeedOf(std::vector<std::string> paths);

}  // namespace video_test
