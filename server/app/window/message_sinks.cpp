/*
 * Routes the program's user messages to the platform's message display, passing kind, title and
 * text unchanged.
 */
#include "server/app/window/message_sinks.h"

#include "platform/messages/user_message.h"

namespace app {

void PlatformMessages::Show(MessageKind kind, std::string_view title, std::string_view text) {
    platform::messages::ShowUserMessage(kind, title, text);
}

}  // namespace app
