#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/setquality.cgi": switches the viewer between high and low quality and answers the current frame at
/// the new quality. The cursor, the run-off flags and LastUniq stay as they are.
std::string SetQuality(EndpointRequest& request);

/// "/newframe.cgi": this server offers no live view of a feed, so the answer is the invalid picture.
std::string NewFrame(EndpointRequest& request);

}  // namespace app
