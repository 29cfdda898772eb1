/*
 * Answers the day's per-minute still counts as JSON once the viewer's load finishes or the wait
 * runs out. The control's timeline string, one character per minute, becomes a list of numbers.
 */
#include "server/app/endpoints/timeline_data.h"

#include "server/app/endpoints/recorded_days.h"
#include "server/app/endpoints/waiting.h"
#include "server/app/pages/responses.h"

namespace app {

namespace {

constexpr std::size_t kMinutesInADay = 1440;

/// The control writes a minute's count as the character "0" plus the count.
std::string CountsJson(const std::string& timeline) {
    // A string of any other length gives an empty list, never a partial one.
    if (timeline.size() != kMinutesInADay) return "[]";
    std::string json = "[";
    for (std::size_t minute = 0; minute < kMinutesInADay; ++minute) {
        // The unsigned cast keeps bytes above 127 positive; characters below '0' are written as 0.
        const int count = static_cast<unsigned char>(timeline[minute]) - '0';
        if (minute > 0) json += ',';
        json += std::to_string(count < 0 ? 0 : count);
    }
    return json + "]";
}

}  // namespace

std::string TimelineData(EndpointRequest& request) {
    WaitForLoad(request, kTimelineWaitTicks);
    std::string timeline;
    // dayNumber starts from the slot's CurDate, so the date field still has a value if the
    // control's Date step does not set it.
    std::int16_t dayNumber = request.slot.CurDate;
    RunStep([&] { timeline = request.control.TimeLine(); });
    RunStep([&] { dayNumber = request.control.Date(); });
    return JsonResponse("{\"date\":\"" + IsoDate(DateOfDayNumber(dayNumber)) + "\",\"counts\":" + CountsJson(timeline) +
                        "}");
}

}  // namespace app
