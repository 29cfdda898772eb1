#pragma once

#include <string>

// Shows `text` in a message box with only an OK button and waits for it. Without a display (no
// application object, or Qt's offscreen platform) the text goes to standard error instead.
void ShowMessageBox(const std::string& text);
