#include "platform/memory/heap_tuning.h"

#include <malloc.h>

namespace platform::memory {

namespace {
// Larger than the buffers of one 1080p frame together, small beside the machine's memory; only pages
// actually used count against the process.
constexpr int kTopPadBytes = 16 * 1024 * 1024;
// Setting any of these fixes the allocator's thresholds, so the one for mapping blocks of their own is set
// too: frame-sized buffers then come from the heap, never from a fresh mapping per request.
constexpr int kOwnMappingFromBytes = 64 * 1024 * 1024;
constexpr int kGiveBackAboveBytes = 2 * kTopPadBytes;
}  // namespace

void KeepFreedMemoryForReuse() {
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
  mallopt(M_TOP_PAD, kTopPadBytes);
  mallopt(M_TRIM_THRESHOLD, kGiveBackAboveBytes);
}

}  // namespace platform::memory
