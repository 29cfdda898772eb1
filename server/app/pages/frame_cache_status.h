#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

/// The frame cache's figures as the status page shows them.
struct FrameCacheStatus {
    std::uint64_t Hits = 0;
    std::uint64_t Misses = 0;
    std::size_t BytesHeld = 0;
    std::size_t LimitBytes = 0;
};

/// The filled status page with one more paragraph for the frame cache, just before its closing body tag.
/// Everything the page showed stays as it was; a template without a closing body tag is left exactly so.
std::string WithFrameCacheStatus(std::string page, const FrameCacheStatus& cache);

}  // namespace app
