#pragma once

#include <string>

namespace platform::files {

/// An advisory lock on a folder, held until the object goes. Shared locks stand beside each other; an
/// exclusive one stands alone. The operating system drops the lock when the process ends, however it ends.
class FolderLock {
public:
    enum class Kind { Shared, Exclusive };

    /// Tries to lock `folder` without waiting; `Held` says whether it worked, `Busy` whether another lock
    /// stood in the way (rather than a folder that cannot be opened).
    FolderLock(const std::string& folder, Kind kind);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held_; }
    bool Busy() const { return busy_; }

private:
    int fd_ = -1;
    bool held_ = false;
    bool busy_ = false;
};

}  // namespace platform::files
