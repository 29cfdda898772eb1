#pragma once

#include <cstdint>
#include <string>

#include "platform/locale/locale.h"
#include "server/app/state/server_state.h"
#include "server/app/state/viewer_creation.h"

namespace app {

/// The status page for the server as it stands at tick count `now`; stores the images-per-minute figure
/// in `state` whether or not the template shows it.
std::string FillStatusPageFor(ServerState& state, std::string templateText, std::uint32_t now);

/// The playback page for the viewer just created, with the date inputs in `dateOrder`.
std::string FillPlaybackPageFor(const ServerState& state, std::string templateText, const NewViewer& viewer,
                                platform::locale::DateOrder dateOrder);

}  // namespace app
