#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/app/config/configuration.h"
#include "server/app/config/feed_list.h"
#include "server/app/viewers/viewers.h"

namespace app {

/// Value of `LastFeed` before any viewer has been shown a frame.
inline constexpr std::int16_t kNoFeedYet = 255;

/// Everything the main window holds for the program's lifetime apart from its widgets, the server object
/// and the playback controls.
struct ServerState {
    std::string AppPath;  // ends with "/"
    Configuration Config;
    FeedList Feeds;
    Viewers ViewerTable;

    std::int16_t LastFeed = kNoFeedYet;
    std::uint32_t SessionsStarted = 0;
    std::uint32_t ImagesServed = 0;
    std::uint32_t ImagesPerMinute = 0;
    std::uint32_t StartTick = 0;
    std::uint32_t LastRequestTick = 0;
    bool RecentActivity = false;
};

/// The last start-up step: counters reset and the uptime base and request time set to `now`.
void FinishStartup(ServerState& state, std::uint32_t now);

enum class StatusPicture { Busy, Coasting, Idle };

/// What the status display shows after a timer tick.
struct StatusDisplay {
    int activeViewers = 0;
    StatusPicture picture = StatusPicture::Idle;
};

/// Advances slot `slot`'s catalogue load by the steps of one tick.
using LoadSteps = std::function<void(int slot)>;

/// The viewers' part of a timer tick at tick count `now`: for each served slot in order, its load steps (when
/// given), then its ageing. Load steps may let pending events run, so requests and ticks can nest inside.
void AdvanceViewers(ServerState& state, std::uint32_t now, const LoadSteps& runLoadSteps);

/// The status display at tick count `now`: busy while any slot loads, coasting within a second of the last
/// request, idle otherwise. Records whether there was recent activity.
StatusDisplay StatusAfterTick(ServerState& state, std::uint32_t now);

}  // namespace app
