#pragma once

#include <QImage>

#include "tools/demohistory/day_plan.h"

namespace demohistory {

struct Day {
    int year = 1970;
    int month = 1;
    int day = 1;
};

inline constexpr int kStillWidth = 640;
inline constexpr int kStillHeight = 480;

/// What a fixed camera over a yard would see at `time` of `day`: daylight that follows the hour, a car
/// that drives across, a walker in the busy minutes, and the camera's date and clock burnt in.
QImage DrawStill(const Day& day, const StillTime& time);

}  // namespace demohistory
