/*
 * Takes a non-blocking flock on a folder's descriptor. The lock lasts as long as that descriptor,
 * which the destructor closes.
 */
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform::files {

FolderLock::FolderLock(const std::string& folder, Kind kind) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    held_ = ::flock(fd_, (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
    // errno is read right after the failed flock. A folder that cannot be opened leaves both flags
    // false.
    busy_ = !held_ && errno == EWOULDBLOCK;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::files
