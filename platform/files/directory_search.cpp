#include "platform/files/directory_search.h"

#include <cstring>

namespace platform::files {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size())
        return false;
    std::string_view tail = name.substr(name.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i)
        if (LowerAscii(tail[i]) != LowerAscii(suffix[i]))
            return false;
    return true;
}

} // namespace

DirectorySearch::~DirectorySearch() { Close(); }

bool DirectorySearch::Open(const std::string& folder, std::string_view suffix) {
    Close();
    dir_ = opendir(folder.c_str());
    if (dir_ == nullptr)
        return false;
    suffix_.assign(suffix);
    if (!Next()) {
        Close();
        return false;
    }
    return true;
}

bool DirectorySearch::Next() {
    entry_ = nullptr;
    if (dir_ == nullptr)
        return false;
    while (const dirent* entry = readdir(dir_)) {
        if (Matches(*entry)) {
            entry_ = entry;
            return true;
        }
    }
    return false;
}

void DirectorySearch::Close() {
    if (dir_ != nullptr)
        closedir(dir_);
    dir_ = nullptr;
    entry_ = nullptr;
}

std::optional<LocalFileTime> DirectorySearch::EntryTime() const {
    if (entry_ == nullptr)
        return std::nullopt;
    return FileLocalTimeAt(dirfd(dir_), entry_->d_name);
}

bool DirectorySearch::Matches(const dirent& entry) const {
    if (entry.d_type == DT_DIR)
        return false;
    return EndsWithIgnoringCase(entry.d_name, suffix_);
}

} // namespace platform::files
