/*
 * Converts between calendar dates and the 1-based day numbers: DayNumberFromDate counts days since
 * 1 January 1970 and adds 1, and DateFromDayNumber takes that 1 off before undoing the same steps
 * in reverse.
 */
#include "control/panel/day_number.h"

namespace replaypane {

// Civil-day arithmetic over 400-year eras (March-based years put the leap day last), the usual way to
// make both directions exact without walking year by year.

int32_t DayNumberFromDate(const CivilDay& date) {
    // Counting years from March puts January and February in the year before. For example, 1
    // January 1970 gives y 1969, era 4, year of era 369 and day of year 306. That makes dayOfEra
    // 135080, so 584388 + 135080 - 719468 = 0 days since 1970, which is day number 1.
    const int32_t y = date.year - (date.month <= 2 ? 1 : 0);
    const int32_t era = (y >= 0 ? y : y - 399) / 400;
    const int32_t yearOfEra = y - era * 400;
    const int32_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    const int32_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int32_t daysSince1970 = era * 146097 + dayOfEra - 719468;
    return daysSince1970 + 1;
}

CivilDay DateFromDayNumber(int32_t dayNumber) {
    const int32_t z = dayNumber - 1 + 719468;
    // This is floor division: a negative z is pulled down by 146096 first, so era rounds towards
    // minus infinity and dayOfEra stays within 0 to 146096.
    const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int32_t dayOfEra = z - era * 146097;
    const int32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDay date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

}  // namespace replaypane
