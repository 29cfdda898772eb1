/*
 * Fills a buffer from the kernel's getrandom, looping because one call may return fewer bytes than
 * asked or be interrupted. When the kernel lacks the call, it reads /dev/urandom instead.
 */
#include "platform/random/random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace platform::random {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// For kernels without getrandom(2).
bool FillFromDevice(unsigned char* bytes, std::size_t size) {
    std::unique_ptr<std::FILE, FileCloser> device(std::fopen("/dev/urandom", "rb"));
    if (!device) return false;
    return std::fread(bytes, 1, size, device.get()) == size;
}

}  // namespace

bool FillSecureRandom(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = getrandom(bytes + filled, size - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == ENOSYS) {
            // Only the unfilled rest comes from the device; bytes already filled stay.
            return FillFromDevice(bytes + filled, size - filled);
        } else if (got == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::random
