// Frames decoded back by ffmpeg show the stills' colours where the stills put them: the pixels are
// right, not just the headers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/video/media_probe.h"
#include "tests/video/still_files.h"
#include "video/export_feed.h"

namespace video_test {
namespace {

// The fixture picture's quadrants (see imaging_test's fixtures), and black bars.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};
constexpr Rgb Level(int level) {
    return {level, level, level};
}

// JPEG, the move to video range, 4:2:0 and H.264 at its default quality all round a little; a wrong
// channel order, range or placement is off by far more.
constexpr int kTolerance = 20;

struct Probe {
    int x, y;
    Rgb expected;
};

struct PixelCase {
    const char* name;
    std::vector<StillSpec> stills;
    video::FrameSize requested;
    int frame;
    video::FrameSize size;
    std::vector<Probe> probes;
};

TEST(ExportedFrames, ShowTheStillsColoursInPlace) {
    const StillSpec quadrant{StillKind::kQuadrant, 320, 240};
    const StillSpec grey{StillKind::kGrey, 320, 240};
    const PixelCase cases[] = {
        {"still's own size",
         {quadrant},
         {},
         0,
         {320, 240},
         {{80, 60, kRed}, {240, 60, kGreen}, {80, 180, kBlue}, {240, 180, kWhite}}},
        {"scaled to a chosen size",
         {quadrant},
         {160, 0},
         0,
         {160, 120},
         {{40, 30, kRed}, {120, 30, kGreen}, {40, 90, kBlue}, {120, 90, kWhite}}},
        {"larger still scaled down",
         {quadrant, {StillKind::kQuadrant, 640, 480}},
         {},
         1,
         {320, 240},
         {{80, 60, kRed}, {240, 60, kGreen}, {80, 180, kBlue}, {240, 180, kWhite}}},
        {"square still between bars",
         {quadrant, {StillKind::kQuadrant, 240, 240}},
         {},
         1,
         {320, 240},
         {{20, 120, kBlack},
          {300, 120, kBlack},
          {100, 60, kRed},
          {220, 60, kGreen},
          {100, 180, kBlue},
          {220, 180, kWhite}}},
        {"grey still stays grey",
         {grey},
         {},
         0,
         {320, 240},
         {{80, 60, Level(30)}, {240, 60, Level(110)}, {80, 180, Level(180)}, {240, 180, Level(240)}}},
        // A truncated still must not leave its half picture in the video: the next frame is the grey one.
        {"skipped still takes no frame",
         {quadrant, {StillKind::kTruncated, 320, 240}, grey},
         {},
         1,
         {320, 240},
         {{80, 60, Level(30)}, {240, 180, Level(240)}}},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDay day;
        const std::string output = day.Output("stretch.mp4");
        video::VideoExporter exporter({.outputPath = output, .size = c.requested});
        ASSERT_TRUE(video::ExportFeed(exporter, FeedOf(day.Write(c.stills))).Ok());
        const auto frame = DecodeFrame(output, c.frame, c.size.width, c.size.height);
        ASSERT_TRUE(frame) << "ffmpeg cannot decode frame " << c.frame;
        for (const Probe& probe : c.probes) {
            const Rgb actual = frame->At(probe.x, probe.y);
            EXPECT_TRUE(Near(actual, probe.expected, kTolerance))
                << "at " << probe.x << "," << probe.y << ": " << actual.r << " " << actual.g << " " << actual.b
                << ", expected " << probe.expected.r << " " << probe.expected.g << " " << probe.expected.b;
        }
    }
}

struct RangeCase {
    const char* name;
    StillSpec still;
    video::FrameSize requested;
};

// Players read the video as 16..235; a JPEG's full-range black and white must land there, whatever the
// still's layout and whether it is scaled or not.
TEST(ExportedFrames, UseVideoRange) {
    constexpr int kBlack = 16, kWhite = 235, kLumaTolerance = 4;
    const RangeCase cases[] = {
        {"4:2:0 at its own size", {StillKind::kHalves420, 320, 240}, {}},
        {"4:2:0 scaled", {StillKind::kHalves420, 640, 480}, {320, 240}},
        {"4:4:4", {StillKind::kHalves444, 320, 240}, {}},
        {"greyscale", {StillKind::kHalvesGrey, 320, 240}, {}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDay day;
        const std::string output = day.Output("stretch.mp4");
        video::VideoExporter exporter({.outputPath = output, .size = c.requested});
        ASSERT_TRUE(video::ExportFeed(exporter, FeedOf(day.Write({c.still}))).Ok());
        const auto luma = DecodeLuma(output, 0, 320, 240);
        ASSERT_TRUE(luma) << "ffmpeg cannot decode the frame";
        const int left = (*luma)[120 * 320 + 80], right = (*luma)[120 * 320 + 240];
        EXPECT_NEAR(left, kBlack, kLumaTolerance);
        EXPECT_NEAR(right, kWhite, kLumaTolerance);
    }
}

}  // namespace
}  // namespace video_test
