// Video markers and the export feed.
#include <gtest/gtest.h>

#include "panel_test_support.h"

namespace replaypane::testing {
namespace {

using Log = std::vector<std::string>;

// Twelve stills, one a minute from 10:00 (frame i at 10:0i, named like 20030512100i00.jpg).
class Markers : public ::testing::Test {
protected:
    std::string Name(int i) const { return names[static_cast<size_t>(i)]; }
    std::string Frame(int i) const { return PathOf(Name(i)); }
    // Op 0 counts frames from the first still of the day.
    void PlaceOn(int i) { day.panel.SeekFrame(static_cast<int16_t>(i), 0); }
    void MarkFrames(int start, int stop) {
        PlaceOn(start);
        day.panel.SetStartMarker();
        PlaceOn(stop);
        day.panel.SetStopMarker();
        // The log is cleared so that tests see only the events that come after both markers are
        // set.
        day.events.log.clear();
    }
    Log Feed() {
        Log paths;
        // NextAVIImage is drained until it returns empty text, which marks the end of the feed.
        for (std::string path = day.panel.NextAVIImage(); !path.empty(); path = day.panel.NextAVIImage())
            paths.push_back(path);
        return paths;
    }

    // names is declared before day, so it is already filled when day is built from it.
    std::vector<std::string> names = MinuteStills(12, 600);
    ScannedDay day{names};
};

TEST_F(Markers, SettingThemOutOfOrderSwapsThem) {
    PlaceOn(9);
    day.panel.SetStartMarker();
    PlaceOn(3);
    day.panel.SetStopMarker();
    // Only three events are expected. Setting the stop marker before the start swaps the two: the
    // stop marker is announced at frame 9 and the start marker moves to frame 3.
    EXPECT_EQ(day.events.log, (Log{"MarkerChanged(0," + Frame(9) + ")", "MarkerChanged(1," + Frame(9) + ")",
                                   "MarkerChanged(0," + Frame(3) + ")"}));
    EXPECT_EQ(day.panel.StartMarkerTime(), Name(3));
    EXPECT_EQ(day.panel.StopMarkerTime(), Name(9));
}

TEST_F(Markers, BothOnOneFrameRemovesBoth) {
    PlaceOn(5);
    day.panel.SetStartMarker();
    day.events.log.clear();
    day.panel.SetStopMarker();
    // Both markers are announced with empty names, start (0) first and then stop (1).
    EXPECT_EQ(day.events.log, (Log{"MarkerChanged(0,)", "MarkerChanged(1,)"}));
    EXPECT_EQ(day.panel.StartMarkerTime(), "");
    EXPECT_EQ(day.panel.StopMarkerTime(), "");
    // PrepareForAVI returns 1 when there is no usable pair of markers and 0 when the feed is
    // ready.
    EXPECT_EQ(day.panel.PrepareForAVI(), 1);
}

TEST_F(Markers, ExportFeedYieldsEveryFrameBetweenThem) {
    MarkFrames(3, 9);
    EXPECT_EQ(day.panel.PrepareForAVI(), 0);
    // Frames 3 through 9 inclusive make 7.
    EXPECT_EQ(day.panel.TotalAVIFrames(), 7);
    EXPECT_EQ(Feed(), (Log{Frame(3), Frame(4), Frame(5), Frame(6), Frame(7), Frame(8), Frame(9)}));
    // Once the feed is drained, further calls keep returning empty text.
    EXPECT_EQ(day.panel.NextAVIImage(), "");
    // Preparing again rewinds it; a feed from the first frame of the day works too.
    MarkFrames(0, 1);
    EXPECT_EQ(day.panel.PrepareForAVI(), 0);
    EXPECT_EQ(Feed(), (Log{Frame(0), Frame(1)}));
}

TEST_F(Markers, OneMarkerIsNotEnough) {
    PlaceOn(4);
    day.panel.SetStartMarker();
    EXPECT_EQ(day.panel.PrepareForAVI(), 1);
    EXPECT_EQ(day.panel.TotalAVIFrames(), 0);
    EXPECT_EQ(day.panel.NextAVIImage(), "");
}

TEST_F(Markers, StopMarkerWithoutCurrentFrameTakesTheLast) {
    TodayDay today;
    today.panel.SetStopMarker();
    // TodayDay has no current frame, so the stop marker falls on the last still, f9.
    EXPECT_EQ(today.events.log, (Log{"MarkerChanged(1," + today.Frame(9) + ")"}));
    today.events.log.clear();
    today.panel.SetStartMarker();  // nothing current: no start marker, and no event
    EXPECT_TRUE(today.events.log.empty());
}

TEST_F(Markers, ByNameRoundTripsAndFindsTheNextMinute) {
    PlaceOn(4);
    day.panel.SetStartMarker();
    const std::string name = day.panel.StartMarkerTime();
    EXPECT_EQ(name, Name(4));
    // Setting the empty name removes the start marker, and setting the saved name brings it back
    // on frame 4.
    day.panel.SetStartMarkerTime("");
    day.panel.SetStartMarkerTime(name);
    EXPECT_EQ(day.panel.StartMarkerTime(), Name(4));

    struct Row {
        const char* label;
        std::string name;
        std::string announced;
        std::string stopAfter;
    };
    const Row rows[] = {
        {"exact name", Name(7), Frame(7), Name(7)},
        {"not in its minute: first still of the next minute", "20030512100730.jpg", Frame(8), Name(8)},
        // The walk starts at the first filled minute and, not finding the name there, moves on a minute.
        {"before the first still", "20030512000000.jpg", Frame(1), Name(1)},
        {"after the last still: unchanged", "20030512230000.jpg", "", Name(1)},
        {"removed", "", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        day.events.log.clear();
        // The rows share one panel and run in order. The "after the last still" row therefore
        // keeps Name(1) from the row before it, even though it announces an empty name.
        day.panel.SetStopMarkerTime(row.name);
        EXPECT_EQ(day.events.log, (Log{"MarkerChanged(1," + row.announced + ")"}));
        EXPECT_EQ(day.panel.StopMarkerTime(), row.stopAfter);
    }
}

TEST_F(Markers, StopBeforeStartByNameCountsNoFrames) {
    MarkFrames(3, 9);
    // Unlike SetStopMarker, setting the stop marker by name does not swap it with an earlier
    // start, so no frames are counted.
    day.panel.SetStopMarkerTime(Name(1));
    EXPECT_EQ(day.panel.TotalAVIFrames(), 0);
    day.panel.SetStopMarkerTime(Name(3));  // same frame as the start
    EXPECT_EQ(day.panel.TotalAVIFrames(), 0);
}

TEST_F(Markers, ScanAndClearRemoveThem) {
    MarkFrames(2, 6);
    EXPECT_EQ(day.panel.PrepareForAVI(), 0);
    // Clear drops the markers and also empties a feed that was already prepared.
    day.panel.Clear();
    EXPECT_EQ(day.panel.NextAVIImage(), "");
    EXPECT_EQ(day.panel.StartMarkerTime(), "");
    day.panel.Reload();
    MarkFrames(2, 6);
    // A second Reload removes markers set after the first one, so PrepareForAVI then fails.
    day.panel.Reload();
    EXPECT_EQ(day.panel.PrepareForAVI(), 1);
    EXPECT_EQ(day.panel.StopMarkerTime(), "");
}

}  // namespace
}  // namespace replaypane::testing
