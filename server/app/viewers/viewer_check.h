#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/app/viewers/viewers.h"
#include "server/http/request/request_parsing.h"

namespace app {

/// The per-request values of a live viewer, as the viewer check worked them out.
struct ViewerRequest {
    std::int16_t ID = 255;
    std::int32_t Key = 0;
    std::int64_t uniq = 0;  // ten-thousandths
    bool Changed = false;   // uniq differs from the viewer's LastUniq
};

/// The viewer check at the start of the endpoint stage. Only a path ending in ".cgi" names a viewer, by its
/// fields "ID" and "Key" (leading numbers, halves rounded to even; an ID that does not fit 16 bits names
/// none). For a live viewer the slot's idle time starts again at tick count `now` and the request's uniq is
/// read (a fixed-point number, 0 when absent or out of range) and compared with the slot's last one. Nothing
/// for a request that names no live viewer.
std::optional<ViewerRequest> CheckViewer(Viewers& viewers, std::string_view requestPath,
                                         const server::http::QueryFields& fields, std::uint32_t now);

/// True for the paths that name a viewer.
bool IsEndpointPath(std::string_view requestPath);

/// The placeholder picture, relative to the program's folder, for an endpoint request without a live viewer.
std::string_view InvalidViewerPicture(std::string_view requestPath);

}  // namespace app
