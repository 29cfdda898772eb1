#include "control/panel/key_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace replaypane {

void StableSortByUpperHalf(std::vector<uint64_t>& items) {
    if (items.size() < 2)
        return;
    auto [lowest, highest] = std::minmax_element(items.begin(), items.end());
    const uint32_t base = static_cast<uint32_t>(*lowest >> 32);
    const uint32_t span = static_cast<uint32_t>(*highest >> 32) - base;
    constexpr int kDigitBits = 11;
    constexpr uint32_t kDigitMask = (1u << kDigitBits) - 1;
    const int bits = std::bit_width(span);

    std::vector<uint64_t> scratch(items.size());
    for (int shift = 0; shift < bits; shift += kDigitBits) {
        std::array<uint32_t, kDigitMask + 1> starts{};
        auto digit = [&](uint64_t item) { return ((static_cast<uint32_t>(item >> 32) - base) >> shift) & kDigitMask; };
        for (uint64_t item : items)
            ++starts[digit(item)];
        uint32_t position = 0;
        for (uint32_t& start : starts)
            position += std::exchange(start, position);
        for (uint64_t item : items)
            scratch[starts[digit(item)]++] = item;
        items.swap(scratch);
    }
}

} // namespace replaypane
