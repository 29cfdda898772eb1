#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asks for: `replayhost [--app-dir DIR] [--headless]`.
struct CommandLine {
    std::optional<std::string> appDir;  // the program's folder when absent
    bool headless = false;
    std::string error;  // set when the command line cannot be used; then nothing else is meaningful
};

/// Reads the arguments after the program name. "--app-dir DIR" and "--app-dir=DIR" are both accepted.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

inline constexpr std::string_view kUsage = "usage: replayhost [--app-dir DIR] [--headless]";

}  // namespace app

namespace app {

/// True when the program must run without windows: asked for, no X11 or Wayland display named in the
/// environment, or Qt already told to use a platform that shows nothing.
bool RunsHeadless(bool requested, std::string_view display, std::string_view waylandDisplay,
                  std::string_view qtPlatform);

}  // namespace app
