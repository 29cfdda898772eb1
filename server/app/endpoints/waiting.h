#pragma once

#include <cstdint>
#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// Ticks a waiting endpoint runs at most before it answers from whatever the control holds.
inline constexpr std::int16_t kPostReloadWaitTicks = 3000;
inline constexpr std::int16_t kTimelineWaitTicks = 1000;

/// Lets events run and runs complete timer ticks until the viewer's day is loaded, at least one tick and at
/// most `limit`. Other requests (other waits included) are served inside.
void WaitForLoad(EndpointRequest& request, std::int16_t limit);

/// "/postreload.cgi": the current frame once the viewer's load has finished.
std::string PostReload(EndpointRequest& request);

/// "/timeline.cgi": the day's motion timeline as a GIF once the viewer's load has finished.
std::string Timeline(EndpointRequest& request);

}  // namespace app
