#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform::settings {

/// Where `ReadSetting` looks: an ini file, or one root of the registry stand-in.
enum class SettingRoot { IniFile = 0, CurrentUser, LocalMachine };

/// A value read: nothing, a text or a 32-bit number.
using SettingValue = std::variant<std::monostate, std::string, std::int32_t>;

/// Reads one stored value.
///
/// From the registry stand-in (any root but `IniFile`): the file "registry.ini" in the per-user folder
/// ($XDG_CONFIG_HOME/replay/), whose sections are "[ROOT\key path]" (HKEY_CURRENT_USER or
/// HKEY_LOCAL_MACHINE, then `path` with or without its closing backslash) and whose lines are "name=text"
/// or "name=dword:HEX" for a number. Keys and names match regardless of case. Missing: nothing.
///
/// From an ini file (`IniFile`): `path` is "FILE/SECTION", split at its last "/"; the value of key `name`
/// of that section as text, blanks around it and one pair of enclosing quotes removed, at most 1023
/// characters, with every "\n" (backslash, n) turned into CR LF and then every "\\" into one backslash.
/// A missing file, section or key gives the empty text.
SettingValue ReadSetting(SettingRoot root, std::string_view path, std::string_view name);

/// The registry stand-in's file.
std::string RegistryFilePath();

}  // namespace platform::settings
