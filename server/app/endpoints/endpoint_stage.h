#pragma once

#include <string>

#include "server/app/endpoints/endpoint_context.h"
#include "server/http/request/request_parsing.h"

namespace app {

/// Runs the endpoint named by `requestPath` for the live viewer `viewer`. Returns true (Handled) when an
/// endpoint produced `response`; false when no endpoint claims the path, so the router sends the
/// not-found page. A failing step inside an endpoint is skipped and handling goes on.
bool RunEndpoint(EndpointContext& context, const std::string& requestPath, const server::http::QueryFields& fields,
                 const ViewerRequest& viewer, std::string& response);

}  // namespace app
