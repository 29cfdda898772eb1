#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::shell {

/// Asks the desktop to open `target` with its default program: a web address when it starts with a scheme
/// and "://", otherwise a file path. True when the desktop accepted the request. Needs a running
/// QGuiApplication.
bool OpenWithDesktop(std::string_view target);

/// Receives what would have been handed to the desktop, and answers in its place.
using OpenHandler = std::function<bool(std::string_view target)>;

/// Sends every later `OpenWithDesktop` to `handler` instead of the desktop (a test's record of what the
/// program asked to open); an empty handler gives the desktop back. Event thread only.
void ReplaceDesktopOpen(OpenHandler handler);

/// The folder browser: a folder dialog titled `title`, owned by the active window, starting at `start`
/// (the desktop's default when empty). The chosen folder, or `cancelValue` when the user cancels. Needs
/// a running QApplication.
std::string BrowseForFolder(std::string_view title, std::string_view start, std::string_view cancelValue = {});

}  // namespace platform::shell
