#include "video/part_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace video {

namespace {

std::string ErrnoText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// A name no other export running now (in this process or another) uses: the process id and a counter.
std::string TemporaryName(const std::filesystem::path& destination) {
    static std::atomic<unsigned> counter{0};
    const std::string tag = std::to_string(getpid()) + "-" + std::to_string(counter++);
    return (destination.parent_path() / ("." + destination.filename().string() + "." + tag + ".part")).string();
}

}  // namespace

PartFile::PartFile(std::string destination) : destination_(std::move(destination)) {}

PartFile::~PartFile() {
    Discard();
}

std::string PartFile::Create() {
    if (!path_.empty()) return {};
    const std::filesystem::path destination(destination_);
    if (destination.filename().empty()) return "no file name in " + destination_;
    // A stale name (a crashed export of a process with a recycled id) is passed over, not overwritten.
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = TemporaryName(destination);
        // 0666 before the umask: the finished video gets the same permissions as any new file.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            path_ = name;
            return {};
        }
        if (errno != EEXIST) return "cannot create a file beside " + destination_ + ": " + ErrnoText(errno);
    }
    return "cannot find a free temporary name beside " + destination_;
}

std::string PartFile::Commit() {
    if (path_.empty()) return "nothing was written for " + destination_;
    if (std::rename(path_.c_str(), destination_.c_str()) != 0) {
        const int code = errno;
        Discard();
        return "cannot put the video at " + destination_ + ": " + ErrnoText(code);
    }
    path_.clear();
    return {};
}

void PartFile::Discard() {
    if (path_.empty()) return;
    unlink(path_.c_str());
    path_.clear();
}

}  // namespace video
