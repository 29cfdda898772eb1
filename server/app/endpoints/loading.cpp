#include "server/app/endpoints/loading.h"

#include <optional>

#include "server/app/endpoints/frame_output.h"
#include "server/app/fields/day_number.h"
#include "server/app/fields/numeric_value.h"
#include "server/app/pages/responses.h"
#include "server/http/bodies/read_file_bytes.h"

namespace app {

namespace {

/// The please-wait picture as a Static image; nothing at all when it cannot be read.
std::string PleaseWaitOrNothing(const ServerState& state) {
    std::string body;
    if (!server::http::ReadFileBytes(state.AppPath + std::string(kPleaseWaitPicture), body)) return {};
    return StaticImageResponse(body);
}

/// The value of a date field when it is there and holds a number that fits; `fallback` otherwise.
std::int16_t DatePart(const server::http::QueryFields& fields, std::string_view name, std::int16_t fallback) {
    const auto text = FieldText(fields, name);
    if (!text || !HoldsNumber(*text)) return fallback;
    return NumericValue16(*text).value_or(fallback);
}

/// The day number of a calendar date, nothing for a month outside the year or a day the count cannot hold.
std::optional<std::int16_t> RequestedDay(const server::http::QueryFields& fields) {
    const std::int16_t day = DatePart(fields, "day", 1);
    const std::int16_t month = DatePart(fields, "month", 1);
    const std::int16_t year = DatePart(fields, "year", 1970);
    if (month < 1 || month > 12) return std::nullopt;
    return DateToDayNumber(day, month, year);
}

/// The first steps of both load requests: the busy picture, the prologue, both run-off flags cleared.
void BeginLoadRequest(EndpointRequest& request) {
    request.context.showBusyPicture();
    FrameRequestPrologue(request);
    request.slot.AtEnd = false;
    request.slot.AtStart = false;
}

}  // namespace

std::string Reload(EndpointRequest& request) {
    ViewerSlot& slot = request.slot;
    BeginLoadRequest(request);
    slot.ReqDate = slot.CurDate;
    slot.ReqTime = 0;
    if (request.viewer.Changed) slot.LoadState = LoadState::Requested;
    std::string response = PleaseWaitOrNothing(request.context.state);
    slot.LastUniq = request.viewer.uniq;
    return response;
}

std::string DateFrame(EndpointRequest& request) {
    ViewerSlot& slot = request.slot;
    BeginLoadRequest(request);
    const std::int16_t minute = RequestedMinute(request.fields).value_or(0);
    // A date the count cannot hold is a failed step: the viewer keeps the day and minute it asked for last.
    if (const auto day = RequestedDay(request.fields)) {
        slot.ReqTime = minute;
        slot.ReqDate = *day;
    }
    std::string response = PleaseWaitOrNothing(request.context.state);
    if (request.viewer.Changed) slot.LoadState = LoadState::Requested;
    slot.LastUniq = request.viewer.uniq;
    return response;
}

}  // namespace app
