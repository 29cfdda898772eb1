#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/app/fields/day_number.h"

namespace app {

/// "YYYY-MM-DD".
std::string IsoDate(CalendarDate date);

/// The days of the history folder that have stills: a day folder, named the recorder's short way (yymmdd),
/// with at least one ".jpg" in it. A two-digit year names 1970 to 2069, the days the control can select.
class RecordedDays {
public:
    explicit RecordedDays(std::string historyDir);

    /// The days of `month` of `year` that have stills, in order.
    std::vector<int> DaysOf(int year, int month) const;
    /// The nearest day before, or after, `date` that has stills.
    std::optional<CalendarDate> Before(CalendarDate date) const;
    std::optional<CalendarDate> After(CalendarDate date) const;

private:
    bool HasStills(CalendarDate date) const;
    std::vector<CalendarDate> DayFolders() const;

    std::string historyDir_;  // ends with "/"
};

}  // namespace app
