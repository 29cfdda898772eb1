#pragma once

#include <cstddef>

namespace platform::random {

// Fills `size` bytes at `buffer` from the operating system's secure random source. False when the source
// cannot give them all; the buffer's contents are then of no use.
bool FillSecureRandom(void* buffer, std::size_t size);

}  // namespace platform::random
