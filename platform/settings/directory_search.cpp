/*
 * Lists a folder's entries through POSIX opendir and readdir, keeping those whose names match a
 * wildcard pattern. Names are compared letter by letter without regard to case.
 */
#include "platform/settings/directory_search.h"

#include <dirent.h>

#include <cctype>
#include <memory>

namespace platform::settings {

namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy match with one backtrack point: the most recent "*" absorbs one more character on a mismatch.
    std::size_t n = 0, p = 0;
    // starAt is the last "*" seen and resumeName is the name position it has absorbed up to. npos
    // means no star yet, so a mismatch then fails outright.
    std::size_t starAt = std::string_view::npos, resumeName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && SameLetter(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeName = n;
        } else if (starAt != std::string_view::npos) {
            // Backtrack: the star absorbs one more name character and the pattern restarts just
            // after it.
            p = starAt + 1;
            n = ++resumeName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Trailing stars match the empty run. For "a" against "a*", the loop ends with p on the star,
    // which is skipped here, so p reaches the end.
    return p == pattern.size();
}

std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get())) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (MatchesPattern(name, pattern)) names.emplace_back(name);
    }
    return names;
}

}  // namespace platform::settings
