#pragma once

#include <string>

namespace platform::files {

// Copies every file under the folder `from`, sub-folders included, that the folder `to` does not hold yet,
// creating `to` and its sub-folders as needed. Files already in `to` are left as they are, whatever they
// hold. False, with the reason for people in `error`, when `from` cannot be read, a folder cannot be created
// or a file cannot be copied; what was copied before stays.
bool CopyMissingFiles(const std::string& from, const std::string& to, std::string& error);

}  // namespace platform::files
