#pragma once

#include <string>
#include <string_view>

namespace app {

/// Base64 decoding as the credentials check has always done it; it never fails.
/// - Input is taken in groups of four from the start; a short last group of two or three characters is
///   decoded as if padded with "A", but a single leftover character is ignored.
/// - "=" as third or fourth character of a group drops the matching output byte; anywhere else it is an
///   invalid character. Invalid characters count as -1 and so give wrong bytes instead of stopping.
/// - The empty input yields three characters with code 0.
std::string frombase64(std::string_view basein);

}  // namespace app
