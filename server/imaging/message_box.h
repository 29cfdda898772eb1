#pragma once

#include <string>

// Shows `text` in a message box with only an OK button and waits for it; without a display the text goes
// to standard error instead (see platform::messages::ShowUserMessage).
void ShowMessageBox(const std::string& text);
