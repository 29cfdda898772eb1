#include "platform/settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::settings {

namespace {

WriteOutcome Failure(const std::string& what, int error) {
    return {false, what + ": " + std::strerror(error)};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The status of the regular file at `path`, or nothing when there is none.
std::optional<struct stat> RegularFileStatus(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status;
}

// Gives the new file the old one's owner: an administrator changing a service's settings must not leave it
// a file it cannot read. Only a change of owner that fails is an error; a group the writer does not belong
// to stays the writer's, as before.
bool KeepOwner(int fd, const struct stat& old) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return false;
    if (status.st_uid != old.st_uid) return ::fchown(fd, old.st_uid, old.st_gid) == 0;
    if (status.st_gid != old.st_gid) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    return true;
}

}  // namespace

bool SettingsFileExists(const std::string& path) {
    return RegularFileStatus(path).has_value();
}

std::optional<std::string> ReadSettingsFile(const std::string& path) {
    // A folder opens as a stream but throws on the first read.
    if (!SettingsFileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

WriteOutcome ReplaceSettingsFile(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".tmp";
    // The file holds the password line: a new one is for its owner alone, and a replacement keeps whatever
    // access the owner gave the old one.
    const auto old = RegularFileStatus(path);
    const mode_t mode = old ? old->st_mode & 07777 : 0600;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Failure("cannot create " + temporary, errno);
    const auto abandon = [&](const std::string& what) {
        int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Failure(what, error);
    };

    // Set before any byte is written: neither the umask nor a temporary file left by a crash decides it.
    if (old && !KeepOwner(fd, *old)) return abandon("cannot give " + temporary + " the owner of " + path);
    if (::fchmod(fd, mode) != 0) return abandon("cannot set the access rights of " + temporary);
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) return abandon("cannot write " + temporary);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot write " + temporary, error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot replace " + path, error);
    }
    return {true, {}};
}

WriteOutcome SetSettingsFileAside(const std::string& path, const std::string& keptPath) {
    if (std::rename(path.c_str(), keptPath.c_str()) != 0)
        return Failure("cannot rename " + path + " to " + keptPath, errno);
    return {true, {}};
}

}  // namespace platform::settings
