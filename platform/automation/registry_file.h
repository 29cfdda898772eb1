#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::automation {

/// The sections of the class registry file: "[name]" headers followed by "key=value" lines, in file order.
/// Blank lines and lines starting with '#' are skipped; a line that is neither is ignored rather than
/// failing the whole file, so that one damaged line cannot hide every registration.
struct RegistrySection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;

    std::optional<std::string> Value(std::string_view key) const;
    void Set(std::string key, std::string value);
};

struct RegistryDocument {
    std::vector<RegistrySection> sections;

    RegistrySection* Find(std::string_view name);
    const RegistrySection* Find(std::string_view name) const;
    void Remove(std::string_view name);
};

RegistryDocument ParseRegistry(std::string_view text);
std::string FormatRegistry(const RegistryDocument& document);

/// Reads the file; a missing file is an empty document, an unreadable one gives nothing.
std::optional<RegistryDocument> ReadRegistryFile(const std::string& path);
/// Writes the file through a temporary file and a rename, creating its folder; false on any failure.
bool WriteRegistryFile(const std::string& path, const RegistryDocument& document);

}  // namespace platform::automation
