#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

/// The recording suite's profile files are fixed 128-byte records, one field per record, numbers
/// little-endian, a text as a 16-bit length and that many bytes. The field wanted here is the profile's
/// working folder, which the file holds from version 2 on. Nothing for an older version; fields beyond the
/// end of the file read as zero or empty.
std::optional<std::string> ProfileWorkingFolder(std::string_view fileBytes);

}  // namespace app
