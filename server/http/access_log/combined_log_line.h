#pragma once

#include <string>

#include "platform/clock/clock.h"
#include "server/http/connection/answered_request.h"

namespace server::http {

/// The answered request as one line of the combined log format, without its line break:
///
///     client - - [day/Mon/year:hh:mm:ss +zone] "request line" status bytes "referrer" "user agent"
///
/// `at` is the moment the request was received, in local time. The user field is always "-": a request's
/// only credential is the password, which, like the rest of the Authorization header, never appears. The
/// status comes from the answer's status line and the bytes count the body the client was given, head
/// excluded; either is "-" when there is none. Quotes, backslashes and bytes outside printable ASCII in
/// the quoted fields are escaped ("\"", "\\", "\xhh"), so one request is always one line.
std::string CombinedLogLine(const AnsweredRequest& answered, const platform::clock::LocalTimestamp& at);

}  // namespace server::http
