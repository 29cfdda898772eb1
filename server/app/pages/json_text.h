#pragma once

#include <string>
#include <string_view>

namespace app {

/// `text` as a JSON string, quotes included. Text is bytes here, so a byte above 127 is written as the
/// character of that code (\u00XX), the way the pages turn bytes into characters.
std::string JsonString(std::string_view text);

}  // namespace app
