#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/nextframe.cgi": one frame on when uniq is new, the same frame again when it repeats.
std::string NextFrame(EndpointRequest& request);
/// "/prevframe.cgi": one frame back when uniq is new, the same frame again when it repeats.
std::string PrevFrame(EndpointRequest& request);
/// "/firstframe.cgi" and "/lastframe.cgi": the first or last frame of the day.
std::string FirstFrame(EndpointRequest& request);
std::string LastFrame(EndpointRequest& request);
/// "/specframe.cgi": the first frame at or after the minute "timecode".
std::string SpecFrame(EndpointRequest& request);

}  // namespace app
