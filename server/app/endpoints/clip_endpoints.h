#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/exportclip.cgi": starts exporting the viewer's day from second "from" to second "to" (the stills filed
/// in that stretch, in time order) as an MP4 clip. Answers {"started":true,"frames":n}; with no still in
/// the stretch {"started":false,"frames":0}.
std::string ExportClip(EndpointRequest& request);

/// "/clipstatus.cgi": {"state":"none"|"running"|"done"|"failed","framesWritten":n,"totalFrames":m,"error":""}.
std::string ClipStatusJson(EndpointRequest& request);

/// "/clipfile.cgi": the finished clip (video/mp4), or a 404 answer while there is none.
std::string ClipFile(EndpointRequest& request);

}  // namespace app
