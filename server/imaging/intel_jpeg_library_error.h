#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace server::imaging {

// The error the JPEG bridge raises: number 26001, source "replayhost.IntelJPEGLibrary", and a
// description made of a fixed text and the library's status. what() is the description.
class IntelJPEGLibraryError : public std::runtime_error {
public:
    static constexpr int32_t kNumber = 26001;
    static constexpr const char* kSource = "replayhost.IntelJPEGLibrary";

    // `text` is the fixed text including its trailing ": "; the status follows in decimal.
    IntelJPEGLibraryError(const std::string& text, int status)
        : std::runtime_error(text + std::to_string(status)), status_(status) {}

    int32_t number() const { return kNumber; }
    std::string source() const { return kSource; }
    std::string description() const { return what(); }
    int status() const { return status_; }

private:
    int status_;
};

}  // namespace server::imaging
