#pragma once

#include <cstdint>
#include <string_view>

namespace replaypane {

// Frames are referred to by their index in the catalogue's entry pool; links are indices too, so an
// entry costs no heap allocation of its own and the pool frees a whole day at once.
using FrameRef = int32_t;
inline constexpr FrameRef kNoFrame = -1;

inline constexpr int kMinutesPerDay = 1440;
inline constexpr int kMaxStillNameLength = 31;

// One still: a link in the day list or in the recent ring.
struct FrameEntry {
    char name[kMaxStillNameLength + 1];  // file name without folder, cut to 31 characters
    FrameRef next;
    FrameRef prev;
    int32_t timeKey;  // seconds * 1000 + sub-second value, or milliseconds within the minute
    int16_t minute;   // minute of day, 0 to 1439
    int16_t year;     // four digits; the 16-bit day numbers never leave 1880..2059
    uint8_t month;
    uint8_t day;
    bool valid;  // cleared on never-filled entries of the recent ring

    // Ordering key of the day list.
    int64_t OrderKey() const { return int64_t{minute} * 60000 + timeKey; }
    std::string_view Name() const { return std::string_view(name); }
};

// What a new entry is filled with.
struct StillRecord {
    std::string_view name;
    int32_t year = 1970;
    int month = 1;
    int day = 1;
    int minute = 0;
    int32_t timeKey = 0;
};

}  // namespace replaypane
