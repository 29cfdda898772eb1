#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/app/config/settings_options.h"

namespace app {

/// What the command line asks for: `replayhost [--app-dir DIR] [--headless] [--access-log FILE]`; or a
/// change of the settings in pb.cfg (`--set NAME=VALUE`..., `--password-stdin`) and `--show-settings`,
/// without a start; or only the help or the version.
struct CommandLine {
    enum class Action { Run, Settings, ShowHelp, ShowVersion };

    Action action = Action::Run;
    std::optional<std::string> appDir;  // the default program folder when absent
    bool headless = false;
    std::optional<std::string> accessLog;     // "-" is standard output
    std::vector<SettingAssignment> settings;  // in the order given
    bool passwordStdin = false;               // the password is the line on standard input
    bool showSettings = false;
    std::string error;  // set when the command line cannot be used; then nothing else is meaningful
};

/// Reads the arguments after the program name. Options that take a value accept it as the next argument or
/// after "=". "--help" wins over "--version", and both over the settings; any error wins over all.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// The text of "--help", for standard output.
std::string HelpText();

/// The one line that reports an unusable command line on standard error.
std::string CommandLineErrorLine(const CommandLine& line);

}  // namespace app

namespace app {

/// True when the program must run without windows: asked for, no X11 or Wayland display named in the
/// environment, or Qt already told to use a platform that shows nothing.
bool RunsHeadless(bool requested, std::string_view display, std::string_view waylandDisplay,
                  std::string_view qtPlatform);

}  // namespace app
