#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "server/app/endpoints/endpoint_context.h"
#include "server/http/request/request_parsing.h"

namespace app {

/// Everything one endpoint works on: the main window's state, the live viewer's slot and control, and
/// the request's query fields and per-request values.
struct EndpointRequest {
    EndpointContext& context;
    const server::http::QueryFields& fields;
    const ViewerRequest& viewer;
    ViewerSlot& slot;
    ViewerControl& control;
};

/// An endpoint: runs its steps and returns the whole response text (empty: nothing is sent).
using Endpoint = std::string (*)(EndpointRequest& request);

/// Placeholders, relative to AppPath. Frame paths starting with kIconsPrefix name one of them.
inline constexpr std::string_view kIconsPrefix = "icons/";
inline constexpr std::string_view kNoMorePicture = "icons/nomore.gif";
inline constexpr std::string_view kPleaseWaitPicture = "icons/pleasewait.gif";
inline constexpr std::string_view kInvalidPicture = "icons/invalid.gif";

/// Runs one step of an endpoint or a load. A step that fails (a control that refuses a call, a still that
/// cannot be read, a field that does not fit) is skipped and the caller goes on with the next one.
template <typename StepBody>
void RunStep(StepBody&& body) {
    try {
        body();
    } catch (const std::exception&) {}
}

/// The text of a query field, or nothing when the request lacks it.
std::optional<std::string> FieldText(const server::http::QueryFields& fields, std::string_view name);

/// The minute named by the "timecode" field: 0 when the field is absent, nothing when it does not fit.
std::optional<std::int16_t> RequestedMinute(const server::http::QueryFields& fields);

}  // namespace app
