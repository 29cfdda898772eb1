#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/frameinfo.cgi": what the page needs to know of the viewer's current frame, as JSON, without moving the
/// cursor or counting a frame:
/// {"frame":true,"date":"2003-05-12","time":"10:00:15","second":36015,"file":"030512100015.jpg",
///  "atEnd":false,"atStart":false,"loading":false,"information":true,"zoom":true}
/// "time", "second" and "file" are null when the viewer is on no frame; "atEnd" and "atStart" say that its
/// last step ran off an end of the day (the page then still shows the frame it had). "information" and
/// "zoom" are the server's settings for the Information and Zoom windows.
std::string FrameInfo(EndpointRequest& request);

}  // namespace app
