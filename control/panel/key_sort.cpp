/*
 * Stable-sorts the items in place with a least-significant-digit radix sort. It first finds the
 * bits in which some keys differ, then splits them into equal digits of at most 14 bits. One sweep
 * per pass turns every pass's bucket counts into start positions. The items are then scattered
 * between the vector and a scratch buffer once per pass.
 */
#include "control/panel/key_sort.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>

namespace replaypane {

namespace {

// Wider digits mean fewer passes but larger counting tables; a day's 27 bits of key take two passes.
constexpr int kMaxDigitBits = 14;

uint32_t KeyOf(uint64_t item) {
    return static_cast<uint32_t>(item >> 32);
}

}  // namespace

void StableSortByUpperHalf(std::vector<uint64_t>& items) {
    const size_t count = items.size();
    if (count < 2) return;
    // Only the bits in which some keys differ need sorting on.
    uint32_t differing = 0;
    const uint32_t firstKey = KeyOf(items.front());
    for (uint64_t item : items) differing |= KeyOf(item) ^ firstKey;
    // Every key agrees with the first one above the highest set bit of this OR, so sorting on the
    // low `bits` bits orders the keys fully.
    const int bits = std::bit_width(differing);
    if (bits == 0) return;
    // For example, 27 differing bits give (27 + 13) / 14 = 2 passes, and digits of (27 + 1) / 2 =
    // 14 bits, so each pass has 16384 buckets.
    const int passes = (bits + kMaxDigitBits - 1) / kMaxDigitBits;
    const int digitBits = (bits + passes - 1) / passes;
    const uint32_t digitMask = (1u << digitBits) - 1;
    const size_t buckets = size_t{1} << digitBits;

    // Each bucket's count becomes its first position.
    std::vector<uint32_t> starts(buckets * static_cast<size_t>(passes), 0);
    for (int pass = 0; pass < passes; ++pass) {
        uint32_t* start = starts.data() + static_cast<size_t>(pass) * buckets;
        const int shift = pass * digitBits;
        for (uint64_t item : items) ++start[(KeyOf(item) >> shift) & digitMask];
        uint32_t position = 0;
        // This is an exclusive prefix sum: each count is swapped for the running total before it,
        // so counts 2, 0, 3 become starts 0, 2, 2.
        for (size_t bucket = 0; bucket < buckets; ++bucket) position += std::exchange(start[bucket], position);
    }

    const auto scratch = std::make_unique_for_overwrite<uint64_t[]>(count);
    uint64_t* from = items.data();
    uint64_t* to = scratch.get();
    for (int pass = 0; pass < passes; ++pass) {
        uint32_t* start = starts.data() + static_cast<size_t>(pass) * buckets;
        const int shift = pass * digitBits;
        for (size_t i = 0; i < count; ++i) {
            const uint64_t item = from[i];
            // Items are read in their current order and each goes to its bucket's next free
            // position, so items with equal digits keep their order in every pass.
            to[start[(KeyOf(item) >> shift) & digitMask]++] = item;
        }
        std::swap(from, to);
    }
    // After an odd number of passes the sorted items sit in scratch and are copied back.
    if (from != items.data()) std::copy(from, from + count, items.data());
}

}  // namespace replaypane
