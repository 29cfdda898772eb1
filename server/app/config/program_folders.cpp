/*
 * Decides the program folder and whether an installed site exists, from the executable's folder,
 * an optional given folder and the state variables. FindProgramFolders is called first.
 * FillProgramFolder then copies into the chosen folder whatever site files it lacks.
 */
#include "server/app/config/program_folders.h"

#include <filesystem>

#include "platform/files/copy_missing.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// A page every site holds: its presence tells an installed site folder from a stray one.
constexpr const char* kSiteMarkerFile = "playback.html";
constexpr const char* kStateFolderName = "replayhost";

// Makes the path absolute and resolves "." and ".." lexically, without looking at links; an error
// from absolute is ignored.
std::string Normal(const fs::path& path) {
    std::error_code ignored;
    return fs::absolute(path, ignored).lexically_normal().string();
}

std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string DefaultStateFolder(const StateEnvironment& environment) {
    // Only the first entry of the ':' list counts: "/var/lib/a:/var/lib/b" gives "/var/lib/a".
    const std::string first = environment.stateDirectory.substr(0, environment.stateDirectory.find(':'));
    if (!first.empty()) return first;
    // A relative or empty $XDG_STATE_HOME is passed over for the home folder.
    if (fs::path(environment.xdgStateHome).is_absolute()) {
        return (fs::path(environment.xdgStateHome) / kStateFolderName).string();
    }
    return (fs::path(environment.home) / ".local" / "state" / kStateFolderName).string();
}

}  // namespace

ProgramFolders FindProgramFolders(const std::string& executableFolder, const std::optional<std::string>& appDirOption,
                                  const StateEnvironment& environment) {
    ProgramFolders folders;
    const fs::path site = fs::path(executableFolder) / REPLAY_SITE_DIR_FROM_BIN;
    std::error_code ignored;
    // The site counts as installed only when its marker page is there; any error reads as a build
    // tree.
    if (fs::is_regular_file(site / kSiteMarkerFile, ignored)) folders.installedSite = Normal(site);

    if (appDirOption) {
        folders.appDir = *appDirOption;
    } else if (folders.installedSite.empty()) {
        folders.appDir = executableFolder;
    } else {
        folders.appDir = DefaultStateFolder(environment);
    }
    folders.appDir = WithoutTrailingSeparator(Normal(folders.appDir));
    return folders;
}

bool FillProgramFolder(const ProgramFolders& folders, std::string& error) {
    if (folders.installedSite.empty()) return true;
    return platform::files::CopyMissingFiles(folders.installedSite, folders.appDir, error);
}

}  // namespace app
