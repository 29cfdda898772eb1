#pragma once

#include <cstdint>
#include <string>

#include "server/http/bodies/frame_workspace.h"

namespace server::http {

// The body for the still at `path`: a name ending exactly in ".gif" is sent as it is on disk (a
// missing one leaves `buffer` as it was); anything else is decoded as JPEG and encoded again at
// `quality` (65 high, 10 low). Throws IntelJPEGLibraryError when the still cannot be read, is
// truncated or corrupt, or cannot be encoded; `buffer` is then left as it was. The codecs, the pixel
// memory and the encoder's room come from `workspace`.
void LoadFrameBytes(const std::string& path, std::string& buffer, int32_t quality, FrameWorkspace& workspace);

}  // namespace server::http
