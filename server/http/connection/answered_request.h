#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

namespace server::http {

/// One request as the server object saw it through, for an access log. Valid only during the call that
/// reports it.
struct AnsweredRequest {
    std::string_view peerAddress;                    // the client's IPv4 address, or empty when unknown
    std::chrono::system_clock::time_point received;  // when its header block was complete
    std::string_view request;                        // the header block, without the blank line
    std::string_view response;                       // the whole answer the handler returned
    std::size_t sent = 0;                            // how much of it the client was given before the end
};

}  // namespace server::http
