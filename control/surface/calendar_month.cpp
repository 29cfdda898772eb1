/*
 * Builds the month model the calendar draws. The month's length comes from the difference of two
 * day numbers. The first day's weekday sets where day 1 sits in the 35 cells. Each day's recorded
 * flag comes from checking whether that day's folder exists under the history directory.
 */
#include "control/surface/calendar_month.h"

#include <filesystem>
#include <system_error>

#include "control/panel/day_number.h"
#include "control/panel/still_name.h"

namespace replaypane {

int DaysInMonth(int year, int month) {
    // December's end is 1 January of the next year. For February 2024 the difference is 29.
    const int next = month == 12 ? DayNumberFromDate({year + 1, 1, 1}) : DayNumberFromDate({year, month + 1, 1});
    return next - DayNumberFromDate({year, month, 1});
}

int CalendarMonth::CellOfDay(int day) const {
    for (int cell = 0; cell < kCells; ++cell) {
        if (dayInCell[static_cast<size_t>(cell)] == day) return cell;
    }
    // A day that no cell holds, such as 0 or a day past the month's end, gives -1.
    return -1;
}

CalendarMonth MakeCalendarMonth(int year, int month, const std::string& historyDir, bool kestleStyle) {
    CalendarMonth shown;
    shown.year = year;
    shown.month = month;
    shown.days = DaysInMonth(year, month);
    // Day 1 (1 January 1970) was a Thursday: weekday 4 counting from Sunday.
    const int firstWeekday = (DayNumberFromDate({year, month, 1}) % 7 + 10) % 7;
    for (int day = 1; day <= shown.days; ++day)
        shown.dayInCell[static_cast<size_t>((firstWeekday + day - 1) % CalendarMonth::kCells)] = day;

    std::filesystem::path folder(historyDir);
    for (int day = 1; day <= shown.days; ++day) {
        // With the error_code overload, a missing or unreadable folder gives false instead of
        // throwing.
        std::error_code error;
        shown.recorded[static_cast<size_t>(day)] =
            std::filesystem::is_directory(folder / DayFolderName(year, month, day, kestleStyle), error);
    }
    return shown;
}

}  // namespace replaypane
