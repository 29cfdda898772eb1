#include "platform/files/file_time.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

namespace platform::files {

std::optional<LocalFileTime> FileLocalTimeAt(int folderFd, const char* name) {
    struct statx info {};
    if (statx(folderFd, name, 0, STATX_BTIME | STATX_MTIME, &info) != 0) return std::nullopt;
    // Many file systems (and older kernels) record no birth time; the mask says which one we got.
    const struct statx_timestamp& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    std::time_t seconds = static_cast<std::time_t>(stamp.tv_sec);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    return LocalFileTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<LocalFileTime> FileLocalTime(const std::string& path) {
    return FileLocalTimeAt(AT_FDCWD, path.c_str());
}

}  // namespace platform::files
