/*
 * Loads and saves pb.cfg in the program folder, turning its text into a Configuration with
 * ParseConfigFile and back with FormatConfigFile. While pb.cfg cannot be read, LoadConfiguration
 * sets a damaged file aside or reports a missing one, writes the defaults and reads again. It
 * gives up after a fixed number of these recoveries.
 */
#include "server/app/config/config_storage.h"

#include "platform/settings/settings_file.h"
#include "server/app/config/config_file.h"

namespace app {

namespace {

// Recoveries allowed after a failed read: attempts 0 to 5 make six reads, and the sixth failure is
// fatal.
constexpr int kMostRecoveries = 5;

std::string ConfigPath(const std::string& appPath) {
    return appPath + std::string(kConfigFileName);
}

// Gives nothing both when the file cannot be read and when its text does not parse, and the caller
// treats the two alike.
std::optional<Configuration> ReadConfiguration(const std::string& appPath) {
    const auto text = platform::settings::ReadSettingsFile(ConfigPath(appPath));
    if (!text) return std::nullopt;
    return ParseConfigFile(*text);
}

}  // namespace

bool SaveConfiguration(const std::string& appPath, const Configuration& config, UserMessages& messages) {
    const auto outcome = platform::settings::ReplaceSettingsFile(ConfigPath(appPath), FormatConfigFile(config));
    if (!outcome.ok) {
        messages.Show(MessageKind::Critical, kApplicationTitle, "The settings could not be saved: " + outcome.error);
    }
    return outcome.ok;
}

std::optional<Configuration> LoadConfiguration(const std::string& appPath, UserMessages& messages,
                                               const std::function<void()>& openSettings) {
    const std::string path = ConfigPath(appPath);
    for (int attempt = 0;; ++attempt) {
        if (auto config = ReadConfiguration(appPath)) return config;
        if (attempt >= kMostRecoveries) {
            messages.Show(MessageKind::Critical, kFatalTitle, kCannotCreateMessage);
            return std::nullopt;
        }
        if (platform::settings::SettingsFileExists(path)) {
            // The file may hold settings the user wants back, a password among them: the defaults must not
            // overwrite it.
            const std::string keptPath = path + std::string(kDamagedSuffix);
            const auto outcome = platform::settings::SetSettingsFileAside(path, keptPath);
            if (!outcome.ok) {
                messages.Show(MessageKind::Critical, kFatalTitle, CannotKeepDamagedMessage(path, outcome.error));
                return std::nullopt;
            }
            messages.Show(MessageKind::Information, kApplicationTitle, DamagedSettingsMessage(keptPath));
        } else {
            messages.Show(MessageKind::Information, kApplicationTitle,
                          openSettings ? kNoSettingsDialogMessage : kNoSettingsMessage);
        }
        if (openSettings) openSettings();
        // The result is not checked here: a failed save has already been shown, and the next read
        // at the top of the loop finds whether the file is now there.
        SaveConfiguration(appPath, Configuration{}, messages);
    }
}

}  // namespace app
