// Stepping through a day over loopback: every answer is told apart by its JPEG picture size, or by the
// placeholder's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/http/bodies/load_frame_bytes.h"
#include "tests/server/app/endpoints/viewer_harness.h"

namespace app::testing {
namespace {

// Marks a step whose answer must be the nomore placeholder rather than a still.
constexpr int kNoMore = -1;

struct Step {
    const char* name;
    const char* request;  // path and query; "uniq=new" gets a fresh uniq, "uniq=same" repeats the viewer's last
    int still;            // index into kMay12Stills, or kNoMore
};

// Each test starts with one viewer that has May 12 loaded and its cursor on still 0.
class SteppingTest : public ViewerHarness {
protected:
    void SetUp() override {
        id = OpenViewer();
        ASSERT_EQ(StillIndex(LoadDay(id, kMay12), kMay12Stills), 0);
    }

    // "uniq=same" rebuilds the last uniq by dividing LastUniq by 10000. For example, 775000
    // becomes "uniq=77.500000", which the server reads as the same value.
    Answer Run(std::string request) {
        if (const auto at = request.find("uniq=new"); at != std::string::npos) {
            // 8 is the length of "uniq=new", as 9 below is the length of "uniq=same".
            request.replace(at, 8, "uniq=" + NewUniq());
        } else if (const auto same = request.find("uniq=same"); same != std::string::npos) {
            request.replace(same, 9, "uniq=" + std::to_string(static_cast<double>(Slot(id).LastUniq) / 10000));
        }
        return Request(id, request);
    }

    // Every step answers 200 with image/jpeg, nomore included. Stills are told apart by
    // StillIndex, which matches on picture size.
    void Expect(const Answer& answer, int still, const std::string& name) {
        EXPECT_EQ(answer.status, "HTTP/1.0 200 OK") << name;
        EXPECT_EQ(answer.contentType, "image/jpeg") << name;
        if (still == kNoMore) {
            EXPECT_EQ(answer.body, PlaceholderBytes("icons/nomore.gif")) << name;
        } else {
            EXPECT_EQ(StillIndex(answer, kMay12Stills), still) << name;
        }
    }

    int id = -1;
};

// Stepping off either end answers nomore but leaves the cursor on the end still, so the opposite
// step returns to that still itself. Specframe picks the first still at or after the minute.
TEST_F(SteppingTest, WalksTheDayOffBothEndsAndBack) {
    const Step steps[] = {
        {"first", "/firstframe.cgi", 0},
        {"next", "/nextframe.cgi?uniq=new", 1},
        {"next repeated uniq stays", "/nextframe.cgi?uniq=same", 1},
        {"next", "/nextframe.cgi?uniq=new", 2},
        {"next", "/nextframe.cgi?uniq=new", 3},
        {"next to last", "/nextframe.cgi?uniq=new", 4},
        {"next off the end", "/nextframe.cgi?uniq=new", kNoMore},
        {"next again off the end", "/nextframe.cgi?uniq=new", kNoMore},
        {"prev back to the last itself", "/prevframe.cgi?uniq=new", 4},
        {"prev", "/prevframe.cgi?uniq=new", 3},
        {"prev repeated uniq stays", "/prevframe.cgi?uniq=same", 3},
        {"first", "/firstframe.cgi", 0},
        {"prev off the start", "/prevframe.cgi?uniq=new", kNoMore},
        {"prev again off the start", "/prevframe.cgi?uniq=new", kNoMore},
        {"next back to the first itself", "/nextframe.cgi?uniq=new", 0},
        {"next", "/nextframe.cgi?uniq=new", 1},
        {"last", "/lastframe.cgi", 4},
        {"specframe at 10:00 is the first still at or after it", "/specframe.cgi?timecode=600", 3},
        {"specframe at 09:59 exactly", "/specframe.cgi?timecode=599", 2},
        {"specframe without timecode is minute 0", "/specframe.cgi", 0},
    };
    // The steps run in order, because each one depends on the cursor the step before it left.
    for (const Step& step : steps) Expect(Run(step.request), step.still, step.name);
}

// A uniq of 77.5 is stored as 775000, and "77.50" parses to the same value, so it counts as a
// repeat. All four requests count in ImagesServed, repeats included.
TEST_F(SteppingTest, RepeatedUniqLeavesLastUniqAndCursorAlone) {
    const std::uint32_t served = state_.ImagesServed;
    const Answer moved = Request(id, "/nextframe.cgi?uniq=77.5");
    EXPECT_EQ(StillIndex(moved, kMay12Stills), 1);
    EXPECT_EQ(Slot(id).LastUniq, 775000);
    Expect(Request(id, "/nextframe.cgi?uniq=77.50"), 1, "the same value written otherwise");
    Expect(Run("/nextframe.cgi?uniq=same"), 1, "repeat");
    Expect(Run("/prevframe.cgi?uniq=same"), 1, "repeat backwards");
    EXPECT_EQ(state_.ImagesServed, served + 4);
    EXPECT_EQ(state_.LastFeed, Slot(id).FeedIndex);
}

// The expected bytes come from encoding the still directly at 65 and at 10. Quality=1 picks 10,
// and quality=0 or no quality picks 65, unless HQAllow holds kHighQualityNotAllowedBit, which
// keeps it at 10.
TEST_F(SteppingTest, FramesAreReencodedAtTheViewersQuality) {
    const std::string still = StillPath(kMay12, kMay12Stills[0]);
    std::string high, low;
    server::http::FrameWorkspace workspace;
    server::http::LoadFrameBytes(still, high, 65, workspace);
    server::http::LoadFrameBytes(still, low, 10, workspace);
    ASSERT_NE(high, low);

    EXPECT_EQ(Run("/firstframe.cgi").body, high);
    const Answer switched = Run("/setquality.cgi?quality=1");
    EXPECT_EQ(switched.body, low);
    EXPECT_EQ(Slot(id).Quality, 10);
    EXPECT_EQ(Run("/nextframe.cgi?uniq=same").body, low) << "later frames stay low";
    EXPECT_EQ(Run("/setquality.cgi?quality=0").body, high);
    EXPECT_EQ(Run("/setquality.cgi").body, high) << "an absent quality counts as 0";

    state_.Config.HQAllow = kHighQualityNotAllowedBit;
    EXPECT_EQ(Run("/setquality.cgi?quality=0").body, low);
    EXPECT_EQ(Slot(id).Quality, 10);
}

// Setquality answers the current frame but leaves the cursor, LastUniq and ImagesServed unchanged.
TEST_F(SteppingTest, SetQualityMovesNothingAndCountsNothing) {
    Run("/nextframe.cgi?uniq=new");
    Run("/nextframe.cgi?uniq=new");
    const ViewerSlot before = Slot(id);
    const std::uint32_t served = state_.ImagesServed;
    Expect(Run("/setquality.cgi?quality=1"), 2, "current frame");
    EXPECT_EQ(Slot(id).LastUniq, before.LastUniq);
    EXPECT_EQ(state_.ImagesServed, served);
    Expect(Run("/nextframe.cgi?uniq=same"), 2, "cursor unchanged");
}

// Newframe answers the invalid placeholder as a GIF and leaves the cursor on still 0.
TEST_F(SteppingTest, NewFrameAnswersTheInvalidPicture) {
    const Answer answer = Run("/newframe.cgi?uniq=new");
    EXPECT_EQ(answer.status, "HTTP/1.0 200 OK");
    EXPECT_EQ(answer.contentType, "image/gif");
    EXPECT_EQ(answer.body, PlaceholderBytes("icons/invalid.gif"));
    Expect(Run("/nextframe.cgi?uniq=same"), 0, "cursor unchanged");
}

// A still cut short (as a recorder leaves it while writing) answers an empty frame, and the frames
// after it, of this viewer and of others, are whole again whatever the cut.
TEST_F(SteppingTest, DamagedStillGivesAnEmptyFrameAndSpoilsNoOther) {
    // Still 1 is read whole first, so each cut can be rewritten from these bytes.
    const std::filesystem::path damaged = StillPath(kMay12, kMay12Stills[1]);
    const auto wholeSize = std::filesystem::file_size(damaged);
    std::string whole(wholeSize, '\0');
    {
        std::ifstream in(damaged, std::ios::binary);
        ASSERT_TRUE(in.read(whole.data(), static_cast<std::streamsize>(wholeSize)));
    }
    const int other = OpenViewer();
    ASSERT_EQ(StillIndex(LoadDay(other, kMay12), kMay12Stills), 0);
    // Cuts range from 40 bytes to two bytes short of the whole file. Each cut is written over
    // still 1 before stepping onto it.
    for (const std::size_t cut : {std::size_t{40}, std::size_t{400}, wholeSize / 3, wholeSize / 2, wholeSize - 2}) {
        SCOPED_TRACE(cut);
        {
            std::ofstream out(damaged, std::ios::binary | std::ios::trunc);
            out.write(whole.data(), static_cast<std::streamsize>(cut));
        }
        Expect(Run("/firstframe.cgi"), 0, "the still before");
        const Answer answer = Run("/nextframe.cgi?uniq=new");
        EXPECT_EQ(answer.status, "HTTP/1.0 200 OK");
        EXPECT_EQ(answer.contentType, "image/jpeg");
        // A damaged still answers 200 and a JPEG type with an empty body, not a placeholder.
        EXPECT_TRUE(answer.body.empty());
        Expect(Run("/nextframe.cgi?uniq=new"), 2, "the next still is served again");
        // The other viewer, loaded before the damage, must still get still 3 for 10:00.
        const Answer otherViewer = Request(other, "/specframe.cgi?timecode=600");
        EXPECT_EQ(StillIndex(otherViewer, kMay12Stills), 3) << "another viewer's frame";
    }
}

// This suite uses the bare harness, so each test opens and loads its own viewer.
class EmptyDayTest : public ViewerHarness {};

// On May 13, which has no stills, every kind of step answers nomore. The uniq is joined with '?'
// or '&' depending on whether the path already has a query.
TEST_F(EmptyDayTest, EveryStepAnswersNoMore) {
    const int id = OpenViewer();
    EXPECT_EQ(LoadDay(id, kMay13).body, PlaceholderBytes("icons/nomore.gif"));
    for (const char* path :
         {"/firstframe.cgi", "/lastframe.cgi", "/specframe.cgi?timecode=600", "/nextframe.cgi", "/prevframe.cgi"}) {
        std::string target = path;
        target += target.find('?') == std::string::npos ? "?uniq=" : "&uniq=";
        const Answer answer = Request(id, target + NewUniq());
        EXPECT_EQ(answer.contentType, "image/jpeg") << path;
        EXPECT_EQ(answer.body, PlaceholderBytes("icons/nomore.gif")) << path;
    }
}

// A wrong Key gets the invalid placeholder, and timeline for an unknown ID and Key gets blanktime.
// A path that differs only in letter case gets 404.
TEST_F(EmptyDayTest, UnknownViewerGetsThePlaceholderAndAKnownOneAnUnknownPathNotFound) {
    const int id = OpenViewer();
    EXPECT_EQ(RawRequest("/nextframe.cgi?ID=" + std::to_string(id) + "&Key=" + std::to_string(Slot(id).Key + 1)).body,
              PlaceholderBytes("icons/invalid.gif"));
    EXPECT_EQ(RawRequest("/timeline.cgi?ID=3&Key=0").body, PlaceholderBytes("icons/blanktime.gif"));
    EXPECT_EQ(Request(id, "/NextFrame.cgi").status, "HTTP/1.0 404 Not Found");
}

}  // namespace
}  // namespace app::testing
