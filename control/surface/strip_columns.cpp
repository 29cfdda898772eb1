/*
 * Maps minutes of the day to pixel columns and sums each column's still counts into bars scaled
 * against the fullest column.
 */
#include "control/surface/strip_columns.h"

#include <algorithm>

namespace replaypane {

namespace {

constexpr float kMinuteScale = 1.0f / 1440.0f;

}  // namespace

int StripColumnOf(int minute, int width) {
    return static_cast<int>(static_cast<double>(width) * static_cast<double>(kMinuteScale) * minute);
}

std::vector<StripBar> StripBars(const std::array<int32_t, kMinutesPerDay>& perMinute, int width, int height) {
    if (width <= 0) return {};
    // Slots cover columns 0 through width inclusive, matching the clamp below. On a strip narrower
    // than 1440 px, several minutes share a slot.
    std::vector<int64_t> totals(static_cast<size_t>(width) + 1, 0);
    for (int minute = 0; minute < kMinutesPerDay; ++minute) {
        const int x = std::clamp(StripColumnOf(minute, width), 0, width);
        totals[static_cast<size_t>(x)] += perMinute[static_cast<size_t>(minute)];
    }
    const int64_t largest = std::max<int64_t>(1, *std::max_element(totals.begin(), totals.end()));
    std::vector<StripBar> bars;
    for (int x = 0; x <= width; ++x) {
        const int64_t total = totals[static_cast<size_t>(x)];
        if (total <= 0) continue;
        // Integer scaling: with height 40 and a fullest column of 50, a total of 5 gives 4 px, and
        // a total of 1 gives 0, raised to 2. The fullest column gets top 0.
        const int tall = std::max<int64_t>(2, total * height / largest);
        bars.push_back({x, height - tall});
    }
    return bars;
}

}  // namespace replaypane
