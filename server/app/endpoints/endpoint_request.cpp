/*
 * Reads query fields for endpoints, telling an absent field apart from one that is present.
 */
#include "server/app/endpoints/endpoint_request.h"

#include "server/app/fields/numeric_value.h"
#include "server/http/request/field_exists.h"

namespace app {

std::optional<std::string> FieldText(const server::http::QueryFields& fields, std::string_view name) {
    // The existence check comes first, so a missing field gives nothing rather than whatever Item
    // returns for an unknown name.
    if (!server::http::FieldExists(fields, name)) return std::nullopt;
    return fields.Item(name);
}

std::optional<std::int16_t> RequestedMinute(const server::http::QueryFields& fields) {
    const auto text = FieldText(fields, "timecode");
    if (!text) return std::int16_t{0};
    return NumericValue16(*text);
}

}  // namespace app
