#include "server/app/endpoints/frame_output.h"

#include "server/app/pages/responses.h"
#include "server/http/bodies/load_frame_bytes.h"

namespace app {

void FrameRequestPrologue(EndpointRequest& request) {
    ServerState& state = request.context.state;
    state.LastFeed = request.slot.FeedIndex;
    ++state.ImagesServed;
}

std::string FrameBytes(server::http::FrameWorkspace& workspace, const std::string& file, int quality) {
    std::string body;
    RunStep([&] { server::http::LoadFrameBytes(file, body, quality, workspace); });
    return body;
}

std::string FrameOutput(EndpointRequest& request, const std::string& frame) {
    std::string file;
    RunStep([&] { file = request.control.HistoryDir() + frame; });
    if (frame.starts_with(kIconsPrefix)) file = request.context.state.AppPath + frame;
    return FrameResponse(FrameBytes(request.context.frameWorkspace, file, request.slot.Quality));
}

std::string FrameOrNoMore(std::string frame) {
    if (frame.empty()) return std::string(kNoMorePicture);
    return frame;
}

}  // namespace app
