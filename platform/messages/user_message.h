#pragma once

#include <string_view>

namespace platform::messages {

enum class MessageKind { Information, Critical };

// True when a message box can be shown: a widget application runs on a real display platform.
bool MessageBoxesAvailable();

// Shows `text` to the user and waits for it: a modal message box with an OK button under `title` (the
// application's name when empty). Without a display (no widget application, or Qt's offscreen platform)
// the text goes to standard error instead, as "title: text", or the text alone when the title is empty.
void ShowUserMessage(MessageKind kind, std::string_view title, std::string_view text);

}  // namespace platform::messages
