#include "platform/session/runtime_folder.h"

#include <stdlib.h>

#include <filesystem>

namespace platform::session {

namespace {

constexpr const char* kVariable = "XDG_RUNTIME_DIR";

}  // namespace

RuntimeFolder::RuntimeFolder() {
    const char* present = std::getenv(kVariable);
    if (present && *present) return;
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) return;
    // mkdtemp makes a new folder only its owner may enter, which is what the variable promises.
    std::string pattern = (temporary / "replayhost-runtime-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    if (::setenv(kVariable, pattern.c_str(), 1) != 0) {
        std::filesystem::remove(pattern, error);
        return;
    }
    created_ = pattern;
}

RuntimeFolder::~RuntimeFolder() {
    if (created_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(created_, ignored);
    ::unsetenv(kVariable);
}

}  // namespace platform::session
