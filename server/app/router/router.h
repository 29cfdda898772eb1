#pragma once

#include <cstdint>
#include <string>

#include "server/app/endpoints/endpoint_context.h"
#include "server/app/router/request_clock.h"

namespace app {

/// The handler of the server object's ProcessRequest: turns one request's header block into the complete
/// response text (empty: nothing is sent). Intake, credentials, the page stage in its order, then the
/// viewer check and the endpoints; a path nobody claims gets the not-found page. A request that cannot be
/// parsed (a query naming one field twice) throws, and the server object answers its internal-error page.
std::string Server_ProcessRequest(EndpointContext& context, const RequestMoment& moment, const std::string& data);

/// The server object's request handler: each request answered at the moment the clock reads.
class Router {
public:
    Router(EndpointContext& context, const RequestClock& clock) : context_(context), clock_(clock) {}
    std::string ProcessRequest(const std::string& data) { return Server_ProcessRequest(context_, clock_.Now(), data); }

private:
    EndpointContext& context_;
    const RequestClock& clock_;
};

}  // namespace app
