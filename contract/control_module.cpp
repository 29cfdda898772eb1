/*
 * Picks the control module's path. The copy beside the executable folder wins, and the installed
 * copy under REPLAY_MODULE_DIR_FROM_BIN is used only when it exists and the other does not.
 */
#include "contract/control_module.h"

#include <filesystem>

namespace contract {

namespace {
namespace fs = std::filesystem;
constexpr const char* kControlModuleFile = "libreplaypane.so";
}  // namespace

std::string ControlModulePath(const std::string& executableFolder) {
    const fs::path beside = fs::path(executableFolder) / kControlModuleFile;
    const fs::path installed = fs::path(executableFolder) / REPLAY_MODULE_DIR_FROM_BIN / kControlModuleFile;
    // Filesystem errors are swallowed, so a failed check counts as absent and the beside path is
    // returned.
    std::error_code ignored;
    if (!fs::exists(beside, ignored) && fs::exists(installed, ignored)) {
        return fs::absolute(installed, ignored).lexically_normal().string();
    }
    return beside.string();
}

}  // namespace contract
