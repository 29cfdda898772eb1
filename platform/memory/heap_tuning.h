#pragma once

namespace platform::memory {

/// Tunes the process heap for a server that makes and drops megabyte-sized buffers every request (a
/// decoded frame, the codec's work areas). By default the allocator hands such memory back to the system
/// when it is freed and asks for it again on the next request, which costs a frame about a sixth of its
/// time; keeping a pad of free memory at the heap's top lets each request reuse warm pages instead.
/// Call once at start-up, before the first request.
void KeepFreedMemoryForReuse();

}  // namespace platform::memory
