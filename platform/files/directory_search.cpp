/*
 * Lists folder entries by wildcard over opendir and readdir. MatchesPattern is the general
 * matcher. DirectorySearch::Open resets any earlier search, precomputes a lower-case suffix when
 * the pattern allows the cheap check, and moves to the first match. From there Next, Name and
 * EntryTime work on the current entry until Close. FindFiles drains one search into a vector.
 */
#include "platform/files/directory_search.h"

namespace platform::files {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetter(char a, char b) {
    return LowerAscii(a) == LowerAscii(b);
}

// `lowerSuffix` is already in lower case.
bool EndsWithIgnoringCase(std::string_view name, std::string_view lowerSuffix) {
    if (name.size() < lowerSuffix.size()) return false;
    const char* tail = name.data() + (name.size() - lowerSuffix.size());
    for (size_t i = 0; i < lowerSuffix.size(); ++i)
        if (LowerAscii(tail[i]) != lowerSuffix[i]) return false;
    return true;
}

// "*.jpg" is the plain suffix ".jpg"; a pattern with any other wildcard has none.
bool IsPlainSuffixPattern(std::string_view pattern) {
    // "*" alone counts too, with an empty suffix that every name ends with; "a*" and "*.j?g" do
    // not count.
    return !pattern.empty() && pattern.front() == '*' && pattern.find_first_of("*?", 1) == std::string_view::npos;
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

// Trace for "ab.jpg" against "*.JPG": the star is recorded, then '.' fails against 'a' and again
// against 'b', each time the star absorbing one more letter. After that ".jpg" matches letter by
// letter and the loop ends with the pattern used up.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy match with one backtrack point: the most recent "*" absorbs one more character on a mismatch.
    size_t n = 0, p = 0;
    size_t starAt = std::string_view::npos, resumeName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && SameLetter(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeName = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left at the end match the empty run, so "abc*" matches "abc". An empty pattern matches
    // only an empty name.
    return p == pattern.size();
}

DirectorySearch::~DirectorySearch() {
    Close();
}

bool DirectorySearch::Open(const std::string& folder, std::string_view pattern, Folders folders) {
    Close();
    dir_ = opendir(folder.empty() ? "." : folder.c_str());
    if (dir_ == nullptr) return false;
    pattern_.assign(pattern);
    plainSuffix_ = IsPlainSuffixPattern(pattern);
    suffix_.clear();
    if (plainSuffix_)
        for (char c : pattern.substr(1)) suffix_ += LowerAscii(c);
    folders_ = folders;
    // Positioning on the first match here is what lets FindFiles read a name before its first
    // Next.
    if (!Next()) {
        Close();
        return false;
    }
    return true;
}

bool DirectorySearch::Next() {
    // entry_ points into the buffer readdir owns, which the next readdir or closedir may reuse, so
    // it is cleared before either.
    entry_ = nullptr;
    if (dir_ == nullptr) return false;
    while (const dirent* entry = readdir(dir_)) {
        if (Matches(*entry)) {
            entry_ = entry;
            return true;
        }
    }
    return false;
}

void DirectorySearch::Close() {
    if (dir_ != nullptr) closedir(dir_);
    dir_ = nullptr;
    entry_ = nullptr;
}

std::optional<LocalFileTime> DirectorySearch::EntryTime() const {
    if (entry_ == nullptr) return std::nullopt;
    // dirfd gives the open folder's descriptor, so the time is read by the entry's bare name.
    return FileLocalTimeAt(dirfd(dir_), entry_->d_name);
}

bool DirectorySearch::Matches(const dirent& entry) const {
    if (IsDotOrDotDot(entry.d_name) || (entry.d_type == DT_DIR && folders_ == Folders::Skip)) return false;
    const std::string_view name(entry.d_name);
    return plainSuffix_ ? EndsWithIgnoringCase(name, suffix_) : MatchesPattern(name, pattern_);
}

std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    DirectorySearch search;
    if (!search.Open(folder, pattern, DirectorySearch::Folders::Include)) return names;
    do names.emplace_back(search.Name());
    while (search.Next());
    return names;
}

}  // namespace platform::files
