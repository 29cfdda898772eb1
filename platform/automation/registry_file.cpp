/*
 * Reads and writes the registry's text form: named sections in file order, each an ordered list of
 * key=value pairs. ParseRegistry and FormatRegistry convert between text and RegistryDocument;
 * ReadRegistryFile and WriteRegistryFile add file input and output. Writing goes to a temporary
 * file that is renamed over the target, so a reader sees either the old file or the new one whole.
 * Lookups are linear scans that keep insertion order.
 */
#include "platform/automation/registry_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::automation {

std::optional<std::string> RegistrySection::Value(std::string_view key) const {
    // The first pair with this key wins; the scan is linear.
    for (const auto& [k, v] : values) {
        if (k == key) return v;
    }
    return std::nullopt;
}

void RegistrySection::Set(std::string key, std::string value) {
    // An existing key keeps its position and only its value changes; a new key is appended at the
    // end.
    for (auto& [k, v] : values) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    values.emplace_back(std::move(key), std::move(value));
}

RegistrySection* RegistryDocument::Find(std::string_view name) {
    const auto found =
        std::find_if(sections.begin(), sections.end(), [&](const RegistrySection& s) { return s.name == name; });
    return found == sections.end() ? nullptr : &*found;
}

const RegistrySection* RegistryDocument::Find(std::string_view name) const {
    // The non-const Find does not modify anything, so casting away const here is only for reuse.
    return const_cast<RegistryDocument*>(this)->Find(name);
}

void RegistryDocument::Remove(std::string_view name) {
    // Removes every section of that name, since parsing can produce duplicates.
    std::erase_if(sections, [&](const RegistrySection& s) { return s.name == name; });
}

RegistryDocument ParseRegistry(std::string_view text) {
    RegistryDocument document;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Dropping a trailing CR makes files with CRLF line ends parse the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            document.sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines without '=' or before the first header are dropped; the key is everything before
        // the first '=', so "a=b=c" gives key "a" and value "b=c", with no trimming.
        if (equals == std::string_view::npos || document.sections.empty()) continue;
        document.sections.back().values.emplace_back(std::string(line.substr(0, equals)),
                                                     std::string(line.substr(equals + 1)));
    }
    return document;
}

std::string FormatRegistry(const RegistryDocument& document) {
    // Parsing skips this '#' line, so a format and parse round trip keeps every section.
    std::string text = "# Classes and type libraries registered for this user.\n";
    for (const RegistrySection& section : document.sections) {
        text += "\n[" + section.name + "]\n";
        for (const auto& [key, value] : section.values) text += key + "=" + value + "\n";
    }
    return text;
}

std::optional<RegistryDocument> ReadRegistryFile(const std::string& path) {
    std::error_code error;
    // A missing file reads as an empty document; only a failure to check its existence gives
    // nothing.
    if (!std::filesystem::exists(path, error))
        return error ? std::nullopt : std::optional<RegistryDocument>(RegistryDocument{});
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // Only a hard read error counts as failure.
    if (file.bad()) return std::nullopt;
    return ParseRegistry(text.str());
}

bool WriteRegistryFile(const std::string& path, const RegistryDocument& document) {
    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    if (error) return false;
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        const std::string text = FormatRegistry(document);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes, so write errors show up in the state tested next.
        file.close();
        if (!file) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // rename replaces an existing target in one step.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // The temporary is removed on failure; the call reuses and overwrites `error`, but the
        // answer is already false.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace platform::automation
