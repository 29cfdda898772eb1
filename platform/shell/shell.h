#pragma once

#include <string_view>

namespace platform::shell {

/// Asks the desktop to open `target` with its default program: a web address when it starts with a scheme
/// and "://", otherwise a file path. True when the desktop accepted the request. Needs a running
/// QGuiApplication.
bool OpenWithDesktop(std::string_view target);

}  // namespace platform::shell
