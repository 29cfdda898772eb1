#include "server/app/endpoints/stepping.h"

#include "server/app/endpoints/frame_output.h"

namespace app {

namespace {

constexpr std::int16_t kFromStart = 0;
constexpr std::int16_t kFromEnd = 1;

/// The viewer's current frame after `position` has moved the control; both run-off flags cleared.
template <typename Position>
std::string PositionedFrame(EndpointRequest& request, Position position) {
    FrameRequestPrologue(request);
    request.slot.AtEnd = false;
    request.slot.AtStart = false;
    RunStep(position);
    std::string frame;
    RunStep([&] { frame = request.control.GetOtherFrame(0); });
    return FrameOutput(request, FrameOrNoMore(std::move(frame)));
}

/// The frame's answer, the still after it in the direction of travel asked of the look-ahead first: when this
/// frame is not in the cache, the worker makes the next one while this one is made here.
std::string LookAheadAndAnswer(EndpointRequest& request, const std::string& frame, std::int16_t direction) {
    if (!frame.starts_with(kIconsPrefix)) LookAhead(request, direction);
    return FrameOutput(request, frame);
}

}  // namespace

std::string NextFrame(EndpointRequest& request) {
    ViewerSlot& slot = request.slot;
    FrameRequestPrologue(request);
    std::int16_t step = request.viewer.Changed ? 1 : 0;
    if (slot.AtStart && request.viewer.Changed) {
        // Coming back from before the first frame: show the first frame itself.
        RunStep([&] { request.control.SeekFrame(0, kFromStart); });
        step = 0;
    }
    std::string frame;
    RunStep([&] { frame = request.control.GetOtherFrame(step); });
    slot.LastUniq = request.viewer.uniq;
    const bool loading = IsLoading(slot.LoadState);
    if (!loading) {
        if (!frame.empty() && !slot.AtEnd) {
            RunStep([&] { request.control.GotoFrame(step); });
        } else {
            frame = kNoMorePicture;
            slot.AtEnd = true;
        }
    }
    slot.AtStart = false;
    if (loading) frame = kPleaseWaitPicture;
    return LookAheadAndAnswer(request, frame, 1);
}

std::string PrevFrame(EndpointRequest& request) {
    ViewerSlot& slot = request.slot;
    FrameRequestPrologue(request);
    std::int16_t step = request.viewer.Changed ? -1 : 0;
    if (slot.AtEnd && request.viewer.Changed) {
        // Coming back from past the last frame: show the last frame itself.
        RunStep([&] { request.control.SeekFrame(0, kFromEnd); });
        step = 0;
    }
    slot.LastUniq = request.viewer.uniq;
    // While a scan is open the control names no frame, so this answers no-more then.
    std::string frame;
    RunStep([&] { frame = request.control.GetOtherFrame(step); });
    if (!frame.empty() && !slot.AtStart) {
        RunStep([&] { request.control.GotoFrame(step); });
    } else {
        slot.AtStart = true;
        frame = kNoMorePicture;
    }
    slot.AtEnd = false;
    return LookAheadAndAnswer(request, frame, -1);
}

std::string FirstFrame(EndpointRequest& request) {
    return PositionedFrame(request, [&] { request.control.SeekFrame(0, kFromStart); });
}

std::string LastFrame(EndpointRequest& request) {
    return PositionedFrame(request, [&] { request.control.SeekFrame(0, kFromEnd); });
}

std::string SpecFrame(EndpointRequest& request) {
    return PositionedFrame(request, [&] {
        const std::int16_t minute = RequestedMinute(request.fields).value();
        request.control.SetTime(minute);
    });
}

}  // namespace app
