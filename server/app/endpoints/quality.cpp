/*
 * The quality switch and the live-frame endpoint. SetQuality sets the viewer's Quality and
 * re-encodes the current frame, or the no-more placeholder, at that quality. NewFrame answers the
 * invalid picture as a Static image.
 */
#include "server/app/endpoints/quality.h"

#include "server/app/endpoints/frame_output.h"
#include "server/app/fields/numeric_value.h"
#include "server/app/pages/responses.h"
#include "server/http/bodies/read_file_bytes.h"

namespace app {

std::string SetQuality(EndpointRequest& request) {
    ServerState& state = request.context.state;
    std::int16_t q = 0;
    if (const auto text = FieldText(request.fields, "quality")) {
        // value() throws when the text gives no 16-bit number, so q is not set from it.
        RunStep([&] { q = NumericValue16(*text).value(); });
    }
    std::string frame;
    RunStep([&] { frame = request.control.GetOtherFrame(0); });
    std::string file = state.AppPath + std::string(kNoMorePicture);
    if (!frame.empty()) RunStep([&] { file = request.control.HistoryDir() + frame; });
    // When high quality is not allowed, q becomes 1. Any nonzero q selects low quality; 0, which
    // includes a missing field, selects high.
    if (!state.Config.HighQualityAllowed()) q = 1;
    request.slot.Quality = q != 0 ? kLowQuality : kHighQuality;
    return FrameResponse(FrameBytes(request.context, file, request.slot.Quality));
}

std::string NewFrame(EndpointRequest& request) {
    std::string body;
    server::http::ReadFileBytes(request.context.state.AppPath + std::string(kInvalidPicture), body);
    return StaticImageResponse(body);
}

}  // namespace app
