#pragma once

// What the player remembers between runs: the history folder last opened. Kept in an ini file of its
// own beside the per-user registry stand-in, so a test isolates it with $XDG_CONFIG_HOME.

#include <string>

namespace replayview {

std::string SettingsFilePath();
std::string RememberedHistoryDir();
// False when the folder cannot be kept (a name the ini form cannot carry, or the file cannot be written).
bool RememberHistoryDir(const std::string& folder);

}  // namespace replayview
