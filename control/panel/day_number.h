#pragma once

#include <cstdint>

namespace replaypane {

// A calendar day of the proleptic Gregorian calendar.
struct CivilDay {
    int32_t year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

// Day numbers count days with 1 January 1970 = 1 (so 0 is 31 December 1969). The two conversions are
// exact inverses of each other over the whole 16-bit range the control exchanges with hosts.
//   DayNumberFromDate({1970, 1, 1}) == 1
//   DayNumberFromDate({2004, 12, 31}) == 12784
int32_t DayNumberFromDate(const CivilDay& date);
CivilDay DateFromDayNumber(int32_t dayNumber);

}  // namespace replaypane
