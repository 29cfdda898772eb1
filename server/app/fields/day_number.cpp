/*
 * Converts between calendar dates and 16-bit day numbers counted from 31 December 1969. 1 January
 * 1970 is day 1.
 */
#include "server/app/fields/day_number.h"

#include <array>
#include <chrono>
#include <limits>

namespace app {

namespace {

constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeap(int year) {
    // Every year divisible by four counts as a leap year here, in both the year and month loops.
    return year % 4 == 0;
}

// Adds within the signed 16-bit range; false when the sum leaves it.
bool Add16(std::int32_t& total, std::int32_t amount) {
    total += amount;
    // The running total is kept in 32 bits, so a sum beyond the 16-bit range (above 32767) is
    // caught instead of wrapping.
    return total >= std::numeric_limits<std::int16_t>::min() && total <= std::numeric_limits<std::int16_t>::max();
}

}  // namespace

std::optional<std::int16_t> DateToDayNumber(std::int16_t day, std::int16_t month, std::int16_t year) {
    std::int32_t total = 0;
    // Whole years from 1970 up to the year before are added first, then whole months, then the day
    // itself: day 1, month 1, year 1970 gives 1.
    for (int y = 1970; y < year; ++y) {
        if (!Add16(total, IsLeap(y) ? 366 : 365)) return std::nullopt;
    }
    for (int m = 1; m < month; ++m) {
        if (m > 12) return std::nullopt;
        const int length = (m == 2 && IsLeap(year)) ? 29 : kMonthLengths[static_cast<std::size_t>(m - 1)];
        if (!Add16(total, length)) return std::nullopt;
    }
    if (!Add16(total, day)) return std::nullopt;
    return static_cast<std::int16_t>(total);
}

CalendarDate DateOfDayNumber(std::int16_t dayNumber) {
    using namespace std::chrono;
    // The epoch is 31 December 1969, so day 0 is that date and negative numbers run earlier.
    const year_month_day date{sys_days{1969y / December / 31} + days{dayNumber}};
    return {static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
            static_cast<int>(unsigned(date.day()))};
}

}  // namespace app
