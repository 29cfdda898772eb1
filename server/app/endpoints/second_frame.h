#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/secondframe.cgi": like "/specframe.cgi" to the second. The field "second" (0 to 86399) names a second of
/// the day; the viewer goes to the first still at or after it, or to the day's last still when none is that
/// late, and gets that frame. A deep link that carries seconds lands on its still this way.
std::string SecondFrame(EndpointRequest& request);

}  // namespace app
