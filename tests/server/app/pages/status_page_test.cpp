/*
 * Checks the pieces of the status page: the running-time text, the images-per-minute rate, the
 * ten-row connection table, and FillStatusPage, which replaces each $ variable at its first
 * occurrence only. FillStatusPage returns both the text and the computed rate, and the rate comes
 * back even for an empty template. Expected texts are built from the real strings, so any change
 * to spacing or markup shows up.
 */
#include <gtest/gtest.h>

#include "server/app/pages/status_page.h"

namespace {

using app::FillStatusPage;
using app::StatusPageValues;

struct TimeRow {
    const char* name;
    std::uint32_t seconds;
    const char* expected;
};

class RunningTime : public testing::TestWithParam<TimeRow> {};

TEST_P(RunningTime, Text) {
    EXPECT_EQ(app::RunningTime(GetParam().seconds), GetParam().expected);
}

// 90061 seconds is 86400 + 3600 + 60 + 1. 4294967 seconds is 49 days (4233600 s), 17 hours (61200
// s), 2 minutes (120 s) and 47 seconds.
INSTANTIATE_TEST_SUITE_P(Table, RunningTime,
                         testing::Values(TimeRow{"Zero", 0, "0 days 0 hours 0 minutes 0 seconds."},
                                         TimeRow{"HourAndMinutes", 3903, "0 days 1 hours 5 minutes 3 seconds."},
                                         TimeRow{"OneOfEach", 90061, "1 days 1 hours 1 minutes 1 seconds."},
                                         // The whole span of the 32-bit millisecond counter.
                                         TimeRow{"LongestSpan", 4294967, "49 days 17 hours 2 minutes 47 seconds."}),
                         [](const testing::TestParamInfo<TimeRow>& info) { return info.param.name; });

struct RateRow {
    const char* name;
    std::uint32_t images, seconds, expected;
};

class ImagesPerMinute : public testing::TestWithParam<RateRow> {};

TEST_P(ImagesPerMinute, Rate) {
    EXPECT_EQ(app::ComputeImagesPerMinute(GetParam().images, GetParam().seconds), GetParam().expected);
}

// 10 images in 90 s is 6.67 a minute, giving 7. 2.5 goes down to 2 and 3.5 up to 4, the even
// neighbours. Zero seconds is treated as one second, so 7 images give 420.
INSTANTIATE_TEST_SUITE_P(Table, ImagesPerMinute,
                         testing::Values(RateRow{"RoundsToNearest", 10, 90, 7},
                                         RateRow{"HalfGoesToEvenBelow", 5, 120, 2},
                                         RateRow{"HalfGoesToEvenAbove", 7, 120, 4},  // 3.5
                                         RateRow{"FirstSecondTimesSixty", 7, 0, 420}, RateRow{"NoImages", 0, 5000, 0}),
                         [](const testing::TestParamInfo<RateRow>& info) { return info.param.name; });

// Builds the expected markup for one row; slots are numbered from 0.
std::string Row(int slot, bool connected) {
    return "<tr><td width=\"100\"><font face=\"arial\" size=\"3\" color=\"#000000\"><center>" + std::to_string(slot) +
           "</center></font></td><td width=\"200\"><font face=\"arial\" size=\"3\" color=\"#000000\">" +
           (connected ? "Connected" : "Not Connected") + "</font></td></tr>";
}

// The table always has ten rows, one per array entry, 0 to 9.
TEST(ConnectionTable, TenRowsWhateverTheLimit) {
    std::array<bool, 10> inUse = {};
    inUse[0] = inUse[9] = true;
    std::string expected =
        "<table cellpadding=\"3\" cellspacing=\"0\" border=\"0\">"
        "<tr><td width=\"100\"><font face=\"arial\" size=\"3\" color=\"#000000\"><b><u>Connection</u></b></font></td>"
        "<td width=\"200\"><font face=\"arial\" size=\"3\" color=\"#000000\"><b><u>Status</u></b></font></td></tr>";
    for (int i = 0; i < 10; ++i) expected += Row(i, i == 0 || i == 9);
    expected += "</table>";
    EXPECT_EQ(app::ConnectionTable(inUse), expected);
}

TEST(StatusPage, FillsEveryVariableInOrder) {
    StatusPageValues values;
    values.SessionsStarted = 12;
    values.ImagesServed = 10;
    values.LastFeed = 0;
    // 90999 ms is cut to 90 whole seconds, not rounded up; 10 images in 90 s is again 7 a minute.
    values.RunningMs = 90'999;  // 90 whole seconds
    values.InUse[3] = true;
    values.InUse[4] = true;

    const auto page = FillStatusPage(
        "feeds=$avfeeds started=$sfcons feed=$lfeed now=$ccons images=$sfimg up=$uptime rate=$imgpm\n$conninfo",
        values);

    EXPECT_EQ(page.Text,
              "feeds=1 started=12 feed=Kestle Footage now=2 images=10 up=0 days 0 hours 1 minutes 30 "
              "seconds. rate=7\n" +
                  app::ConnectionTable(values.InUse));
    EXPECT_EQ(page.ImagesPerMinute, 7u);
}

TEST(StatusPage, ReplacesOnlyTheFirstOccurrence) {
    StatusPageValues values;
    values.SessionsStarted = 3;
    // The second occurrences of $sfcons and $ccons stay as written.
    EXPECT_EQ(FillStatusPage("$sfcons $sfcons $ccons $ccons", values).Text, "3 $sfcons 0 $ccons");
}

TEST(StatusPage, NoFrameShownYetAndNoViewers) {
    const auto page = FillStatusPage("$lfeed $ccons $conninfo", StatusPageValues{});
    // With default values, $lfeed reads "None", while LastFeed = 0 reads the feed's name.
    EXPECT_EQ(page.Text, "None 0 " + app::ConnectionTable({}));
    EXPECT_EQ(page.Text.find(">Connected<"), std::string::npos);
}

TEST(StatusPage, RateIsComputedEvenWhenTheTemplateIsEmpty) {
    StatusPageValues values;
    values.ImagesServed = 5;
    // 500 ms is within the first second, so 5 images count as 5 × 60 = 300 a minute.
    values.RunningMs = 500;  // within the first second
    const auto page = FillStatusPage("", values);
    EXPECT_EQ(page.Text, "");
    EXPECT_EQ(page.ImagesPerMinute, 300u);
}

}  // namespace
