#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace replaypane {

// The time of day a still's file name gives. Nothing is range-checked here: a name may give hour 99.
struct NameTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int subSecond = 0;
};

// Normal style names carry the time from position 8 ("20030512101530.jpg"), Kestle style from
// position 6 ("030512101530.jpg"). Hours, minutes and seconds are read like C's "%02d%02d%02d"
// (leading white space and a sign allowed); a number that cannot be read, and every number after it,
// is 0. The sub-second value is the character at position 13 minus '0', whatever that character is
// (the terminator when the name ends there).
NameTime TimeFromStillName(std::string_view name, bool kestleStyle);

// The hhmm number of a marker name (four characters from the time position, read like "%4d") turned
// into a minute of day; 0 when unreadable. Not range-checked.
int MarkerMinuteFromName(std::string_view name, bool kestleStyle);

// "20030512" (normal) or "030512" (Kestle: year modulo 100).
std::string DayFolderName(int32_t year, int month, int day, bool kestleStyle);

// Appends "<day folder>/<name>".
void AppendFramePath(std::string& out, int32_t year, int month, int day, std::string_view name, bool kestleStyle);

}  // namespace replaypane
