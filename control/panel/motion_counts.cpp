#include "control/panel/motion_counts.h"

#include <algorithm>

namespace replaypane {

void MotionCounts::Reset() {
    counts_.fill(0);
    largest_ = 0;
    timeline_.assign(kMinutesPerDay, '0');
}

void MotionCounts::Count(int minute) {
    const int32_t count = ++counts_[static_cast<size_t>(minute)];
    largest_ = std::max(largest_, count);
    // A character holds one byte: from 207 stills on, the minute shows code 255 (never '0' for a
    // minute that has stills, and the text keeps its 1440 characters).
    timeline_[static_cast<size_t>(minute)] = static_cast<char>(std::min<int32_t>('0' + count, 255));
}

}  // namespace replaypane
