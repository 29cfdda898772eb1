#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/app/config/configuration.h"
#include "server/app/config/settings_rules.h"

namespace app {

/// The settings the command line can change, one "--set NAME=VALUE" each.
enum class SettingName {
    Port,
    MaxViewers,
    History,
    FeedFolder,
    Password,
    RequirePassword,
    Viewer,
    Quality,
    AllowHighQuality,
    AllowInfo,
    AllowZoom,
};

/// One "NAME=VALUE": the name known, the value well formed. Numbers stay texts: the settings dialog's rules
/// read them.
struct SettingAssignment {
    SettingName name;
    std::string value;
};

/// The names and their values, one line each, for the help text.
std::string SettingNamesHelp();

/// Reads "NAME=VALUE". Nothing, with the reason in `error`, when the name is unknown, a yes/no or a choice
/// holds anything else, a password is empty, or a text holds a line break (pb.cfg keeps one value a line).
std::optional<SettingAssignment> ReadAssignment(std::string_view text, std::string& error);

/// Reads the password from the first line of standard input, its line feed already taken off: a carriage
/// return before it goes too. Nothing, with the reason in `error`, when that leaves nothing.
std::optional<SettingAssignment> ReadPasswordLine(std::string_view line, std::string& error);

/// The reason why `assignments`, with a password to come from standard input when `passwordFromInput`,
/// cannot be given together (a name twice, two passwords, a password while not requiring one); empty when
/// they can.
std::string ConflictBetween(const std::vector<SettingAssignment>& assignments, bool passwordFromInput);

inline constexpr std::string_view kHighQualityByDefaultMessage =
    "High quality by default needs high quality images allowed (allow-high-quality=yes)";
inline constexpr std::string_view kNoPasswordMessage =
    "A password is required but none is stored: give one with password=... or --password-stdin";

/// Applies `assignments` to `current` as the settings dialog applies its pages: its boxes filled from
/// `current`, the values given put in, then `ApplySettings`, its refusals and messages included. The
/// dialog's "Allow High Quality Images" box selects low quality by default when it is cleared and offers no
/// high-quality default while it is clear; the same holds here, and asking for that default anyway is
/// refused. So is requiring a password when none is stored or given. A password not given keeps its stored
/// form as it is, even one no typed password gives. The feed folder, which the dialog sets beside Apply,
/// is taken once the rest is.
AppliedSettings ApplyAssignments(const Configuration& current, const std::vector<SettingAssignment>& assignments);

/// The settings an operator can read, one "name  value" line each under their "--set" names; a password is
/// shown only as set or not.
std::string SettingsReport(const Configuration& config);

/// The note for a history folder that cannot be listed: taken all the same, as the dialog takes it.
std::string UnreadableFolderNote(std::string_view folder);

/// True when `folder` is a folder whose entries can be listed.
bool FolderReadable(const std::string& folder);

}  // namespace app
