// Exports of fixture days, each read back by ffprobe: the stream's facts, the frames really in the
// file, the index ahead of the frames, and what the output folder holds afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/video/media_probe.h"
#include "tests/video/still_files.h"
#include "video/export_feed.h"

namespace video_test {
namespace {

using video::ExportOptions;
using video::ExportResult;
using video::FrameSize;
using video::VideoExporter;

// Reads the file in binary mode so its bytes come back unchanged and can be compared with the text
// written before an export.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// These builders keep the case tables short: each one pairs a StillKind with the pixel size the
// fixture still is drawn at.
constexpr StillSpec Quadrant(int width, int height) {
    return {StillKind::kQuadrant, width, height};
}
constexpr StillSpec Busy(int width, int height) {
    return {StillKind::kBusy, width, height};
}
constexpr StillSpec Grey(int width, int height) {
    return {StillKind::kGrey, width, height};
}
// A missing file or a text file has no picture, so these two specs carry no size.
constexpr StillSpec kMissing{StillKind::kMissing};
constexpr StillSpec kNotJpeg{StillKind::kNotJpeg};
constexpr StillSpec Truncated(int width, int height) {
    return {StillKind::kTruncated, width, height};
}

// One export that should succeed. An empty `requested` size leaves the choice to the exporter.
// `expectedFrames` counts only readable stills, and `expectedSkipped` counts the rest. For
// example, six stills of which three cannot be read give 3 frames and 3 skipped.
struct WrittenCase {
    const char* name;
    std::vector<StillSpec> stills;
    FrameSize requested;
    int framesPerSecond;
    FrameSize expectedSize;
    int expectedFrames;
    int expectedSkipped;
};

// In the "chosen box" case, 320x240 is fitted into 200x200: the width limits it, so it becomes
// 200x150. In the "odd width only" case, 321 rounds down to 320, and 240 follows from the 4:3
// aspect.
TEST(ExportFeed, WritesAnH264Mp4OfTheReadableStills) {
    const WrittenCase cases[] = {
        {"default size is the first still's",
         {Quadrant(320, 240), Busy(320, 240), Quadrant(320, 240)},
         {},
         10,
         {320, 240},
         3,
         0},
        {"odd first still rounds down to even", {Quadrant(65, 49), Quadrant(65, 49)}, {}, 10, {64, 48}, 2, 0},
        {"chosen box keeps the aspect", {Busy(320, 240), Busy(320, 240)}, {200, 200}, 10, {200, 150}, 2, 0},
        {"chosen odd width only", {Busy(640, 480)}, {321, 0}, 10, {320, 240}, 1, 0},
        {"own frame rate", {Quadrant(64, 48), Quadrant(64, 48), Quadrant(64, 48)}, {}, 25, {64, 48}, 3, 0},
        // A camera that changed resolution, shape and colour mode during the day.
        {"mixed still sizes",
         {Quadrant(320, 240), Busy(64, 48), Busy(640, 480), Grey(160, 120), Quadrant(240, 240), Busy(1280, 720)},
         {},
         10,
         {320, 240},
         6,
         0},
        {"unreadable and truncated stills in the middle are skipped",
         {Quadrant(320, 240), kMissing, Busy(320, 240), Truncated(320, 240), kNotJpeg, Quadrant(320, 240)},
         {},
         10,
         {320, 240},
         3,
         3},
        {"the size comes from the first readable still",
         {kNotJpeg, Truncated(640, 480), Busy(160, 120)},
         {},
         10,
         {160, 120},
         1,
         2},
    };
    // Each case gets a fresh FixtureDay, so stills, file names and output entries from one case
    // never mix with the next.
    for (const WrittenCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDay day;
        const std::string output = day.Output("stretch.mp4");
        VideoExporter exporter({.outputPath = output, .framesPerSecond = c.framesPerSecond, .size = c.requested});
        const ExportResult result = video::ExportFeed(exporter, FeedOf(day.Write(c.stills)));

        // An ASSERT inside the loop returns from the whole test, so a failed export also skips the
        // cases after it.
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.framesWritten, c.expectedFrames);
        EXPECT_EQ(result.stillsSkipped, c.expectedSkipped);
        EXPECT_EQ(result.size, c.expectedSize);
        // The folder is compared with a list holding only the video, so any leftover working file
        // beside it fails the check.
        EXPECT_EQ(day.OutputEntries(), std::vector<std::string>{"stretch.mp4"});  // no temporary file left

        // Frame counts and sizes come from ffprobe decoding the file, not from the exporter's own
        // result, so both sides are checked independently.
        const auto facts = Probe(output);
        ASSERT_TRUE(facts) << "ffprobe cannot read " << output;
        // ffprobe's format name may list several names, so the check only looks for "mp4" inside
        // it.
        EXPECT_NE(facts->container.find("mp4"), std::string::npos) << facts->container;
        EXPECT_EQ(facts->codec, "h264");
        EXPECT_EQ(facts->pixelFormat, "yuv420p");
        EXPECT_EQ(facts->width, c.expectedSize.width);
        EXPECT_EQ(facts->height, c.expectedSize.height);
        EXPECT_EQ(facts->frames, c.expectedFrames);
        // Probe reports the rate as a fraction, so 25 frames per second must read "25/1".
        EXPECT_EQ(facts->frameRate, std::to_string(c.framesPerSecond) + "/1");

        // A browser plays while it downloads only when the index comes before the frames.
        const auto boxes = TopLevelBoxes(output);
        // The box order is joined into one string only for the failure messages below.
        std::string order;
        for (const std::string& box : boxes) order += box + " ";
        const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
        const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
        ASSERT_TRUE(moov != boxes.end() && mdat != boxes.end()) << order;
        // The iterator distances are positions in file order, so a smaller distance for moov means
        // the index is written ahead of the media data.
        EXPECT_LT(moov - boxes.begin(), mdat - boxes.begin()) << order;
    }
}

// One export that must fail. `expectedError` only has to appear somewhere in the error text, so
// the wording around it can change.
struct FailedCase {
    const char* name;
    std::vector<StillSpec> stills;
    int framesPerSecond;
    std::string expectedError;  // a part of the error text
    int expectedSkipped;
};

// With nothing readable, all three stills count as skipped, and a frame rate of 0 is rejected. In
// every case nothing may appear in the output folder.
TEST(ExportFeed, FailsClearlyLeavingNoFile) {
    const FailedCase cases[] = {
        {"empty feed", {}, 10, "no stills to export", 0},
        {"nothing readable", {kMissing, kNotJpeg, Truncated(64, 48)}, 10, "none of the 3 stills could be read", 3},
        {"frame rate out of range", {Quadrant(64, 48)}, 0, "frame rate", 0},
    };
    for (const FailedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDay day;
        VideoExporter exporter({.outputPath = day.Output("stretch.mp4"), .framesPerSecond = c.framesPerSecond});
        const ExportResult result = video::ExportFeed(exporter, FeedOf(day.Write(c.stills)));
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find(c.expectedError), std::string::npos) << result.error;
        EXPECT_EQ(result.framesWritten, 0);
        EXPECT_EQ(result.stillsSkipped, c.expectedSkipped);
        EXPECT_TRUE(day.OutputEntries().empty());
    }
}

// A plain file and an empty folder are made first, so the cases can aim at a file standing where a
// folder should be, and at a folder standing where the video should go.
TEST(ExportFeed, UnwritableDestinationsAreReportedAndLeaveNothing) {
    FixtureDay day;
    const auto stills = day.Write({Quadrant(64, 48), Quadrant(64, 48)});
    std::ofstream(day.Output("plain-file")) << "x";
    std::filesystem::create_directory(day.Output("a-folder"));
    struct Destination {
        const char* name;
        std::string path;
        std::string expectedError;
    };
    const Destination destinations[] = {
        {"missing folder", day.Output("no-such-folder/stretch.mp4"), "cannot create"},
        {"a file where the folder should be", day.Output("plain-file/stretch.mp4"), "cannot create"},
        {"a folder at the destination", day.Output("a-folder"), "cannot put the video at"},
        {"no file name", day.Output("a-folder") + "/", "no file name"},
    };
    for (const Destination& d : destinations) {
        SCOPED_TRACE(d.name);
        VideoExporter exporter({.outputPath = d.path});
        const ExportResult result = video::ExportFeed(exporter, FeedOf(stills));
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find(d.expectedError), std::string::npos) << result.error;
        // After every failed case the folder must still hold exactly the two entries made above,
        // and "a-folder" must stay empty, even when it was the target.
        EXPECT_EQ(day.OutputEntries(), (std::vector<std::string>{"a-folder", "plain-file"}));
        EXPECT_TRUE(std::filesystem::is_empty(day.Output("a-folder")));
    }
}

// The first exporter is cancelled after one still inside its own block, so it is destroyed before
// the second export. The earlier file's text must survive it unchanged.
TEST(ExportFeed, ReplacesAnExistingVideoOnlyWhenTheNewOneIsComplete) {
    FixtureDay day;
    const std::string output = day.Output("stretch.mp4");
    std::ofstream(output) << "the earlier export";
    const auto stills = day.Write({Quadrant(64, 48), Quadrant(64, 48), Quadrant(64, 48)});
    {
        VideoExporter exporter({.outputPath = output});
        exporter.AddStill(stills[0]);
        exporter.Cancel();
        EXPECT_TRUE(exporter.Finish().cancelled);
    }
    EXPECT_EQ(ReadWhole(output), "the earlier export");

    VideoExporter exporter({.outputPath = output});
    ASSERT_TRUE(video::ExportFeed(exporter, FeedOf(stills)).Ok());
    const auto facts = Probe(output);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->frames, 3);
}

// Finish closes the exporter: a later AddStill returns false and adds nothing, and a second Finish
// fails with "already finished". The file keeps its single frame.
TEST(VideoExporter, FinishesOnceAndIgnoresLaterStills) {
    FixtureDay day;
    const auto stills = day.Write({Quadrant(64, 48), Quadrant(64, 48)});
    VideoExporter exporter({.outputPath = day.Output("stretch.mp4")});
    EXPECT_TRUE(exporter.AddStill(stills[0]));
    ASSERT_TRUE(exporter.Finish().Ok());
    EXPECT_FALSE(exporter.AddStill(stills[1]));
    const ExportResult again = exporter.Finish();
    EXPECT_FALSE(again.Ok());
    EXPECT_NE(again.error.find("already finished"), std::string::npos) << again.error;
    const auto facts = Probe(day.Output("stretch.mp4"));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->frames, 1);
}

}  // namespace
}  // namespace video_test
