#pragma once

#include <vector>

namespace demohistory {

/// When one still of the day was taken.
struct StillTime {
    int second = 0;      // of the day, 0..86399
    int hundredths = 0;  // within that second
};

/// A camera that takes a still every 30 seconds and, in the minutes when something moves in front of it,
/// one every 4 seconds. Busy minutes come in short runs spread over the day.
bool IsBusyMinute(int minuteOfDay);

/// The stills of a day up to and including `lastSecond` (86399 for a whole day), in time order.
std::vector<StillTime> PlanDay(int lastSecond);

}  // namespace demohistory
