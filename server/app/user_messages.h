#pragma once

#include <string_view>

namespace app {

/// Title of the server's own message boxes.
inline constexpr std::string_view kApplicationTitle = "replayhost";

enum class MessageKind { Information, Critical };

/// Where the server's message-box texts go: a message box on a desktop, standard error when headless.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual void Show(MessageKind kind, std::string_view title, std::string_view text) = 0;
};

}  // namespace app
