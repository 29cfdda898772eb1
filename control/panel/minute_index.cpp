/*
 * Scans the 1440 slots one by one. Find turns and scans the other way only when its first scan
 * finds no filled minute.
 */
#include "control/panel/minute_index.h"

#include <algorithm>

namespace replaypane {

int MinuteIndex::Find(int minute, SearchDirection direction) const {
    const int m = std::clamp(minute, 0, kMinutesPerDay - 1);
    if (direction == SearchDirection::Forwards) {
        for (int i = m; i < kMinutesPerDay; ++i)
            if (slots_[i] != kNoFrame) return i;
        // Nothing at or after m: turn and take the nearest earlier minute.
        for (int i = kMinutesPerDay - 2; i >= 0; --i)
            if (slots_[i] != kNoFrame) return i;
    } else {
        for (int i = m; i >= 0; --i)
            if (slots_[i] != kNoFrame) return i;
        // Minutes 0 to m were all empty, so this effectively returns the first filled minute after
        // m.
        for (int i = 1; i < kMinutesPerDay; ++i)
            if (slots_[i] != kNoFrame) return i;
    }
    // Returns -1 only when every slot is empty, since the two scans in either branch together
    // cover all minutes.
    return -1;
}

int MinuteIndex::FindAtOrAfter(int minute) const {
    for (int i = std::max(minute, 0); i < kMinutesPerDay; ++i)
        if (slots_[i] != kNoFrame) return i;
    return -1;
}

}  // namespace replaypane
