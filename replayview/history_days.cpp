/*
 * Maps dates to day numbers with 1 January 1970 as day 1, reads times from still names, and finds
 * the newest yymmdd day folder in the history folder.
 */
#include "replayview/history_days.h"

#include <filesystem>

namespace replayview {

namespace {
const QDate kDayOne(1970, 1, 1);

// A yymmdd name as the recorder writes it; two-digit years are this century's, as the recorder's are.
std::optional<QDate> DayOfFolderName(const std::string& name) {
    // Only six digits pass, so the stoi calls below cannot throw.
    if (name.size() != 6 || name.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // For example, "240229" gives 29 February 2024, which is valid; "230229" gives an invalid date
    // and is refused.
    const QDate date(2000 + std::stoi(name.substr(0, 2)), std::stoi(name.substr(2, 2)), std::stoi(name.substr(4, 2)));
    if (!date.isValid()) return std::nullopt;
    return date;
}
}  // namespace

int DayNumber(const QDate& date) {
    // For example, 2 January 1970 is one day after kDayOne, so it is day 2.
    return static_cast<int>(kDayOne.daysTo(date)) + 1;
}

QDate DateOfDayNumber(int dayNumber) {
    return kDayOne.addDays(dayNumber - 1);
}

std::string StillTimeText(const std::string& framePath) {
    const std::string name = std::filesystem::path(framePath).filename().string();
    // A position below 12 means a non-digit among the first twelve characters; "240301123456.jpg"
    // passes and gives "12:34:56".
    if (name.size() < 12 || name.find_first_not_of("0123456789") < 12) return name;
    return name.substr(6, 2) + ":" + name.substr(8, 2) + ":" + name.substr(10, 2);
}

std::optional<QDate> NewestRecordedDay(const std::string& historyDir) {
    std::optional<QDate> newest;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(historyDir, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!entry->is_directory(error)) continue;
        const auto day = DayOfFolderName(entry->path().filename().string());
        if (day && (!newest || *day > *newest)) newest = day;
    }
    return newest;
}

}  // namespace replayview
