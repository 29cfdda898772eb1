/*
 * Reads one setting, either from a named ini file or from one per-user registry.ini whose sections
 * are registry-style key paths. Both routes go through IniValue, a line scanner that tracks
 * whether the current section header matches and returns the first matching key. The ini route
 * then strips quotes, caps the length and unescapes. The registry route turns "dword:" values into
 * signed 32-bit numbers.
 */
#include "platform/settings/setting_reader.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/settings/settings_file.h"

namespace platform::settings {

namespace {

// Ini values are cut to one less than this, i.e. 1023 characters.
constexpr std::size_t kIniBufferCharacters = 1024;

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The raw text of key `name` in section `section` of ini-style `text`: "[section]" headers, "key=value"
// lines, ';' and '#' comments. The first match wins, as the desktop's reader did.
std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view name) {
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // Lines end at '\n', and '\r' is trimmed as a blank, so CR LF files read the same; the
        // last line may lack a newline.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            inSection =
                close != std::string_view::npos && SameIgnoringCase(Trimmed(line.substr(1, close - 1)), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos && SameIgnoringCase(Trimmed(line.substr(0, equals)), name))
            return std::string(Trimmed(line.substr(equals + 1)));
    }
    return std::nullopt;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that itself contains `from` is
    // not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string IniSetting(std::string_view path, std::string_view name) {
    const std::size_t split = path.rfind('/');
    // Without a '/' there is no file and section to split, so the result is the empty text.
    if (split == std::string_view::npos) return {};
    const auto file = ReadSettingsFile(std::string(path.substr(0, split)));
    if (!file) return {};
    std::string value = IniValue(*file, path.substr(split + 1), name).value_or("");
    // Quotes are stripped only when both ends carry the same kind: 'a' becomes a, while 'a" stays
    // as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // Unescaping never lengthens the text ("\n" is two characters and CR LF is also two), so the
    // cap still holds afterwards.
    value.resize(std::min(value.size(), kIniBufferCharacters - 1));
    ReplaceAll(value, "\\n", "\r\n");
    ReplaceAll(value, "\\\\", "\\");
    return value;
}

std::string_view RootName(SettingRoot root) {
    return root == SettingRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

SettingValue RegistrySetting(SettingRoot root, std::string_view path, std::string_view name) {
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    const auto file = ReadSettingsFile(RegistryFilePath());
    if (!file) return {};
    const auto value = IniValue(*file, std::string(RootName(root)) + "\\" + std::string(path), name);
    if (!value) return {};
    constexpr std::string_view kNumberPrefix = "dword:";
    // Any value without the prefix is returned as text.
    if (!value->starts_with(kNumberPrefix)) return *value;
    const std::string digits = value->substr(kNumberPrefix.size());
    char* end = nullptr;
    // Read as hexadecimal: dword:FFFFFFFF gives 4294967295, which the casts below turn into -1.
    const unsigned long number = std::strtoul(digits.c_str(), &end, 16);
    // Empty digits, trailing non-hex characters or a value wider than 32 bits give nothing rather
    // than a partial number.
    if (digits.empty() || *end != '\0' || number > 0xFFFFFFFFul) return {};
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

}  // namespace

std::string RegistryFilePath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome) return std::string(configHome) + "/replay/registry.ini";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.config/replay/registry.ini";
}

SettingValue ReadSetting(SettingRoot root, std::string_view path, std::string_view name) {
    if (root == SettingRoot::IniFile) return IniSetting(path, name);
    return RegistrySetting(root, path, name);
}

}  // namespace platform::settings
