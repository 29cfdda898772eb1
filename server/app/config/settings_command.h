#pragma once

#include <iosfwd>
#include <string>

#include "server/app/config/command_line.h"

namespace app {

/// Exit statuses of a settings command line.
inline constexpr int kSettingsDone = 0;
inline constexpr int kSettingsRefused = 1;   // a rule refused a value, or pb.cfg could not be read or written
inline constexpr int kSettingsUnusable = 2;  // the command line or standard input cannot be used

/// Carries out `line` (its action is `Settings`) on "pb.cfg" in the program folder `appPath`, which ends
/// with a separator: reads the password from `input` when asked, applies the values given to the settings
/// stored (the defaults when there are none) and writes the file, creating the folder when missing; then
/// prints the settings to `out` when asked. Whatever is refused leaves the file as it was, and is told on
/// `errors` in one line.
int RunSettingsCommand(const CommandLine& line, const std::string& appPath, std::istream& input, std::ostream& out,
                       std::ostream& errors);

}  // namespace app
