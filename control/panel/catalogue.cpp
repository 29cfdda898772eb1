#include "control/panel/catalogue.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "control/panel/key_sort.h"
#include "control/panel/still_name.h"

namespace replaypane {

Catalogue::Catalogue() : bucketLast_(kBucketCount, kNoFrame), bucketFilled_((kBucketCount + 63) / 64, 0) {
    // The ring: 30 never-filled entries linked oldest (0) to newest (29).
    for (FrameRef ref = 0; ref < kRingSize; ++ref) {
        pool_.Allocate();
        FrameEntry& entry = pool_[ref];
        std::memset(&entry, 0, sizeof entry);
        entry.prev = ref - 1;
        entry.next = ref + 1 < kRingSize ? ref + 1 : kNoFrame;
        entry.year = 1970;
        entry.month = 1;
        entry.day = 1;
    }
    ringOldest_ = 0;
    ringNewest_ = kRingSize - 1;
}

void Catalogue::SelectDay(int32_t dayNumber) {
    selectedDayNumber_ = dayNumber;
    selectedDay_ = DateFromDayNumber(dayNumber);
}

void Catalogue::Fill(FrameRef ref, const StillRecord& still) {
    FrameEntry& entry = pool_[ref];
    const size_t length = std::min<size_t>(still.name.size(), kMaxStillNameLength);
    std::memcpy(entry.name, still.name.data(), length);
    entry.name[length] = '\0';
    entry.timeKey = still.timeKey;
    entry.minute = static_cast<int16_t>(still.minute);
    entry.year = static_cast<int16_t>(still.year);
    entry.month = static_cast<uint8_t>(still.month);
    entry.day = static_cast<uint8_t>(still.day);
    entry.valid = true;
}

void Catalogue::LinkAfter(FrameRef ref, FrameRef after) {
    FrameEntry& entry = pool_[ref];
    entry.prev = after;
    entry.next = after == kNoFrame ? first_ : pool_[after].next;
    if (entry.prev == kNoFrame)
        first_ = ref;
    else
        pool_[entry.prev].next = ref;
    if (entry.next == kNoFrame)
        last_ = ref;
    else
        pool_[entry.next].prev = ref;
}

// The last entry whose key is not greater than `key`, or kNoFrame. The day list is sorted, so the
// entries of one bucket are contiguous and every entry of a lower bucket has a smaller key.
FrameRef Catalogue::LastAtOrBelow(int64_t key) const {
    const size_t bucket = BucketOf(key);
    if (FrameRef ref = bucketLast_[bucket]; ref != kNoFrame) {
        while (ref != kNoFrame && pool_[ref].OrderKey() > key) ref = pool_[ref].prev;
        return ref;
    }
    // The highest filled bucket below: its last entry.
    for (size_t word = bucket / 64 + 1; word-- > 0;) {
        uint64_t bits = bucketFilled_[word];
        if (word == bucket / 64) bits &= (uint64_t{1} << (bucket % 64)) - 1;
        if (bits != 0) return bucketLast_[word * 64 + 63 - static_cast<size_t>(std::countl_zero(bits))];
    }
    return kNoFrame;
}

void Catalogue::NoteInBucket(FrameRef ref, FrameRef after) {
    const size_t bucket = BucketOf(pool_[ref].OrderKey());
    if (bucketLast_[bucket] == kNoFrame || bucketLast_[bucket] == after) bucketLast_[bucket] = ref;
    bucketFilled_[bucket / 64] |= uint64_t{1} << (bucket % 64);
}

void Catalogue::ClearBuckets() {
    std::fill(bucketLast_.begin(), bucketLast_.end(), kNoFrame);
    std::fill(bucketFilled_.begin(), bucketFilled_.end(), 0);
}

FrameRef Catalogue::Insert(const StillRecord& still) {
    const FrameRef ref = pool_.Allocate();
    Fill(ref, still);
    // In time order the new still goes last without a search. Out of order (file systems that list by
    // hash), linking one by one would chase links all over memory: such stills wait in pending_.
    if (pending_.empty() && (last_ == kNoFrame || pool_[ref].OrderKey() >= pool_[last_].OrderKey())) {
        const FrameRef after = last_;
        LinkAfter(ref, after);
        NoteInBucket(ref, after);
    } else {
        pending_.push_back(ref);
    }
    const FrameRef slot = minutes_[still.minute];
    minutes_.Offer(still.minute, ref, still.timeKey, slot == kNoFrame ? 0 : pool_[slot].timeKey);
    return ref;
}

void Catalogue::LinkPending() {
    // A few late stills are linked one by one; a large batch is cheaper to sort with the whole list.
    if (pending_.size() * 8 < Count()) {
        for (FrameRef ref : pending_) LinkInOrder(ref);
    } else {
        RelinkAllSorted();
    }
    pending_.clear();
    pending_.shrink_to_fit();
}

void Catalogue::LinkInOrder(FrameRef ref) {
    const int64_t key = pool_[ref].OrderKey();
    const FrameRef after = (last_ == kNoFrame || key >= pool_[last_].OrderKey()) ? last_ : LastAtOrBelow(key);
    LinkAfter(ref, after);
    NoteInBucket(ref, after);
}

// Entries are allocated in the order of adding, so a stable sort by key keeps equal keys in that order.
void Catalogue::RelinkAllSorted() {
    std::vector<uint64_t> order;
    order.reserve(Count());
    for (FrameRef ref = kRingSize; ref < static_cast<FrameRef>(pool_.Size()); ++ref) {
        // Keys lie well within 32 bits (a day is 86,400,000 ms); the bias makes them sort unsigned.
        const auto biased = static_cast<uint32_t>(pool_[ref].OrderKey() + (int64_t{1} << 31));
        order.push_back(uint64_t{biased} << 32 | static_cast<uint32_t>(ref));
    }
    StableSortByUpperHalf(order);  // refs went in ascending, so equal keys stay in the order of adding
    ResetLinks();
    FrameRef previous = kNoFrame;
    for (uint64_t item : order) {
        const auto ref = static_cast<FrameRef>(item & 0xffffffffu);
        pool_[ref].prev = previous;
        if (previous == kNoFrame)
            first_ = ref;
        else
            pool_[previous].next = ref;
        // In key order every entry is the last of its bucket so far.
        const size_t bucket = BucketOf(static_cast<int64_t>(item >> 32) - (int64_t{1} << 31));
        bucketLast_[bucket] = ref;
        bucketFilled_[bucket / 64] |= uint64_t{1} << (bucket % 64);
        previous = ref;
    }
    last_ = previous;
    if (previous != kNoFrame) pool_[previous].next = kNoFrame;
}

void Catalogue::ResetLinks() {
    first_ = last_ = kNoFrame;
    ClearBuckets();
}

void Catalogue::Clear() {
    ClearForRescan();
    pool_.ReleaseUnused();
}

void Catalogue::ClearForRescan() {
    pool_.Shrink(kRingSize);
    pending_.clear();
    ResetLinks();
    current_ = kNoFrame;
    minutes_.Clear();
}

void Catalogue::AddToRing(const StillRecord& still) {
    const FrameRef ref = ringOldest_;
    if (ref != ringNewest_) {
        ringOldest_ = pool_[ref].next;
        pool_[ringOldest_].prev = kNoFrame;
        pool_[ringNewest_].next = ref;
        pool_[ref].prev = ringNewest_;
        pool_[ref].next = kNoFrame;
        ringNewest_ = ref;
    }
    Fill(ref, still);
}

void Catalogue::InvalidateRing() {
    for (FrameRef ref = 0; ref < kRingSize; ++ref) pool_[ref].valid = false;
}

std::pair<FrameRef, int32_t> Catalogue::StepBackFromNewest(int32_t maxSteps) const {
    FrameRef ref = ringNewest_;
    int32_t steps = 0;
    while (steps < maxSteps && HoldsStill(pool_[ref].prev)) {
        ref = pool_[ref].prev;
        ++steps;
    }
    return {ref, steps};
}

FrameRef Catalogue::WalkStoppingAtEnds(FrameRef from, int32_t steps) const {
    FrameRef ref = from;
    for (int32_t i = 0; ref != kNoFrame && i < std::abs(steps); ++i) {
        const FrameRef to = steps > 0 ? pool_[ref].next : pool_[ref].prev;
        if (!HoldsStill(to)) break;  // every further step would be skipped as well
        ref = to;
    }
    return ref;
}

FrameRef Catalogue::WalkExactly(FrameRef from, int32_t steps) const {
    FrameRef ref = from;
    for (int32_t i = 0; ref != kNoFrame && i < std::abs(steps); ++i) {
        ref = steps > 0 ? pool_[ref].next : pool_[ref].prev;
        if (!HoldsStill(ref)) return kNoFrame;
    }
    return ref;
}

int Catalogue::GoToMinute(int minute, SearchDirection direction) {
    const int found = minutes_.Find(minute, direction);
    if (found >= 0) current_ = minutes_[found];
    return found;
}

std::string Catalogue::FramePath(FrameRef ref) const {
    std::string path;
    if (ref == kNoFrame) return path;
    const FrameEntry& entry = pool_[ref];
    AppendFramePath(path, entry.year, entry.month, entry.day, entry.Name(), kestleStyle_);
    return path;
}

size_t Catalogue::DayListBytes() const {
    return pool_.AllocatedBytes() + sizeof minutes_ + bucketLast_.capacity() * sizeof(FrameRef) +
           bucketFilled_.capacity() * sizeof(uint64_t) + pending_.capacity() * sizeof(FrameRef);
}

}  // namespace replaypane
