#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "control/panel/frame_entry.h"

namespace replaypane {

// The motion strip's geometry: which pixel column each minute of the day falls in, and how tall each
// column's bar is. Kept apart from the widget so a column's place is one rule for bars and markers.

// The column of a minute on a strip `width` pixels wide. The scale is the single-precision value
// nearest 1/1440, so 12:00 lands exactly on the middle column rather than one short of it.
int StripColumnOf(int minute, int width);

struct StripBar {
    int x = 0;
    int top = 0;  // the bar runs from here down to the strip's height
};

// One bar per column whose stills add up to more than 0, each scaled against the fullest column and
// at least 2 pixels tall.
std::vector<StripBar> StripBars(const std::array<int32_t, kMinutesPerDay>& perMinute, int width, int height);

}  // namespace replaypane
