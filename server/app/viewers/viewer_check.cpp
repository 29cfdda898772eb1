/*
 * Reads a viewer's ID and Key from the query fields and checks them against the slot table. For a
 * live viewer it restarts the idle time and compares the request's uniq with the slot's last one.
 */
#include "server/app/viewers/viewer_check.h"

#include "server/app/fields/numeric_value.h"
#include "server/http/request/field_exists.h"

namespace app {

namespace {

using server::http::FieldExists;
using server::http::QueryFields;

// This value is beyond the slot table's eleven entries, so an absent or unreadable ID never names
// a live viewer.
constexpr std::int16_t kNoViewer = 255;

// The value of `name` read by `reading`, or `fallback` when the field is absent or its number does not fit.
template <typename Reading, typename Value>
Value FieldValue(const QueryFields& fields, std::string_view name, Reading reading, Value fallback) {
    // Checking for the field first keeps an absent field apart from one whose number does not fit;
    // both end in `fallback`.
    if (!FieldExists(fields, name)) return fallback;
    return reading(fields.Item(name)).value_or(fallback);
}

}  // namespace

bool IsEndpointPath(std::string_view requestPath) {
    return requestPath.ends_with(".cgi");
}

std::string_view InvalidViewerPicture(std::string_view requestPath) {
    return requestPath == "/timeline.cgi" ? "icons/blanktime.gif" : "icons/invalid.gif";
}

std::optional<ViewerRequest> CheckViewer(Viewers& viewers, std::string_view requestPath, const QueryFields& fields,
                                         std::uint32_t now) {
    if (!IsEndpointPath(requestPath)) return std::nullopt;

    ViewerRequest request;
    request.ID = FieldValue(fields, "ID", NumericValue16, kNoViewer);
    request.Key = FieldValue(fields, "Key", NumericValue32, std::int32_t{0});
    if (!IsLiveViewer(viewers, request.ID, request.Key)) return std::nullopt;

    ViewerSlot& slot = viewers[static_cast<std::size_t>(request.ID)];
    // IdleTicks and IdleSince are reset together so that the timer's next aging pass counts from
    // this request and does not drop the viewer.
    slot.IdleTicks = 0;
    slot.IdleSince = now;
    request.uniq = FieldValue(fields, "uniq", NumericValueFixed4, Fixed4{0});
    // This only compares; LastUniq itself is left unchanged here.
    request.Changed = request.uniq != slot.LastUniq;
    return request;
}

}  // namespace app
