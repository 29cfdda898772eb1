#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "server/app/endpoints/clip_exports.h"
#include "server/app/state/server_state.h"
#include "server/app/viewers/viewer_check.h"
#include "server/app/viewers/viewer_control.h"
#include "server/app/viewers/viewers.h"
#include "server/http/bodies/frame_cache.h"
#include "server/http/bodies/frame_lookahead.h"
#include "server/http/bodies/frame_workspace.h"

namespace app {

/// What the endpoint stage and the catalogue loads work on: the main window's state and controls, the
/// two things only the main window can do, the workspace the event thread re-encodes frames in, and the
/// cache of encoded frames with the look-ahead worker that fills it.
struct EndpointContext {
    ServerState& state;
    ViewerControls& controls;
    /// One complete timer tick (load steps of every slot, ageing, status display), as the 100 ms timer runs it.
    std::function<void()> runTimerTick;
    /// Shows the busy picture in the status display at once.
    std::function<void()> showBusyPicture;
    server::http::FrameWorkspace frameWorkspace{};
    /// The viewers' clip exports; none where a host offers no export.
    ClipExports* clips = nullptr;
    server::http::FrameCache frameCache{};
    server::http::FrameLookahead lookahead{frameCache};  // after the cache: joined before it goes
};

}  // namespace app
