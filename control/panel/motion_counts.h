#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "control/panel/frame_entry.h"

namespace replaypane {

// Stills per minute of the scan in progress or the last scan, and the motion timeline built from them:
// character m is '0' + the count of minute m.
class MotionCounts {
public:
    MotionCounts() {
        Reset();
        largest_ = 1;  // a fresh catalogue starts with 1, every scan with 0
    }

    void Reset();
    void Count(int minute);

    const std::array<int32_t, kMinutesPerDay>& PerMinute() const { return counts_; }
    int32_t Largest() const { return largest_; }
    const std::string& TimelineText() const { return timeline_; }

private:
    std::array<int32_t, kMinutesPerDay> counts_;
    int32_t largest_ = 1;
    std::string timeline_;
};

}  // namespace replaypane
