#pragma once

#include <dirent.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_time.h"

namespace platform::files {

// True when `name` matches `pattern`, where "*" stands for any run of characters (the empty one too) and
// "?" for exactly one. ASCII letters match regardless of case, as the desktop search this stands in for did.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// A search for the entries of one folder whose names match a wildcard pattern (see MatchesPattern),
// visited in the order the file system lists them. Like the desktop search it stands in for, a successful
// Open already stands on the first match; Next moves on. "." and ".." are never matches; other folders are
// matches only when asked for. A pattern of the form "*<suffix>" is checked as a plain suffix, which keeps
// a scan of a large folder cheap.
class DirectorySearch {
public:
    enum class Folders { Skip, Include };

    DirectorySearch() = default;
    ~DirectorySearch();
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;

    // False when the folder cannot be read or holds no match; the search is then closed.
    bool Open(const std::string& folder, std::string_view pattern, Folders folders = Folders::Skip);
    // False at the end of the listing; the search stays open but stands on nothing.
    bool Next();
    void Close();

    bool IsOpen() const { return dir_ != nullptr; }
    // True while the search stands on a match.
    bool HasEntry() const { return entry_ != nullptr; }
    // The current match's name; valid until the next call that moves the search.
    std::string_view Name() const { return entry_ ? std::string_view(entry_->d_name) : std::string_view(); }
    // The current match's time (see FileLocalTime).
    std::optional<LocalFileTime> EntryTime() const;

private:
    bool Matches(const dirent& entry) const;

    DIR* dir_ = nullptr;
    const dirent* entry_ = nullptr;
    std::string pattern_;
    bool plainSuffix_ = false;  // the pattern is "*" and a suffix without wildcards
    std::string suffix_;        // that suffix, in lower case
    Folders folders_ = Folders::Skip;
};

// The names (without folder) of the entries of `folder`, sub-folders included, that match `pattern`, in
// the order the file system returns them. A folder that cannot be opened lists nothing; an empty folder
// name is the current folder.
std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern);

}  // namespace platform::files
