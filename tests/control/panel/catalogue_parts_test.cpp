// Day numbers, still names and timeline characters: the small conversions the catalogue rests on.
#include <gtest/gtest.h>

#include <cstdint>

#include "control/panel/day_number.h"
#include "control/panel/motion_counts.h"
#include "control/panel/still_name.h"

namespace replaypane {
namespace {

struct DayNumberRow {
    const char* label;
    CivilDay date;
    int32_t dayNumber;
};

// Day 1 is 1970-01-01, so day 0 is 1969-12-31; for 1972-02-29, 1970 and 1971 give 730 days and Feb
// 29 is day 60 of 1972, so the result is 730 + 60 = 790.
TEST(DayNumber, ConvertsBothWays) {
    const DayNumberRow rows[] = {
        {"first day", {1970, 1, 1}, 1},
        {"second day", {1970, 1, 2}, 2},
        {"day before the epoch", {1969, 12, 31}, 0},
        {"leap day 1972", {1972, 2, 29}, 790},
        {"12 May 2003", {2003, 5, 12}, 12185},
        {"last day of leap year 2004", {2004, 12, 31}, 12784},
        {"2000 is a leap year", {2000, 3, 1}, 11018},
        {"largest 16-bit day", {2059, 9, 17}, 32767},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(DayNumberFromDate(row.date), row.dayNumber);
        const CivilDay back = DateFromDayNumber(row.dayNumber);
        EXPECT_EQ(back.year, row.date.year);
        EXPECT_EQ(back.month, row.date.month);
        EXPECT_EQ(back.day, row.date.day);
    }
}

// This covers all 65536 values from -32768 to 32767, so dates before 1970 and past 2059 must
// round-trip too and keep valid month and day ranges.
TEST(DayNumber, RoundTripsOverTheWholeSixteenBitRange) {
    for (int32_t n = INT16_MIN; n <= INT16_MAX; ++n) {
        const CivilDay date = DateFromDayNumber(n);
        ASSERT_EQ(DayNumberFromDate(date), n) << date.year << "-" << date.month << "-" << date.day;
        ASSERT_TRUE(date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31);
    }
}

struct NameRow {
    const char* label;
    const char* name;
    // kestle selects the name form with a two-digit year, which is two characters shorter.
    bool kestle;
    NameTime expected;
};

TEST(StillName, ReadsTheTimeLikeTheScanPattern) {
    // subSecond is the character at position 13 minus '0', whatever that character is: 'j' in the
    // short kestle name, and -'0' when the name ends before 13; a field that fails to read zeroes
    // every later field, and fields are not range-checked, so hour 25 and the signed "-1" pass
    // through.
    const NameRow rows[] = {
        // Position 13 of a normal name is the last digit of the seconds.
        {"normal style", "20030512101530.jpg", false, {10, 15, 30, 0}},
        {"normal style, seconds 37", "20030512101537.jpg", false, {10, 15, 37, 7}},
        {"kestle style", "030512101530.jpg", true, {10, 15, 30, 'j' - '0'}},
        {"kestle name with a digit at 13", "03051210153012", true, {10, 15, 30, 2}},
        {"unreadable minutes zero the rest", "2003051210xx30.jpg", false, {10, 0, 0, 0}},
        {"nothing readable, name ends before 13", "snapshot.jpg", false, {0, 0, 0, -'0'}},
        {"short name", "a.jpg", false, {0, 0, 0, -'0'}},
        {"sign is part of a field", "20030512-1-230.jpg", false, {-1, -2, 30, 0}},
        {"hour above the day", "20030512251530.jpg", false, {25, 15, 30, 0}},
        {"one-digit field stops at a letter", "200305121x1530.jpg", false, {1, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const NameTime time = TimeFromStillName(row.name, row.kestle);
        EXPECT_EQ(time.hours, row.expected.hours);
        EXPECT_EQ(time.minutes, row.expected.minutes);
        EXPECT_EQ(time.seconds, row.expected.seconds);
        EXPECT_EQ(time.subSecond, row.expected.subSecond);
    }
}

TEST(StillName, MarkerMinuteAndFolders) {
    // Hour 10 and minute 15 give 10 * 60 + 15 = 615.
    EXPECT_EQ(MarkerMinuteFromName("20030512101530.jpg", false), 615);
    EXPECT_EQ(MarkerMinuteFromName("030512235959.jpg", true), 23 * 60 + 59);
    // A name with no readable time falls back to minute 0.
    EXPECT_EQ(MarkerMinuteFromName("name.jpg", false), 0);
    EXPECT_EQ(DayFolderName(2003, 5, 12, false), "20030512");
    // The kestle form keeps the last two digits of the year with zero padding, so 2000 gives "00".
    EXPECT_EQ(DayFolderName(2004, 3, 5, true), "040305");
    EXPECT_EQ(DayFolderName(2000, 1, 9, true), "000109");
}

struct TimelineRow {
    const char* label;
    int stills;
    unsigned char expected;
};

// Each minute's character is '0' plus its still count: 12 gives '<' (48 + 12 = 60) and 207 gives
// 255, and higher counts stay at 255.
TEST(MotionCounts, TimelineCharacterPerMinute) {
    const TimelineRow rows[] = {
        {"no stills", 0, '0'},
        {"one still", 1, '1'},
        {"nine", 9, '9'},
        {"twelve", 12, '<'},
        {"207 is the last distinct count", 207, 255},
        // Past one byte the minute keeps showing 255 rather than wrapping to a small count or '0'.
        {"208", 208, 255},
        {"300", 300, 255},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        MotionCounts counts;
        // Reset comes before counting, and the timeline must then be exactly 1440 characters, one
        // per minute of the day.
        counts.Reset();
        for (int i = 0; i < row.stills; ++i) counts.Count(600);
        ASSERT_EQ(counts.TimelineText().size(), 1440u);
        EXPECT_EQ(static_cast<unsigned char>(counts.TimelineText()[600]), row.expected);
        EXPECT_EQ(counts.TimelineText()[599], '0');
        // Largest reports the real count, 300 for 300 stills, even though the timeline character
        // is capped.
        EXPECT_EQ(counts.Largest(), row.stills);
    }
}

}  // namespace
}  // namespace replaypane
