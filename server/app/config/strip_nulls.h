#pragma once

#include <string>

namespace app {

/// Cuts `OriginalStr` just before its first character with code 0, in place, and returns the result.
/// A text without one is returned unchanged.
std::string StripNulls(std::string& OriginalStr);

}  // namespace app
