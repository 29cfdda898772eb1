#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

/// The environment variable that sets the frame cache's size in MiB; 0 turns the cache and the look-ahead off.
inline constexpr const char* kFrameCacheVariable = "REPLAYHOST_FRAME_CACHE_MIB";

/// The cache's limit in bytes for the variable's `text`: the default when it is empty, nothing when it is
/// not a whole number of MiB from 0 to 65536.
std::optional<std::size_t> FrameCacheLimit(const std::string& text);

}  // namespace app
