#pragma once

#include <cstdint>
#include <string>

#include "platform/locale/locale.h"
#include "server/app/endpoints/endpoint_context.h"

namespace app {

/// What the router takes from the machine when a request arrives.
struct RequestMoment {
    std::uint32_t tick = 0;               // millisecond tick count (32 bits, wraps)
    platform::locale::LocalDateTime now;  // a new viewer's Key and day
    platform::locale::DateOrder dateOrder = platform::locale::DateOrder::MonthDayYear;  // the user's locale
};

/// The handler of the server object's ProcessRequest: turns one request's header block into the complete
/// response text (empty: nothing is sent). Intake, credentials, the page stage in its order, then the
/// viewer check and the endpoints; a path nobody claims gets the not-found page. A request that cannot be
/// parsed (a query naming one field twice) throws, and the server object answers its internal-error page.
std::string Server_ProcessRequest(EndpointContext& context, const RequestMoment& moment, const std::string& data);

}  // namespace app
