#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "server/app/server_state.h"
#include "server/app/viewer_control.h"
#include "server/app/viewers.h"

namespace app {

/// The ten playback controls, one per viewer slot.
using ViewerControls = std::array<ViewerControl, 10>;

/// What the endpoint stage and the catalogue loads work on: the main window's state and controls, and the
/// two things only the main window can do.
struct EndpointContext {
    ServerState& state;
    ViewerControls& controls;
    /// One complete timer tick (load steps of every slot, ageing, status display), as the 100 ms timer runs it.
    std::function<void()> runTimerTick;
    /// Shows the busy picture in the status display at once.
    std::function<void()> showBusyPicture;
};

/// The per-request values of a live viewer, as the viewer check worked them out.
struct ViewerRequest {
    std::int16_t ID = 255;
    std::int32_t Key = 0;
    std::int64_t uniq = 0;   // ten-thousandths
    bool Changed = false;    // uniq differs from the viewer's LastUniq
};

}  // namespace app
