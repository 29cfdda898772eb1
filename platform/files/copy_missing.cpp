/*
 * Fills in missing files from one folder tree into another. It walks the source recursively,
 * copies with skip_existing, and turns any filesystem_error into false plus a message.
 */
#include "platform/files/copy_missing.h"

#include <filesystem>

namespace platform::files {

namespace fs = std::filesystem;

bool CopyMissingFiles(const std::string& from, const std::string& to, std::string& error) {
    try {
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
            // The iterator reports a folder before its contents, so each target sub-folder exists
            // before the files inside it are copied. Entries that are neither folders nor regular
            // files are passed over.
            const fs::path target = fs::path(to) / fs::relative(entry.path(), from);
            if (entry.is_directory()) {
                fs::create_directories(target);
            } else if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), target, fs::copy_options::skip_existing);
            }
        }
    } catch (const fs::filesystem_error& failure) {
        error = failure.what();
        return false;
    }
    return true;
}

}  // namespace platform::files
