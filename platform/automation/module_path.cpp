/*
 * Finds the file of the loaded object holding an address and makes its path absolute, keeping the
 * raw name if that fails.
 */
#include "platform/automation/module_exports.h"

#include <dlfcn.h>
#include <filesystem>

namespace platform::automation {

std::string ModulePathOf(const void* address) {
    Dl_info info{};
    // dladdr answers 0 for an address outside every loaded object; a missing or empty file name
    // also gives empty.
    if (dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
    std::error_code error;
    const auto path = std::filesystem::weakly_canonical(std::filesystem::absolute(info.dli_fname, error), error);
    return error ? std::string(info.dli_fname) : path.string();
}

}  // namespace platform::automation
