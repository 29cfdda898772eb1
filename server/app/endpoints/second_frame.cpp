#include "server/app/endpoints/second_frame.h"

#include <algorithm>

#include "server/app/endpoints/frame_output.h"
#include "server/app/endpoints/still_time.h"
#include "server/app/fields/numeric_value.h"

namespace app {

namespace {

constexpr int kLastSecond = 24 * 3600 - 1;
/// Stills of one minute that a walk looks at; a recorder writes a few a second at most.
constexpr std::int16_t kMostStepsInAMinute = 6000;

/// Steps forward from the first still of the wanted minute to the first at or after `second`.
std::int16_t StepsToSecond(ViewerControl& control, int second) {
    std::int16_t steps = 0;
    while (steps < kMostStepsInAMinute) {
        const std::string frame = control.GetOtherFrame(steps);
        if (frame.empty()) return std::max<std::int16_t>(0, steps - 1);
        if (StillSecondOfDay(frame) >= second) return steps;
        ++steps;
    }
    return steps;
}

}  // namespace

std::string SecondFrame(EndpointRequest& request) {
    FrameRequestPrologue(request);
    request.slot.AtEnd = false;
    request.slot.AtStart = false;
    int second = 0;
    RunStep([&] {
        const auto text = FieldText(request.fields, "second");
        if (text) second = std::clamp<int>(NumericValue32(*text).value_or(0), 0, kLastSecond);
    });
    RunStep([&] {
        request.control.SetTime(static_cast<std::int16_t>(second / 60));
        const std::int16_t steps = StepsToSecond(request.control, second);
        if (steps > 0) request.control.GotoFrame(steps);
    });
    std::string frame;
    RunStep([&] { frame = request.control.GetOtherFrame(0); });
    return FrameOutput(request, FrameOrNoMore(std::move(frame)));
}

}  // namespace app
