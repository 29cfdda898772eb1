// Moving the current frame: Time, GotoFrame, SeekFrame, and naming frames with GetOtherFrame.
#include <gtest/gtest.h>

#include "panel_test_support.h"

namespace replaypane::testing {
namespace {

// Op 0 counts from the first frame, and any other op counts back from the last.
struct SeekRow {
    const char* label;
    int16_t frame;
    int16_t op;
    int expected;
};

TEST(Navigation, SeekFramePlacesByAbsolutePosition) {
    TodayDay day;
    const SeekRow rows[] = {
        {"from the start, none", 0, 0, 0},
        {"fourth from the start", 3, 0, 3},
        {"past the end stops there", 25, 0, 9},
        {"negative counts as none", -4, 0, 0},
        {"last", 0, 1, 9},
        {"third from the end", 2, 1, 7},
        {"any other op counts from the end", 2, -7, 7},
        {"past the start stops there", 40, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        day.panel.SeekFrame(row.frame, row.op);
        EXPECT_EQ(day.Current(), day.Frame(row.expected));
    }
    // SeekFrame moves the current frame without raising any event.
    EXPECT_TRUE(day.events.log.empty());
}

struct GotoRow {
    const char* label;
    int from;  // -1: no current frame
    int16_t offset;
    int expected;
};

TEST(Navigation, GotoFrameMovesAndStopsAtTheEnds) {
    const GotoRow rows[] = {
        {"one on", 3, 1, 4},
        {"one back", 3, -1, 2},
        {"two before the end, five on", 7, 5, 9},
        {"back past the start", 2, -30, 0},
        {"nothing current, zero picks the first", -1, 0, 0},
        {"nothing current, forwards counts from the first", -1, 2, 2},
        {"nothing current, backwards counts from the last", -1, -2, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row gets a fresh TodayDay, because GotoFrame moves the current frame and the
        // "nothing current" rows need the initial state.
        TodayDay day;
        if (row.from >= 0) day.PlaceOn(row.from);
        day.panel.GotoFrame(row.offset);
        EXPECT_EQ(day.Current(), day.Frame(row.expected));
        // TodayDay files frame i at minute 420 + i, so landing on f9 gives Time() 429.
        EXPECT_EQ(day.panel.Time(), 420 + row.expected);
    }
}

struct OtherRow {
    const char* label;
    int from;  // -1: no current frame
    int16_t offset;
    int expected;  // -1: the empty text
};

TEST(Navigation, GetOtherFrameNamesWithoutMoving) {
    const OtherRow rows[] = {
        {"the current frame", 3, 0, 3},
        {"forwards", 3, 6, 9},
        {"backwards", 3, -3, 0},
        {"one past the last", 9, 1, -1},
        {"one before the first", 0, -1, -1},
        {"far past the end", 3, 7, -1},
        {"nothing current", -1, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        TodayDay day;
        if (row.from >= 0) day.PlaceOn(row.from);
        // Offsets that reach past either end give empty text. The current frame must stay where it
        // was, as the check after this call tests.
        EXPECT_EQ(day.panel.GetOtherFrame(row.offset), row.expected < 0 ? "" : day.Frame(row.expected));
        if (row.from >= 0) {
            EXPECT_EQ(day.Current(), day.Frame(row.from));
        }
    }
}

TEST(Navigation, TimeReadsAndLooksUpMinutes) {
    TodayDay day;
    EXPECT_EQ(day.panel.Time(), 0);  // nothing current
    const struct {
        int16_t set;
        int expected;
    } rows[] = {{600, 9}, {0, 0}, {425, 5}, {1439, 9}, {-3, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.set);
        day.panel.SetTime(row.set);
        EXPECT_EQ(day.Current(), day.Frame(row.expected));
        EXPECT_EQ(day.panel.Time(), 420 + row.expected);
    }
    EXPECT_TRUE(day.events.log.empty());
}

TEST(Navigation, GotoFrameShowsTheFrameOnlyWhenAskedTo) {
    TodayDay day;
    day.panel.SetUpdateOnSeek(true);
    day.panel.GotoFrame(0);  // picks the first frame, but offset 0 shows nothing
    EXPECT_TRUE(day.events.log.empty());
    day.panel.GotoFrame(2);
    EXPECT_EQ(day.events.log, (std::vector<std::string>{"UpdateImage(" + day.Frame(2) + ")"}));
    day.panel.SetUpdateOnSeek(false);
    day.panel.GotoFrame(2);
    // With display off, the move from f2 to f4 still happens but logs nothing.
    EXPECT_EQ(day.events.log.size(), 1u);
    EXPECT_EQ(day.Current(), day.Frame(4));
}

TEST(Navigation, StepsDoNotNestThroughEventHandlers) {
    TodayDay day;
    day.panel.SetUpdateOnSeek(true);
    day.PlaceOn(0);
    int calls = 0;
    day.events.onUpdateImage = [&](const std::string&) {
        ++calls;
        day.panel.GotoFrame(1);  // moves, but its display step is held off by the running one
    };
    day.panel.GotoFrame(1);
    // The handler runs only once. The nested GotoFrame still moves the current frame from f1 to
    // f2.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(day.Current(), day.Frame(2));
}

TEST(Navigation, EmptyDayHasNothingToMoveTo) {
    TempHistory history;
    RecordingEvents events;
    PlaybackPanel panel(events);
    // No stills are added, so the day folder is missing and the scan leaves an empty day list.
    panel.SetHistoryDir(history.Path());
    panel.SetDate(kMay12th2003);
    panel.SetUpdateOnSeek(true);
    panel.Reload();
    events.log.clear();
    panel.GotoFrame(3);
    panel.SeekFrame(2, 0);
    panel.SetTime(600);
    EXPECT_EQ(panel.GetOtherFrame(0), "");
    EXPECT_EQ(panel.Time(), 0);
    // None of the moves above finds a frame or raises an event.
    EXPECT_TRUE(events.log.empty());
}

}  // namespace
}  // namespace replaypane::testing
