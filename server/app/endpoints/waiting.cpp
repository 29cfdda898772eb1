#include "server/app/endpoints/waiting.h"

#include "platform/events/pending_events.h"
#include "server/app/endpoints/frame_output.h"
#include "server/app/pages/responses.h"
#include "server/app/timeline/timeline_gif.h"

namespace app {

void WaitForLoad(EndpointRequest& request, std::int16_t limit) {
    ViewerSlot& slot = request.slot;
    slot.WaitTicks = limit;
    // The countdown runs down in every tick, real or extra; a nested wait on the same viewer sets it up
    // again, so this wait also counts its own ticks to stay within its limit.
    for (int ticks = 0; ticks < limit; ++ticks) {
        platform::events::LetPendingEventsRun();
        request.context.runTimerTick();
        if (slot.LoadState == LoadState::Loaded || slot.WaitTicks == 0) return;
    }
}

std::string PostReload(EndpointRequest& request) {
    ViewerSlot& slot = request.slot;
    FrameRequestPrologue(request);
    if (request.viewer.Changed) slot.LastUniq = request.viewer.uniq;
    WaitForLoad(request, kPostReloadWaitTicks);
    slot.AtEnd = false;
    slot.AtStart = false;
    std::string frame;
    RunStep([&] { frame = request.control.GetOtherFrame(0); });
    return FrameOutput(request, FrameOrNoMore(std::move(frame)));
}

std::string Timeline(EndpointRequest& request) {
    WaitForLoad(request, kTimelineWaitTicks);
    // A timeline the control cannot give, or one too short or damaged to draw, gives an empty picture
    // rather than a truncated one or another viewer's.
    std::string gif;
    RunStep([&] { gif = MakeTimelineGif(request.control.TimeLine()); });
    return StaticImageResponse(gif);
}

}  // namespace app
