#pragma once

#include <optional>
#include <string>

namespace app {

/// Where the program's parts lie, found from the folder of the executable. A build tree keeps everything in
/// one folder, build/bin, which is the program folder. An installed program keeps its binary in PREFIX/bin,
/// the playback control module in PREFIX/lib/replay and the site files, read only, in PREFIX/share/replay;
/// its program folder (pb.cfg and its own copy of the site files) is a writable folder of its own.
struct ProgramFolders {
    std::string appDir;         // AppPath, without a trailing separator
    std::string installedSite;  // the installed site files; empty in a build tree
};

/// What the default program folder of an installed program is read from.
struct StateEnvironment {
    std::string stateDirectory;  // $STATE_DIRECTORY, set by the service manager (a list separated by ':')
    std::string xdgStateHome;    // $XDG_STATE_HOME
    std::string home;            // $HOME
};

/// The program folder is `appDirOption` when given (made absolute). Otherwise, in a build tree, the
/// executable's folder; for an installed program, the first folder of $STATE_DIRECTORY, else
/// $XDG_STATE_HOME/replayhost, else ~/.local/state/replayhost.
ProgramFolders FindProgramFolders(const std::string& executableFolder, const std::optional<std::string>& appDirOption,
                                  const StateEnvironment& environment);

/// An installed program's folder gets, at every start, each site file it lacks; files already there are
/// kept, so a page edited by hand stays edited (delete it to have the installed one again). Nothing happens
/// in a build tree. False, with the reason in `error`, when the folder cannot be filled.
bool FillProgramFolder(const ProgramFolders& folders, std::string& error);

}  // namespace app
