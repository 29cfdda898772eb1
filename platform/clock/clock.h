#pragma once

#include <chrono>
#include <cstdint>

namespace platform::clock {

struct LocalDate {
    int year = 1970;  // four digits
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to 31
};

struct LocalTimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Today's date and the time now, by the machine's local time-zone rules.
LocalDate TodayLocal();
LocalTimeOfDay NowLocal();

// A moment by the machine's local time-zone rules, with the offset from UTC those rules give then.
struct LocalTimestamp {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int utcOffsetSeconds = 0;  // east of UTC is positive
};

LocalTimestamp LocalTimeOf(std::chrono::system_clock::time_point moment);

// Milliseconds since an arbitrary start, 32 bits wide: it wraps after about 49.7 days, so callers
// compare ticks by unsigned difference.
uint32_t TickCount();

// Blocks the calling thread; lets no events run.
void SleepMilliseconds(uint32_t milliseconds);

}  // namespace platform::clock
