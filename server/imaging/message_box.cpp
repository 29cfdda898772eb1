/*
 * Forwards the text to the platform's user message as an Information message.
 */
#include "server/imaging/message_box.h"

#include "platform/messages/user_message.h"

void ShowMessageBox(const std::string& text) {
  platform::messages::ShowUserMessage(platform::messages::MessageKind::Information, {}, text);
}
