/*
 * Checks two locale helpers. DateOrderOfFormat is run through a table of date-format patterns,
 * each with its expected field order. LocalNow is run after switching the process TZ to a far-off
 * POSIX zone rule, and its wall-clock reading is compared with the system clock shifted by that
 * zone's offset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/locale/locale.h"

namespace {

using platform::locale::DateOrder;

struct Row {
    const char* name;
    const char* format;
    DateOrder expected;
};

class DateOrderOfFormat : public testing::TestWithParam<Row> {};

TEST_P(DateOrderOfFormat, Order) {
    EXPECT_EQ(platform::locale::DateOrderOfFormat(GetParam().format), GetParam().expected);
}

// A pattern with no year, and the empty pattern, are expected to fall back to MonthDayYear. A
// month spelled MMM still counts as the month field.
INSTANTIATE_TEST_SUITE_P(Table, DateOrderOfFormat,
                         testing::Values(Row{"UnitedStates", "M/d/yy", DateOrder::MonthDayYear},
                                         Row{"Britain", "dd/MM/yyyy", DateOrder::DayMonthYear},
                                         Row{"Germany", "dd.MM.yy", DateOrder::DayMonthYear},
                                         Row{"Iso", "yyyy-MM-dd", DateOrder::YearMonthDay},
                                         Row{"Japan", "yyyy/MM/dd", DateOrder::YearMonthDay},
                                         Row{"MonthName", "d MMM yyyy", DateOrder::DayMonthYear},
                                         Row{"NoYear", "dd/MM", DateOrder::MonthDayYear},
                                         Row{"Empty", "", DateOrder::MonthDayYear}),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

struct Zone {
    const char* name;
    const char* tz;     // a POSIX zone rule, so no time-zone database is needed
    int offsetSeconds;  // east of UTC
};

class LocalNowInZone : public testing::TestWithParam<Zone> {};

// In a zone hours away from UTC, a time read as UTC (or in another zone) is off by hours and, most of the
// day, by a date as well.
TEST_P(LocalNowInZone, IsTheWallClockOfTheZone) {
    // TZ is saved as a copy because the pointer getenv returns may not survive setenv. It is
    // restored, or unset, with tzset afterwards, so later tests see the original zone.
    const char* old = std::getenv("TZ");
    const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TZ", GetParam().tz, 1);
    ::tzset();

    // Reading the clock before and after LocalNow lets the check pass even when a second ticks
    // over during the call.
    const std::time_t before = std::time(nullptr);
    const auto now = platform::locale::LocalNow();
    const std::time_t after = std::time(nullptr);

    if (previous) {
        ::setenv("TZ", previous->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();

    ASSERT_GE(now.secondsSinceMidnight, 0);
    ASSERT_LT(now.secondsSinceMidnight, 86400);
    // The date and the seconds since midnight go into a tm, with tm_sec holding the whole day's
    // seconds. timegm normalises that overflow and reads the fields as UTC, giving the true
    // instant plus the zone offset. For example, at 00:00 UTC the +14 zone reads 14:00, which is
    // 50400 seconds ahead.
    std::tm fields{};
    fields.tm_year = now.year - 1900;
    fields.tm_mon = now.month - 1;
    fields.tm_mday = now.day;
    fields.tm_sec = now.secondsSinceMidnight;
    const std::time_t wallClockAsUtc = ::timegm(&fields);
    EXPECT_GE(wallClockAsUtc, before + GetParam().offsetSeconds);
    EXPECT_LE(wallClockAsUtc, after + GetParam().offsetSeconds);
}

// POSIX rules write the offset with the opposite sign: <+14>-14 is 14 hours east of UTC, matching
// an offsetSeconds of +50400.
INSTANTIATE_TEST_SUITE_P(FarZones, LocalNowInZone,
                         testing::Values(Zone{"LineIslands", "<+14>-14", 14 * 3600},
                                         Zone{"Niue", "<-11>11", -11 * 3600},
                                         Zone{"Chatham", "<+1245>-12:45", 12 * 3600 + 45 * 60}),
                         [](const testing::TestParamInfo<Zone>& info) { return info.param.name; });

}  // namespace
