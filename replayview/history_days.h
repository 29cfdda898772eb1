#pragma once

// The recorder's history folder: one folder per day named yymmdd, and the control's day numbers.

#include <QDate>

#include <optional>
#include <string>

namespace replayview {

// The control's day number of a date: 1 January 1970 is day 1.
int DayNumber(const QDate& date);
QDate DateOfDayNumber(int dayNumber);

// The time of day in a still's name as the recorder writes it (yymmddhhmmss...), as "hh:mm:ss"; the name
// itself when it is not of that form. A frame path's day folder is passed over.
std::string StillTimeText(const std::string& framePath);

// The newest day that has a day folder in `historyDir`; nothing when there is none.
std::optional<QDate> NewestRecordedDay(const std::string& historyDir);

}  // namespace replayview
