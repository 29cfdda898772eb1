/*
 * Builds the fixtures the panel tests share: a temporary history folder filled with empty still
 * files, an event sink that logs each callback as text, and panels prepared either on a scanned
 * day or on today with images added directly. Both fixture constructors finish by calling Reload
 * and then clearing the log, so each test starts from a settled panel and an empty log. The name
 * and path helpers produce the same strings that tests compare against the panel's frame paths.
 */
#include "panel_test_support.h"

#include "control/panel/day_number.h"
#include "control/panel/still_name.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace replaypane::testing {

void RecordingEvents::UpdateImage(const std::string& imageFilename) {
    log.push_back("UpdateImage(" + imageFilename + ")");
    if (onUpdateImage) onUpdateImage(imageFilename);
}

std::string TempHistory::AddStill(const std::string& dayFolder, const std::string& name) {
    std::filesystem::create_directories(path_ + "/" + dayFolder);
    std::string file = path_ + "/" + dayFolder + "/" + name;
    // Opening the stream creates the file empty; the tests read only its name and times.
    std::ofstream(file).flush();
    return file;
}

void TempHistory::AddStills(const std::string& dayFolder, const std::vector<std::string>& names) {
    for (const std::string& name : names) AddStill(dayFolder, name);
}

std::string StillName(int year, int month, int day, int hour, int minute, int second) {
    char name[64];
    // For example, 2003-05-12 10:15:30 becomes "20030512101530.jpg".
    std::snprintf(name, sizeof name, "%04d%02d%02d%02d%02d%02d.jpg", year, month, day, hour, minute, second);
    return name;
}

void SetLocalModificationTime(const std::string& file, int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // With tm_isdst set to -1, mktime works out daylight saving itself. The same time is written
    // as both access and modification time.
    local.tm_isdst = -1;
    const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    if (utimensat(AT_FDCWD, file.c_str(), times, 0) != 0) throw std::runtime_error("utimensat failed");
}

ScannedDay::ScannedDay(const std::vector<std::string>& names, bool useFilename) {
    history.AddStills("20030512", names);
    panel.SetHistoryDir(history.Path());
    panel.SetUseFilename(useFilename);
    panel.SetDate(kMay12th2003);
    panel.Reload();
    events.log.clear();
}

TodayDay::TodayDay() {
    panel.SetHistoryDir(history.Path());
    panel.SetDate(-1);
    panel.Reload();
    // Times are milliseconds into the day: frame i lands at minute 420 + i, from 07:00 to 07:09.
    for (int i = 0; i < 10; ++i) panel.AddImage(panel.Date(), (420 + i) * 60000, "f" + std::to_string(i) + ".jpg");
    events.log.clear();
}

std::string TodayDay::Frame(int i) const {
    const CivilDay day = DateFromDayNumber(panel.Date());
    // The folder part comes from the panel's own date, so the path matches whatever day the panel
    // holds.
    return DayFolderName(day.year, day.month, day.day, false) + "/f" + std::to_string(i) + ".jpg";
}

std::vector<std::string> MinuteStills(int count, int firstMinute) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const int minute = firstMinute + i;
        // A minute count is split into hour and minute. For example, firstMinute 600 with i = 3
        // gives 10:03:00.
        names.push_back(StillName(2003, 5, 12, minute / 60, minute % 60, 0));
    }
    return names;
}

std::string PathOf(const std::string& name) {
    // The folder part is fixed to 12 May 2003 in the eight-digit normal style.
    return "20030512/" + name;
}

}  // namespace replaypane::testing
