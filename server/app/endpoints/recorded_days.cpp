/*
 * Finds the recorded days under a history folder. Day folders are named yymmdd, and a day counts
 * when a "*.jpg" search in its folder opens. DayFolders lists the valid folder names as dates in
 * sorted order, and Before and After walk that list out from a date. DaysOf instead tries each day
 * 1 to 31 of a month directly.
 */
#include "server/app/endpoints/recorded_days.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/files/directory_search.h"

namespace app {

namespace {

std::string FolderName(CalendarDate date) {
    char name[16];
    // Only the year's last two digits are kept: 12 May 2003 gives "030512".
    std::snprintf(name, sizeof name, "%02d%02d%02d", date.year % 100, date.month, date.day);
    return name;
}

std::optional<CalendarDate> DateOfFolder(std::string_view name) {
    if (name.size() != 6 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto two = [&](std::size_t at) { return (name[at] - '0') * 10 + (name[at + 1] - '0'); };
    const int yy = two(0);
    // Two-digit years 70 to 99 read as 19xx and 00 to 69 as 20xx, so "030512" is 2003-05-12.
    const CalendarDate date{yy >= 70 ? 1900 + yy : 2000 + yy, two(2), two(4)};
    using namespace std::chrono;
    // This rejects dates that cannot exist, such as "030431" (31 April).
    if (!year_month_day{year{date.year}, month{unsigned(date.month)}, day{unsigned(date.day)}}.ok())
        return std::nullopt;
    return date;
}

}  // namespace

std::string IsoDate(CalendarDate date) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

RecordedDays::RecordedDays(std::string historyDir) : historyDir_(std::move(historyDir)) {
    // A trailing slash is added so folder names can be appended directly.
    if (!historyDir_.empty() && historyDir_.back() != '/') historyDir_ += '/';
}

bool RecordedDays::HasStills(CalendarDate date) const {
    platform::files::DirectorySearch search;
    return search.Open(historyDir_ + FolderName(date), "*.jpg");
}

std::vector<CalendarDate> RecordedDays::DayFolders() const {
    std::vector<CalendarDate> days;
    for (const std::string& name : platform::files::FindFiles(historyDir_, "??????")) {
        if (const auto date = DateOfFolder(name)) days.push_back(*date);
    }
    // The list is sorted so Before and After can binary-search it.
    std::sort(days.begin(), days.end());
    return days;
}

std::vector<int> RecordedDays::DaysOf(int year, int month) const {
    std::vector<int> days;
    for (int day = 1; day <= 31; ++day) {
        // Only a date whose folder name reads back as itself: no 31 April, no 1903 for 2003.
        const CalendarDate date{year, month, day};
        if (DateOfFolder(FolderName(date)) == date && HasStills(date)) days.push_back(day);
    }
    return days;
}

std::optional<CalendarDate> RecordedDays::Before(CalendarDate date) const {
    const auto folders = DayFolders();
    // lower_bound lands on the first folder not earlier than date; stepping back from there visits
    // strictly earlier days, nearest first.
    for (auto it = std::lower_bound(folders.begin(), folders.end(), date); it != folders.begin();) {
        --it;
        if (HasStills(*it)) return *it;
    }
    return std::nullopt;
}

std::optional<CalendarDate> RecordedDays::After(CalendarDate date) const {
    const auto folders = DayFolders();
    // upper_bound skips a folder equal to date, so only later days are tried.
    for (auto it = std::upper_bound(folders.begin(), folders.end(), date); it != folders.end(); ++it) {
        if (HasStills(*it)) return *it;
    }
    return std::nullopt;
}

}  // namespace app
