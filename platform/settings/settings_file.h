#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::settings {

/// True when there is a file at `path` (a link is followed), readable or not.
bool SettingsFileExists(const std::string& path);

/// The whole content of the file at `path`, one character per byte; nothing when it cannot be read or is not
/// a regular file.
std::optional<std::string> ReadSettingsFile(const std::string& path);

struct WriteOutcome {
    bool ok = false;
    std::string error;  // what went wrong, for the user, when `ok` is false
};

/// Replaces the file at `path` with `contents` so that a crash at any moment leaves either the old file or
/// the new one whole: the bytes go to a temporary file beside it, reach the disk, and that file is renamed
/// over the old one. On failure the old file is untouched and no temporary file is left behind. The new file
/// keeps the access rights and the owner of the file it replaces (failing when the owner cannot be given
/// back; the group is kept where the writer may); where there was none, only its owner may read or write it.
WriteOutcome ReplaceSettingsFile(const std::string& path, std::string_view contents);

/// Moves the file at `path` to `keptPath`, bytes and access rights unchanged, replacing a file there in one
/// step. On failure nothing has moved.
WriteOutcome SetSettingsFileAside(const std::string& path, const std::string& keptPath);

}  // namespace platform::settings
