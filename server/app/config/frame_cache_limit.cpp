/*
 * Turns the frame cache variable's text into the cache's byte limit.
 */
#include "server/app/config/frame_cache_limit.h"

#include <charconv>

#include "server/http/bodies/frame_cache.h"

namespace app {

std::optional<std::size_t> FrameCacheLimit(const std::string& text) {
    if (text.empty()) return server::http::kDefaultFrameCacheBytes;
    std::size_t mebibytes = 0;
    const char* end = text.data() + text.size();
    // Leading blanks, signs and trailing characters all fail, because from_chars errs or stops
    // before the end.
    const auto [stop, error] = std::from_chars(text.data(), end, mebibytes);
    if (error != std::errc{} || stop != end || mebibytes > 65536) return std::nullopt;
    // MiB to bytes: 64 gives 64 << 20 = 67108864.
    return mebibytes << 20;
}

}  // namespace app
