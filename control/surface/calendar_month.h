#pragma once

#include <array>
#include <string>

namespace replaypane {

// One month as the calendar shows it: 35 cells, Sunday first, and which days have a day folder.
struct CalendarMonth {
    static constexpr int kCells = 35;  // 7 columns by 5 rows

    int year = 1970;
    int month = 1;
    int days = 31;
    // The day shown in each cell, 0 for an empty cell. Days past the 35th cell continue in the empty
    // cells at the start of the first row.
    std::array<int, kCells> dayInCell{};
    // recorded[d] for day d (1..31): the history folder holds that day's folder.
    std::array<bool, 32> recorded{};

    int CellOfDay(int day) const;
};

int DaysInMonth(int year, int month);

// Lays out a month and marks its days that have a folder under historyDir in the naming style.
CalendarMonth MakeCalendarMonth(int year, int month, const std::string& historyDir, bool kestleStyle);

}  // namespace replaypane
