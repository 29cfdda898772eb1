#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

/// Show state the buttons pass: a normal window.
inline constexpr std::int32_t kShowNormal = 1;

/// Asks the desktop to open `target` (a web address or a document) with its default program. `show` is
/// the window show state of the request; the desktop here has no use for it. True when the desktop took
/// the request; a missing browser or document gives false.
bool ShellOpen(std::string_view target, std::int32_t show);

/// The address of this server on the machine's loopback interface, "http://localhost:PORT".
std::string LoopbackAddress(std::int32_t port);

/// The help page beside the program.
std::string HelpPagePath(std::string_view appPath);

}  // namespace app
