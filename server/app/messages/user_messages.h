#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/messages/user_message.h"

namespace app {

/// Title of the server's own message boxes.
inline constexpr std::string_view kApplicationTitle = "replayhost";

/// Shown when the server cannot listen at start-up; the program runs on without receiving requests.
inline std::string ListenFailedMessage(std::int32_t port) {
    return "Cannot listen for browsers on port " + std::to_string(port) +
           " (the port is taken or not allowed). The server receives no requests until it is restarted.";
}

using MessageKind = platform::messages::MessageKind;

/// Where the server's message-box texts go: a message box on a desktop, standard error when headless.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual void Show(MessageKind kind, std::string_view title, std::string_view text) = 0;
};

}  // namespace app
