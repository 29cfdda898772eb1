/*
 * Answers the frame information endpoint. It reads the control's minute, day and current frame,
 * each in its own step, adds the slot's position and loading flags and the configuration's
 * permissions, and returns them as one JSON object.
 */
#include "server/app/endpoints/frame_facts.h"

#include "server/app/endpoints/recorded_days.h"
#include "server/app/endpoints/still_time.h"
#include "server/app/pages/json_text.h"
#include "server/app/pages/responses.h"

namespace app {

namespace {

const char* Bool(bool value) {
    return value ? "true" : "false";
}

}  // namespace

std::string FrameInfo(EndpointRequest& request) {
    std::int16_t minute = 0;
    // These defaults stand when a step fails: minute 0, the slot's day and no frame.
    std::int16_t dayNumber = request.slot.CurDate;
    std::string frame;
    RunStep([&] { minute = request.control.Time(); });
    RunStep([&] { dayNumber = request.control.Date(); });
    RunStep([&] { frame = request.control.GetOtherFrame(0); });

    std::string json = "{\"frame\":" + std::string(Bool(!frame.empty()));
    json += ",\"date\":\"" + IsoDate(DateOfDayNumber(dayNumber)) + "\"";
    // Without a frame the time fields are null, while the date and the flags are still sent.
    if (frame.empty()) {
        json += ",\"time\":null,\"second\":null,\"file\":null";
    } else {
        // The control's minute is the catalogue's; the name adds its seconds when it agrees on the minute.
        const int named = StillSecondOfDay(frame);
        // For example minute 754 (12:34) with a still named at second 45275 (12:34:35) gives
        // 754*60 + 35 = 45275; a name in another minute adds 0 seconds.
        const int second = minute * 60 + (named / 60 == minute ? named % 60 : 0);
        json += ",\"time\":\"" + ClockText(second) + "\",\"second\":" + std::to_string(second);
        json += ",\"file\":" + JsonString(StillFileName(frame));
    }
    const Configuration& config = request.context.state.Config;
    json += ",\"atEnd\":" + std::string(Bool(request.slot.AtEnd));
    json += ",\"atStart\":" + std::string(Bool(request.slot.AtStart));
    json += ",\"loading\":" + std::string(Bool(IsLoading(request.slot.LoadState)));
    json += ",\"information\":" + std::string(Bool(config.InfoAllowed()));
    json += ",\"zoom\":" + std::string(Bool(config.ZoomAllowed())) + "}";
    return JsonResponse(json);
}

}  // namespace app
