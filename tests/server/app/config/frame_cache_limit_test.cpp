/*
 * Checks that FrameCacheLimit reads a whole number of mebibytes into bytes. Empty text gives the
 * 64 MiB default and 0 through 65536 are accepted, while signed, spaced, suffixed, fractional,
 * larger or overflowing text is refused.
 */
#include "server/app/config/frame_cache_limit.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FrameCacheLimit, ReadsWholeMebibytesAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::size_t> expected;
    } cases[] = {
        {"", std::size_t{64} << 20}, {"0", 0},
        {"1", std::size_t{1} << 20}, {"65536", std::size_t{65536} << 20},
        {"65537", std::nullopt},     {"-1", std::nullopt},
        {"12MB", std::nullopt},      {" 12", std::nullopt},
        {"1.5", std::nullopt},       {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FrameCacheLimit(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace app
