#include "control/panel/still_name.h"

#include <cstdio>

namespace replaypane {

namespace {

bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one "%<width>d" field at `pos` the way sscanf does; false on a matching failure.
bool ScanDecimalField(std::string_view text, size_t& pos, int width, int& value) {
    while (pos < text.size() && IsCSpace(text[pos])) ++pos;
    int sign = 1;
    int used = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        ++used;
    }
    int digits = 0;
    int number = 0;
    while (used < width && pos < text.size() && IsDigit(text[pos])) {
        number = number * 10 + (text[pos] - '0');
        ++pos;
        ++used;
        ++digits;
    }
    if (digits == 0) return false;
    value = sign * number;
    return true;
}

size_t TimePosition(bool kestleStyle) {
    return kestleStyle ? 6 : 8;
}

int TwoDigits(const char* digits) {
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// The usual name: six digits at the time position. The field scan reads them to the same values.
bool HasSixDigitsAt(std::string_view name, size_t pos) {
    if (pos + 6 > name.size()) return false;
    const char* d = name.data() + pos;
    return IsDigit(d[0]) && IsDigit(d[1]) && IsDigit(d[2]) && IsDigit(d[3]) && IsDigit(d[4]) && IsDigit(d[5]);
}

}  // namespace

namespace {

// Names without six digits at the time position: read field by field as the format does.
[[gnu::noinline]] void ScanTimeFields(std::string_view name, size_t pos, NameTime& time) {
    if (pos > name.size()) return;
    int* fields[3] = {&time.hours, &time.minutes, &time.seconds};
    for (int* field : fields)
        if (!ScanDecimalField(name, pos, 2, *field)) break;  // this field and the ones after it stay 0
}

}  // namespace

NameTime TimeFromStillName(std::string_view name, bool kestleStyle) {
    // Every still of a scan comes through here: the usual six digits are read without the field scan.
    NameTime time;
    const size_t pos = TimePosition(kestleStyle);
    if (HasSixDigitsAt(name, pos)) {
        const char* digits = name.data() + pos;
        time.hours = TwoDigits(digits);
        time.minutes = TwoDigits(digits + 2);
        time.seconds = TwoDigits(digits + 4);
    } else {
        ScanTimeFields(name, pos, time);
    }
    const char subSecondChar = 13 < name.size() ? name[13] : '\0';
    time.subSecond = static_cast<signed char>(subSecondChar) - '0';
    return time;
}

int MarkerMinuteFromName(std::string_view name, bool kestleStyle) {
    size_t pos = TimePosition(kestleStyle);
    int hhmm = 0;
    if (pos > name.size() || !ScanDecimalField(name, pos, 4, hhmm)) hhmm = 0;
    return (hhmm / 100) * 60 + hhmm % 100;
}

std::string DayFolderName(int32_t year, int month, int day, bool kestleStyle) {
    std::string folder;
    AppendFramePath(folder, year, month, day, {}, kestleStyle);
    folder.pop_back();  // the separator
    return folder;
}

void AppendFramePath(std::string& out, int32_t year, int month, int day, std::string_view name, bool kestleStyle) {
    char folder[48];
    int length = kestleStyle
                     ? std::snprintf(folder, sizeof folder, "%02d%02d%02d/", static_cast<int>((year % 100 + 100) % 100),
                                     month, day)
                     : std::snprintf(folder, sizeof folder, "%04d%02d%02d/", static_cast<int>(year), month, day);
    out.append(folder, static_cast<size_t>(length));
    out.append(name);
}

}  // namespace replaypane
