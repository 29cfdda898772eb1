#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/timelinedata.cgi": the day's stills per minute, for the page to draw its own timeline, once the viewer's
/// load has finished (waiting as "/timeline.cgi" does):
/// {"date":"2003-05-12","counts":[0,0,3,...]}, 1440 counts from 00:00 to 23:59; an empty list when the
/// control has no timeline to give.
std::string TimelineData(EndpointRequest& request);

}  // namespace app
