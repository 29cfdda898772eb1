#pragma once

#include <optional>
#include <string>

#include "server/app/config/configuration.h"
#include "server/app/messages/user_messages.h"

namespace app {

inline constexpr std::string_view kConfigFileName = "pb.cfg";
inline constexpr std::string_view kNoSettingsMessage =
    "There is no settings file stored for this playback server. The settings dialog will now open to allow "
    "you to set some defaults.";
inline constexpr std::string_view kCannotCreateMessage = "Cannot create a configuration file - Exiting";
inline constexpr std::string_view kFatalTitle = "Vistrel Web Playback Server";

/// Writes "pb.cfg" in `appPath` from `config`, replacing the old file only once the new one is whole.
/// A failure is shown through `messages`; the result says whether the file was written.
bool SaveConfiguration(const std::string& appPath, const Configuration& config, UserMessages& messages);

/// Reads "pb.cfg" from `appPath`. While it cannot be read, the user is told, the defaults are written
/// and reading is tried again; the sixth failure shows the fatal message and gives nothing, and the
/// program must end.
std::optional<Configuration> LoadConfiguration(const std::string& appPath, UserMessages& messages);

}  // namespace app
