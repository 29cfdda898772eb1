/*
 * Turns an FFmpeg error code into text, or into "error" and the number when av_strerror has no
 * description.
 */
#include "video/av_error.h"

extern "C" {
#include <libavutil/error.h>
}

namespace video {

std::string AvErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) != 0) return "error " + std::to_string(code);
    return text;
}

}  // namespace video
