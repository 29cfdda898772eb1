#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "server/app/state/server_state.h"

namespace app {

/// The identifier pair written into a new viewer's playback page.
struct NewViewer {
    int ID = 0;
    std::int32_t Key = 0;
};

/// Points the slot's playback control at today's stills of the history folder (history folder, date,
/// first frame, no update on seek, Kestle-style names, in that order) and returns the day number the
/// control then reports as selected.
using PrepareViewerControl = std::function<std::int16_t(int slot)>;

/// Draws one candidate Key; nothing when no secure random number can be had.
using ViewerKeySource = std::function<std::optional<std::int32_t>()>;

/// The operating system's secure random source, 0 to 2^31-1.
std::optional<std::int32_t> SecureViewerKey();

/// Opens a viewer for a playback page request at tick count `now`. Counts the session even when every slot
/// is taken, and then gives nothing (the busy page). Otherwise the highest free slot is handed out with a Key
/// from `drawKey`: draws outside 1 to 2^31-1 or equal to a live viewer's Key are drawn again, and when the
/// source fails (or gives nothing usable after many draws) no viewer is opened either. The slot's control is
/// prepared, its idle time starts at `now`, and it is set to load today's stills at the default feed and
/// quality. The slot's `LastUniq` is kept.
std::optional<NewViewer> CreateViewer(ServerState& state, std::uint32_t now, const ViewerKeySource& drawKey,
                                      const PrepareViewerControl& prepareControl);

}  // namespace app
