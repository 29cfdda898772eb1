#pragma once

#include <string>

namespace server::http {

// The fixed answer sent when the request handler fails: twelve lines joined by CR LF, none after the last.
const std::string& InternalErrorResponse();

}  // namespace server::http
