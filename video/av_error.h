#pragma once

#include <string>

namespace video {

// FFmpeg's text for one of its negative error codes, e.g. "Permission denied".
std::string AvErrorText(int code);

}  // namespace video
