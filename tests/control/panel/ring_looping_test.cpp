// Stills added while today is selected, the recent ring, and looping over it.
#include <gtest/gtest.h>

#include "panel_test_support.h"

namespace replaypane::testing {
namespace {

using Log = std::vector<std::string>;

TEST(RecentRing, AddImageForTodayGoesIntoTheDayListAtItsTime) {
    TodayDay day;
    const std::string timeline = day.panel.TimeLine();
    const int32_t images = day.panel.Images();
    day.panel.AddImage(day.panel.Date(), 423 * 60000 + 500, "between.jpg");
    day.PlaceOn(4);
    EXPECT_EQ(day.panel.GetOtherFrame(0), day.Frame(3).substr(0, day.Frame(3).find('/') + 1) + "between.jpg");
    EXPECT_EQ(day.panel.GetOtherFrame(-1), day.Frame(3));
    EXPECT_EQ(day.panel.GetOtherFrame(1), day.Frame(4));
    // The scan results describe the last scan only.
    EXPECT_EQ(day.panel.TimeLine(), timeline);
    EXPECT_EQ(day.panel.Images(), images);
}

TEST(RecentRing, AddImageIgnoredWhenTheDayIsNotToday) {
    struct Row {
        const char* label;
        bool scanFirst;
    };
    for (const Row& row : {Row{"before any scan no day is today", false}, Row{"another day selected", true}}) {
        SCOPED_TRACE(row.label);
        TempHistory history;
        RecordingEvents events;
        PlaybackPanel panel(events);
        panel.SetHistoryDir(history.Path());
        panel.SetDate(kMay12th2003);
        if (row.scanFirst) panel.Reload();
        panel.AddImage(kMay12th2003, 600 * 60000, "x.jpg");
        panel.SetLooping(true);
        EXPECT_EQ(panel.GetOtherFrame(0), "");
        panel.SetLooping(false);
        panel.GotoFrame(0);
        EXPECT_EQ(panel.GetOtherFrame(0), "");
    }
}

TEST(RecentRing, AddImageOutsideTheDayIsSkipped) {
    TodayDay day;
    day.panel.AddImage(day.panel.Date(), -1, "before.jpg");
    day.panel.AddImage(day.panel.Date(), 86400000, "after.jpg");
    day.panel.SeekFrame(0, 1);
    EXPECT_EQ(day.Current(), day.Frame(9));
    EXPECT_EQ(day.panel.GetOtherFrame(-9), day.Frame(0));
    EXPECT_EQ(day.panel.GetOtherFrame(-10), "");
}

TEST(Looping, SwitchingOnStepsBackFromTheNewestStill) {
    TodayDay day;
    day.PlaceOn(2);
    day.panel.SetLooping(true);
    EXPECT_EQ(day.Current(), day.Frame(4));  // five back from f9
    EXPECT_EQ(day.panel.GetOtherFrame(5), day.Frame(9));
    EXPECT_EQ(day.panel.GetOtherFrame(6), "");
    // Switching off returns to the frame that was current before.
    day.panel.SetLooping(false);
    EXPECT_EQ(day.Current(), day.Frame(2));
    day.panel.SetLooping(true);
    EXPECT_EQ(day.Current(), day.Frame(4));
}

TEST(Looping, TheRingHoldsTheLastThirtyStills) {
    TodayDay day;
    for (int i = 10; i < 40; ++i)
        day.panel.AddImage(day.panel.Date(), (420 + i) * 60000, "f" + std::to_string(i) + ".jpg");
    day.panel.SetLoopImages(30);
    day.panel.SetLooping(true);
    // Thirty entries: the oldest still kept is f10, 29 steps back from f39.
    EXPECT_EQ(day.Current(), day.Frame(10));
    EXPECT_EQ(day.panel.GetOtherFrame(-1), "");
    EXPECT_EQ(day.panel.GetOtherFrame(29), day.Frame(39));
}

TEST(Looping, TheRingHoldsCopiesThatOutliveTheDayList) {
    TodayDay day;
    day.panel.Clear();
    day.panel.SetLooping(true);
    day.panel.SetUpdateOnSeek(true);
    day.panel.GotoFrame(1);  // the day list is empty: nothing moves
    EXPECT_TRUE(day.events.log.empty());
    day.panel.Play();
    EXPECT_TRUE(day.panel.IsPlaying());
    day.panel.Stop();
    day.panel.SetLooping(false);
    EXPECT_EQ(day.Current(), "");  // what was current went with the cleared list
}

TEST(Looping, SeekFrameCountsWithinTheLoopWindow) {
    TodayDay day;
    day.panel.SetLooping(true);
    struct Row {
        const char* label;
        int16_t frame;
        int16_t op;
        int expected;
    };
    const Row rows[] = {
        {"from the window's start", 2, 0, 6},  // 5 - 2 = 3 back from f9
        {"window start", 0, 0, 4},
        {"from the newest", 1, 1, 8},
        {"the newest", 0, 1, 9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        day.panel.SeekFrame(row.frame, row.op);
        EXPECT_EQ(day.Current(), day.Frame(row.expected));
    }
    // GetOtherFrame refuses offsets that reach back beyond the window.
    day.panel.SeekFrame(2, 0);  // f6, three back
    EXPECT_EQ(day.panel.GetOtherFrame(-2), day.Frame(4));
    EXPECT_EQ(day.panel.GetOtherFrame(-3), "");
}

TEST(Looping, ShorterLoopPullsTheCurrentFrameForward) {
    TodayDay day;
    day.panel.SetLooping(true);  // f4, five back
    day.panel.SetLoopImages(2);
    EXPECT_EQ(day.Current(), day.Frame(7));
    EXPECT_EQ(day.panel.LoopImages(), 2);
    day.panel.SetLoopImages(8);  // a longer loop leaves the frame where it is
    EXPECT_EQ(day.Current(), day.Frame(7));
}

TEST(Looping, ScanningTodayEmptiesTheRing) {
    TodayDay day;
    day.panel.Reload();
    day.panel.SetLooping(true);
    EXPECT_EQ(day.Current(), "");
    day.panel.AddImage(day.panel.Date(), 800 * 60000, "new.jpg");
    day.panel.SeekFrame(0, 1);
    EXPECT_EQ(day.panel.GetOtherFrame(0), day.Frame(0).substr(0, day.Frame(0).find('/') + 1) + "new.jpg");
}

}  // namespace
}  // namespace replaypane::testing
