/*
 * Stores the last opened history folder in replayview.ini, in the folder of the platform's
 * registry file. It reads the value through the platform setting reader and writes it by replacing
 * the whole file. Only one key, in one section, is kept.
 */
#include "replayview/view_settings.h"

#include <filesystem>

#include "platform/settings/setting_reader.h"
#include "platform/settings/settings_file.h"

namespace replayview {

namespace {
constexpr const char* kSection = "Player";
constexpr const char* kHistoryDir = "HistoryDir";
}  // namespace

std::string SettingsFilePath() {
    return (std::filesystem::path(platform::settings::RegistryFilePath()).parent_path() / "replayview.ini").string();
}

std::string RememberedHistoryDir() {
    // The setting path is the file path, then "/", then the section; the key is HistoryDir.
    const auto value = platform::settings::ReadSetting(platform::settings::SettingRoot::IniFile,
                                                       SettingsFilePath() + "/" + kSection, kHistoryDir);
    const auto* text = std::get_if<std::string>(&value);
    // A missing value, or one that is not text, reads as empty, meaning no folder is remembered.
    return text ? *text : std::string();
}

bool RememberHistoryDir(const std::string& folder) {
    // The ini reader turns backslash sequences into other characters, so such a name would come back changed.
    if (folder.find_first_of("\\\r\n\"") != std::string::npos || folder.size() > 1023) return false;
    std::error_code ignored;
    // A failure here is ignored, because it then shows in the result of ReplaceSettingsFile.
    std::filesystem::create_directories(std::filesystem::path(SettingsFilePath()).parent_path(), ignored);
    // The value is written in double quotes, which is why a name holding a double quote was
    // refused above.
    const std::string contents = std::string("[") + kSection + "]\n" + kHistoryDir + "=\"" + folder + "\"\n";
    return platform::settings::ReplaceSettingsFile(SettingsFilePath(), contents).ok;
}

}  // namespace replayview
