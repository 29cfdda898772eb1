/*
 * Tick and start-up steps over ServerState: FinishStartup resets the counters and times,
 * AdvanceViewers runs load steps before ageing for each served slot, and StatusAfterTick picks the
 * status picture.
 */
#include "server/app/state/server_state.h"

namespace app {

namespace {

constexpr std::uint32_t kRecentActivityMs = 1000;

}  // namespace

void FinishStartup(ServerState& state, std::uint32_t now) {
    state.LastFeed = kNoFeedYet;
    state.SessionsStarted = 0;
    state.ImagesServed = 0;
    state.StartTick = now;
    state.Config.SettingsLoaded = true;
    state.LastRequestTick = now;
    state.RecentActivity = false;
}

void AdvanceViewers(ServerState& state, std::uint32_t now, const LoadSteps& runLoadSteps) {
    for (int i = 0; i < kServedSlotCount; ++i) {
        // The load step runs before ageing so that a slot's progress in this tick counts before
        // its idle time is checked.
        if (runLoadSteps) runLoadSteps(i);
        AgeViewerSlot(state.ViewerTable[static_cast<std::size_t>(i)], now);
    }
}

StatusDisplay StatusAfterTick(ServerState& state, std::uint32_t now) {
    StatusDisplay display;
    display.activeViewers = CountInUse(state.ViewerTable);
    // Example: a last request at 5000 and now at 5800 gives 800, which is recent; at 6000 the gap
    // is 1000, which is not.
    state.RecentActivity = TicksBetween(state.LastRequestTick, now) < kRecentActivityMs;
    // Loading wins over recent activity.
    if (CountBusy(state.ViewerTable) > 0) {
        display.picture = StatusPicture::Busy;
    } else if (state.RecentActivity) {
        display.picture = StatusPicture::Coasting;
    } else {
        display.picture = StatusPicture::Idle;
    }
    return display;
}

}  // namespace app
