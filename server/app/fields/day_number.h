#pragma once

#include <cstdint>
#include <optional>

namespace app {

/// The control's day number of a calendar date: days since 31 December 1969, so 1 January 1970 is 1.
/// Every year divisible by 4 is a leap year; years before 1970 add no days; a month of 13 counts all twelve
/// months of the year. The count is 16-bit signed, so 17 September 2059 (32767) is the last day it holds:
/// later dates, and months above 13, give nothing.
std::optional<std::int16_t> DateToDayNumber(std::int16_t day, std::int16_t month, std::int16_t year);

/// A calendar day.
struct CalendarDate {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const CalendarDate&) const = default;
};

/// The calendar day of the control's day number (1 January 1970 is 1).
CalendarDate DateOfDayNumber(std::int16_t dayNumber);

}  // namespace app
