#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/info.cgi": a small page with the current frame's time, date and location, and the frame itself
/// (from "/zoom.cgi") when zooming is allowed.
std::string Info(EndpointRequest& request);

/// "/zoom.cgi": the current frame's still exactly as recorded, or the forbidden page.
std::string Zoom(EndpointRequest& request);

}  // namespace app
