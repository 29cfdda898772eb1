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

/// Opens a viewer for a playback page request. Counts the session even when every slot is taken, and
/// then gives nothing (the busy page). Otherwise the highest free slot is handed out with the Key
/// `secondsSinceMidnight`, its control is prepared, and the slot is set to load today's stills at the
/// default feed and quality. The slot's `LastUniq` is kept.
std::optional<NewViewer> CreateViewer(ServerState& state, std::int32_t secondsSinceMidnight,
                                      const PrepareViewerControl& prepareControl);

}  // namespace app
