#pragma once

#include <string>
#include <string_view>

namespace platform::locale {

/// Order of day, month and year in the user's short dates. The values are the locale's ordering digit.
enum class DateOrder { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

/// The order in a short date format written with Qt's letters ("d", "M", "y"). Year first gives
/// year-month-day; otherwise day before month gives day-month-year; anything else, including a format
/// that lacks one of the three, gives month-day-year.
DateOrder DateOrderOfFormat(std::string_view shortDateFormat);

/// The order of the user's locale.
DateOrder UserDateOrder();

struct LocalDateTime {
    int year = 1970;
    int month = 1;                 // 1..12
    int day = 1;                   // 1..31
    int secondsSinceMidnight = 0;  // whole seconds, 0..86399
};

/// A calendar date written in the user's short date format.
std::string FormatShortDate(int year, int month, int day);

/// The local calendar date and time of day now.
LocalDateTime LocalNow();

}  // namespace platform::locale
