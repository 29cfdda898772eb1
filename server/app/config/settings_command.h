#pragma once

#include <iosfwd>
#include <string>

#include "platform/files/folder_lock.h"
#include "server/app/config/command_line.h"

namespace app {

/// Exit statuses of a settings command line.
inline constexpr int kSettingsDone = 0;
inline constexpr int kSettingsRefused = 1;   // a rule refused a value, or pb.cfg could not be read or written
inline constexpr int kSettingsUnusable = 2;  // the command line or standard input cannot be used

inline std::string RunningServerMessage(const std::string& appPath) {
    return "a replayhost is running on " + appPath +
           ": stop it first (it writes its settings to pb.cfg when it ends, over any change made now)";
}

/// The lock a running server holds on its program folder, so that a settings change waits for its end.
inline constexpr platform::files::FolderLock::Kind kServerFolderLock = platform::files::FolderLock::Kind::Shared;

/// Carries out `line` (its action is `Settings`) on "pb.cfg" in the program folder `appPath`, which ends
/// with a separator: reads the password from `input` when asked, applies the values given to the settings
/// stored (the defaults when there are none) and writes the file, creating the folder when missing, unless a
/// server holds its lock on the folder; then prints the settings to `out` when asked. Whatever is refused
/// leaves the file as it was, and is told on `errors` in one line.
int RunSettingsCommand(const CommandLine& line, const std::string& appPath, std::istream& input, std::ostream& out,
                       std::ostream& errors);

}  // namespace app
