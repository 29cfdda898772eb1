#pragma once

#include <cstdint>
#include <vector>

namespace replaypane {

// Sorts items by their upper 32 bits, keeping items with equal upper halves in their given order: a
// least-significant-digit radix sort over only the bits in which the keys differ (a day's keys span
// about 27 bits), several times faster than a comparison sort on a day of stills.
void StableSortByUpperHalf(std::vector<uint64_t>& items);

}  // namespace replaypane
