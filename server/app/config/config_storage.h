#pragma once

#include <functional>
#include <optional>
#include <string>

#include "server/app/config/configuration.h"
#include "server/app/messages/user_messages.h"

namespace app {

inline constexpr std::string_view kConfigFileName = "pb.cfg";
inline constexpr std::string_view kDamagedSuffix = ".damaged";
inline constexpr std::string_view kNoSettingsDialogMessage =
    "There is no settings file stored for this playback server. The settings dialog will now open to allow you "
    "to set some defaults.";
inline constexpr std::string_view kNoSettingsMessage =
    "There is no settings file stored for this playback server. The default settings are used; they can be "
    "changed in pb.cfg in the program's folder.";
inline std::string DamagedSettingsMessage(const std::string& keptPath) {
    return "The settings file of this playback server cannot be read. It has been kept as " + keptPath +
           ". The default settings are used, which ask no password; they can be changed in pb.cfg in the "
           "program's folder.";
}
inline std::string CannotKeepDamagedMessage(const std::string& path, const std::string& reason) {
    return "The settings file " + path + " cannot be read, and it could not be kept aside (" + reason +
           "). It is left as it is; mend or remove it and start again.";
}
inline constexpr std::string_view kCannotCreateMessage = "Cannot create a configuration file - Exiting";
inline constexpr std::string_view kFatalTitle = "Vistrel Web Playback Server";

/// Writes "pb.cfg" in `appPath` from `config`, replacing the old file only once the new one is whole.
/// A failure is shown through `messages`; the result says whether the file was written.
bool SaveConfiguration(const std::string& appPath, const Configuration& config, UserMessages& messages);

/// Reads "pb.cfg" from `appPath`. While it cannot be read, the user is told, the defaults are written
/// and reading is tried again; the sixth failure shows the fatal message and gives nothing, and the
/// program must end. A file that is there but cannot be read as settings is first renamed to
/// "pb.cfg.damaged" (replacing an older one); when that fails, it is left alone, the user is told, and
/// nothing is given. When `openSettings` is given (there is a display for the settings dialog), the
/// missing file's message says the dialog opens, and `openSettings` runs after each message, before the
/// defaults are written.
std::optional<Configuration> LoadConfiguration(const std::string& appPath, UserMessages& messages,
                                               const std::function<void()>& openSettings = {});

}  // namespace app
