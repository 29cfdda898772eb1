#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// The first two steps of every request that names a frame: the feed shown last and the frame count.
void FrameRequestPrologue(EndpointRequest& request);

/// A Frame response for `frame`: a path relative to the control's history folder, or a placeholder under
/// "icons/" relative to AppPath. Stills are re-encoded at the viewer's Quality; a GIF placeholder is sent
/// as it is, still under the JPEG content type. A still that cannot be read gives an empty body.
std::string FrameOutput(EndpointRequest& request, const std::string& frame);

/// The body for a file through the re-encoding path, from the context's frame cache or made in its
/// workspace: empty when the still cannot be read or decoded.
std::string FrameBytes(EndpointContext& context, const std::string& file, int quality);

/// Has the look-ahead prepare the still `direction` frames from the viewer's current one (the control's
/// cursor stays where it is), at the viewer's quality.
void LookAhead(EndpointRequest& request, std::int16_t direction);

/// `frame`, or the no-more placeholder when it is empty.
std::string FrameOrNoMore(std::string frame);

}  // namespace app
