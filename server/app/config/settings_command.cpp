/*
 * Runs a settings command line: the values given are checked and written to pb.cfg while no server
 * holds the program folder, and the stored settings can be printed. The password is read from
 * standard input first. Then the folder lock is taken, the stored file read, the assignments
 * applied and the file replaced, and last the report is printed. Each refusal prints one line and
 * returns its exit status before anything is written.
 */
#include "server/app/config/settings_command.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <ostream>

#include "platform/files/folder_lock.h"
#include "platform/settings/settings_file.h"
#include "server/app/config/config_file.h"
#include "server/app/config/config_storage.h"

namespace app {

namespace {

constexpr std::string_view kProgram = "replayhost: ";

// What ReadStored found: the parsed settings, or the defaults when the file is absent or unusable.
struct Stored {
    Configuration config;
    bool exists = false;
    std::string error;  // set when a file is there but gives no settings, or cannot be looked for
};

Stored ReadStored(const std::string& path) {
    Stored stored;
    if (!platform::settings::SettingsFileExists(path)) {
        // A folder that cannot be searched hides a file: the defaults would be shown as if there were none.
        std::error_code error;
        // symlink_status reports not_found for a missing file and none only when the status could
        // not be had, so a plain absence still gives the defaults.
        if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::none) {
            stored.error = "cannot read " + path + ": " + error.message();
        }
        return stored;
    }
    stored.exists = true;
    const auto text = platform::settings::ReadSettingsFile(path);
    if (!text) {
        stored.error = "cannot read " + path;
    } else if (auto config = ParseConfigFile(*text)) {
        stored.config = std::move(*config);
    } else {
        // A start would set it aside; a settings change must not write over what it holds.
        stored.error = path + " cannot be read as settings; it is left as it is";
    }
    return stored;
}

std::string CreateFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories gives no error when the folder is already there.
    return error ? "cannot create the folder " + folder + ": " + error.message() : std::string();
}

}  // namespace

int RunSettingsCommand(const CommandLine& line, const std::string& appPath, std::istream& input, std::ostream& out,
                       std::ostream& errors) {
    std::vector<SettingAssignment> assignments = line.settings;
    // Only the first line of input is read; its password joins the end of the --set values.
    if (line.passwordStdin) {
        std::string typed;
        std::getline(input, typed);
        std::string error;
        auto password = ReadPasswordLine(typed, error);
        if (!password) {
            errors << kProgram << error << std::endl;
            return kSettingsUnusable;
        }
        assignments.push_back(std::move(*password));
    }

    // A running server writes its own settings when it ends, undoing any written now.
    const platform::files::FolderLock lock(appPath, platform::files::FolderLock::Kind::Exclusive);
    // Only showing the settings is still allowed while a server runs; only a change is refused.
    if (!assignments.empty() && lock.Busy()) {
        errors << kProgram << RunningServerMessage(appPath) << std::endl;
        return kSettingsRefused;
    }
    const std::string path = appPath + std::string(kConfigFileName);
    Stored stored = ReadStored(path);
    if (!stored.error.empty()) {
        errors << kProgram << stored.error << std::endl;
        return kSettingsRefused;
    }
    if (!assignments.empty()) {
        AppliedSettings applied = ApplyAssignments(stored.config, assignments);
        if (!applied.Refusal.empty()) {
            errors << kProgram << applied.Refusal << std::endl;
            return kSettingsRefused;
        }
        std::string error = CreateFolder(appPath);
        if (error.empty()) {
            const auto outcome = platform::settings::ReplaceSettingsFile(path, FormatConfigFile(applied.Config));
            error = outcome.error;
        }
        if (!error.empty()) {
            errors << kProgram << "the settings could not be saved: " << error << std::endl;
            return kSettingsRefused;
        }
        // The unreadable-folder note is only a warning: the file is already written and the status
        // stays done.
        const bool historyGiven = std::ranges::any_of(
            assignments, [](const SettingAssignment& assignment) { return assignment.name == SettingName::History; });
        if (historyGiven && !FolderReadable(applied.Config.HistoryDir)) {
            errors << kProgram << UnreadableFolderNote(applied.Config.HistoryDir) << std::endl;
        }
        // The report then shows what was just written, as an existing file.
        stored = {std::move(applied.Config), true, {}};
    }
    if (line.showSettings) {
        out << "pb.cfg              " << path << (stored.exists ? "" : " (not written yet: the defaults)") << "\n"
            << SettingsReport(stored.config) << std::flush;
    }
    return kSettingsDone;
}

}  // namespace app
