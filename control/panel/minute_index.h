#pragma once

#include <array>

#include "control/panel/frame_entry.h"

namespace replaypane {

enum class SearchDirection { Forwards, Backwards };

// Minute of day -> the first still of that minute (smallest time key, first added on a tie).
class MinuteIndex {
public:
    MinuteIndex() { Clear(); }

    void Clear() { slots_.fill(kNoFrame); }
    FrameRef operator[](int minute) const { return slots_[static_cast<size_t>(minute)]; }
    // Offers a new entry for its minute; it takes the slot when it comes before the slot's entry.
    void Offer(int minute, FrameRef ref, int32_t timeKey, int32_t slotTimeKey) {
        FrameRef& slot = slots_[static_cast<size_t>(minute)];
        if (slot == kNoFrame || slotTimeKey > timeKey) slot = ref;
    }

    // The filled minute nearest to `minute` in `direction`; when there is none that way, the search
    // turns and runs the other way (forwards from 1438 down, backwards from 1 up). -1 when the index
    // is empty. `minute` is clamped to the day first.
    int Find(int minute, SearchDirection direction) const;
    // The first filled minute at or after `minute`, or -1.
    int FindAtOrAfter(int minute) const;

private:
    std::array<FrameRef, kMinutesPerDay> slots_;
};

}  // namespace replaypane
