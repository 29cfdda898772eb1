#pragma once

#include <string>
#include <string_view>

namespace app {

/// Replaces the first occurrence of `variable` (exact case) in `text`; true when there was one.
bool ReplaceFirst(std::string& text, std::string_view variable, std::string_view replacement);

/// Replaces every occurrence of `variable` (exact case) in `text`, left to right; the replacement text
/// itself is never searched again.
void ReplaceAll(std::string& text, std::string_view variable, std::string_view replacement);

}  // namespace app
