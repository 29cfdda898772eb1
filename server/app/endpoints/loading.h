#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/reload.cgi": loads the viewer's current day again (only when uniq is new) and answers please-wait.
std::string Reload(EndpointRequest& request);

/// "/dateframe.cgi": asks for the day "day"/"month"/"year" at the minute "timecode" (only when uniq is
/// new) and answers please-wait. A date the day count cannot hold leaves the requested day as it was.
std::string DateFrame(EndpointRequest& request);

}  // namespace app
