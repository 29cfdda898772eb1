#pragma once

#include <optional>
#include <string>

namespace platform::files {

// A file's time as the local clock reads it.
struct LocalFileTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The file's birth time where the file system records one, else its last modification time, in local
// time. Empty when the file cannot be examined.
std::optional<LocalFileTime> FileLocalTime(const std::string& path);

// The same for `name` inside the folder open as `folderFd` (avoids building a full path per file).
std::optional<LocalFileTime> FileLocalTimeAt(int folderFd, const char* name);

}  // namespace platform::files
