/*
 * Shared steps for endpoints that answer with a frame. FrameRequestPrologue records the feed and
 * counts the image. FrameOutput builds the full path and re-encodes it at the viewer's quality
 * through FrameBytes. LookAhead asks the look-ahead to prepare a neighbouring still. Calls into
 * the control and the frame cache run through RunStep.
 */
#include "server/app/endpoints/frame_output.h"

#include "server/app/pages/responses.h"
#include "server/http/bodies/cached_frame_bytes.h"

namespace app {

void FrameRequestPrologue(EndpointRequest& request) {
    ServerState& state = request.context.state;
    state.LastFeed = request.slot.FeedIndex;
    ++state.ImagesServed;
}

std::string FrameBytes(EndpointContext& context, const std::string& file, int quality) {
    std::string body;
    RunStep([&] { server::http::CachedFrameBytes(file, body, quality, context.frameCache, context.frameWorkspace); });
    return body;
}

void LookAhead(EndpointRequest& request, std::int16_t direction) {
    RunStep([&] {
        const std::string frame = request.control.GetOtherFrame(direction);
        // An empty name means there is no frame that way, so the look-ahead is not asked.
        if (frame.empty()) return;
        request.context.lookahead.Prepare(request.control.HistoryDir() + frame, request.slot.Quality);
    });
}

std::string FrameOutput(EndpointRequest& request, const std::string& frame) {
    std::string file;
    RunStep([&] { file = request.control.HistoryDir() + frame; });
    // This check sits outside the step, so a placeholder under "icons/" always takes the
    // application folder instead of the history folder.
    if (frame.starts_with(kIconsPrefix)) file = request.context.state.AppPath + frame;
    return FrameResponse(FrameBytes(request.context, file, request.slot.Quality));
}

std::string FrameOrNoMore(std::string frame) {
    if (frame.empty()) return std::string(kNoMorePicture);
    return frame;
}

}  // namespace app
