#pragma once

#include <dirent.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_time.h"

namespace platform::files {

// A search for the files of one folder whose names end in a suffix, visited in the order the file
// system lists them. Like the desktop search it stands in for, a successful Open already stands on the
// first match; Next moves on. Suffixes compare without regard to ASCII case ("*.jpg" also finds
// "A.JPG"). Folders are never matches.
class DirectorySearch {
public:
    DirectorySearch() = default;
    ~DirectorySearch();
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;

    // False when the folder cannot be read or holds no match; the search is then closed.
    bool Open(const std::string& folder, std::string_view suffix);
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
    std::string suffix_;
};

} // namespace platform::files
