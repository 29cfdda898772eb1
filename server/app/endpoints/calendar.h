#pragma once

#include <string>

#include "server/app/endpoints/endpoint_request.h"

namespace app {

/// "/calendar.cgi": the recorded days of a month, for the page's calendar, and the recorded days either side
/// of a day, for its previous and next day buttons. Fields "year" and "month" (the viewer's day when absent),
/// and "day" for the neighbours:
/// {"year":2003,"month":5,"days":[12,14],"previous":"2003-05-12","next":null}
/// "previous" and "next" are the nearest recorded days before and after year-month-day (null when there is
/// none, or when the request names no day). Nothing of the viewer changes.
std::string Calendar(EndpointRequest& request);

}  // namespace app
