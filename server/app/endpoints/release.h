#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/release.cgi": the page gives its viewer back when it is closed, so the slot is free at once rather than
/// after ten idle minutes. Answers a small JSON document.
std::string Release(EndpointRequest& request);

}  // namespace app
