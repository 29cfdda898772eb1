#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::settings {

/// True when `name` matches `pattern`, where "*" stands for any run of characters (the empty one too) and
/// "?" for exactly one. ASCII letters match regardless of case, as the directory search the callers were
/// written against did.
bool MatchesPattern(std::string_view name, std::string_view pattern);

/// The names (without folder) of the entries of `folder` that match `pattern`, in the order the file
/// system returns them; "." and ".." are never listed. A folder that cannot be opened lists nothing.
std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern);

}  // namespace platform::settings
