#include "tools/demohistory/day_plan.h"

namespace demohistory {

namespace {

constexpr int kQuietIntervalSeconds = 30;
constexpr int kBusyIntervalSeconds = 4;
constexpr int kBusyRunMinutes = 3;
constexpr int kMinutesBetweenRuns = 47;  // not a divisor of an hour, so the runs drift across the clock

}  // namespace

bool IsBusyMinute(int minuteOfDay) {
    return minuteOfDay % kMinutesBetweenRuns < kBusyRunMinutes;
}

std::vector<StillTime> PlanDay(int lastSecond) {
    std::vector<StillTime> stills;
    for (int second = 0; second <= lastSecond && second < 86400; ++second) {
        const int interval = IsBusyMinute(second / 60) ? kBusyIntervalSeconds : kQuietIntervalSeconds;
        // A real camera never fires exactly on the second: the hundredths wander a little.
        if (second % interval == 0) stills.push_back({second, (second * 37) % 100});
    }
    return stills;
}

}  // namespace demohistory
