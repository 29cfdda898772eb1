#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "control/panel/day_number.h"
#include "control/panel/entry_pool.h"
#include "control/panel/frame_entry.h"
#include "control/panel/minute_index.h"
#include "control/panel/motion_counts.h"

namespace replaypane {

// The index of one day's stills: the day list in ordering-key order, the minute index, the per-minute
// counts, the recent ring of the last 30 stills added while today was selected, and the current frame.
// It knows nothing of playback or events; the panel drives it.
//
// Day-list entries and ring entries share one pool: the ring owns refs 0..29 for the catalogue's
// lifetime, the day list everything above. So walking the links works alike in both.
class Catalogue {
public:
    static constexpr int kRingSize = 30;

    Catalogue();

    // --- settings read by the next scan -----------------------------------------------------------
    const std::string& HistoryDir() const { return historyDir_; }
    void SetHistoryDir(const std::string& dir) { historyDir_ = dir; }
    bool KestleStyle() const { return kestleStyle_; }
    void SetKestleStyle(bool kestle) { kestleStyle_ = kestle; }
    bool UseFilename() const { return useFilename_; }
    void SetUseFilename(bool use) { useFilename_ = use; }

    // --- selected day and today -------------------------------------------------------------------
    int32_t SelectedDayNumber() const { return selectedDayNumber_; }
    const CivilDay& SelectedDay() const { return selectedDay_; }
    void SelectDay(int32_t dayNumber);
    // Today as taken at the start of the last scan; before the first scan no day is today.
    void SetToday(int32_t dayNumber) {
        today_ = dayNumber;
        haveToday_ = true;
    }
    bool SelectedDayIsToday() const { return haveToday_ && today_ == selectedDayNumber_; }

    // --- the day list -----------------------------------------------------------------------------
    bool IsEmpty() const { return Count() == 0; }
    FrameRef First() const { return Settled().first_; }
    FrameRef Last() const { return Settled().last_; }
    size_t Count() const { return pool_.Size() - kRingSize; }
    const FrameEntry& Entry(FrameRef ref) const { return pool_[ref]; }
    FrameRef Next(FrameRef ref) const { return Settled().pool_[ref].next; }
    FrameRef Prev(FrameRef ref) const { return Settled().pool_[ref].prev; }
    bool IsRingEntry(FrameRef ref) const { return ref >= 0 && ref < kRingSize; }

    // Inserts after the last entry whose key is not greater (equal keys keep the order of adding) and
    // offers the entry to the minute index. Constant time for stills that arrive in time order; stills
    // that arrive out of order are linked in a batch when the list is next read (see Settled).
    FrameRef Insert(const StillRecord& still);
    // Frees every day-list entry; empties the minute index; no current frame. The ring, the counts,
    // the selected day and the settings stay.
    void Clear();
    // The same, but keeps the entries' memory for a scan about to refill the list.
    void ClearForRescan();
    // Frees entry memory that no entry uses (after a scan).
    void ReleaseUnusedMemory() { pool_.ReleaseUnused(); }

    const MinuteIndex& Minutes() const { return minutes_; }
    void ClearMinuteIndex() { minutes_.Clear(); }
    MotionCounts& Counts() { return counts_; }
    const MotionCounts& Counts() const { return counts_; }

    // --- the recent ring --------------------------------------------------------------------------
    FrameRef Newest() const { return ringNewest_; }
    // Recycles the oldest ring entry as the newest, filled with `still`.
    void AddToRing(const StillRecord& still);
    void InvalidateRing();
    // The newest ring entry stepped up to `maxSteps` times towards older valid entries, and the number
    // of steps taken.
    std::pair<FrameRef, int32_t> StepBackFromNewest(int32_t maxSteps) const;

    // --- current frame and walks ------------------------------------------------------------------
    FrameRef Current() const { return current_; }
    void SetCurrent(FrameRef ref) { current_ = ref; }
    bool HoldsStill(FrameRef ref) const { return ref != kNoFrame && pool_[ref].valid; }
    // Steps `steps` times (negative: backwards); a step that would leave the list or land on an entry
    // without a still is skipped, so the walk stops at the ends.
    FrameRef WalkStoppingAtEnds(FrameRef from, int32_t steps) const;
    // The same, but leaving the list or landing on an empty entry gives kNoFrame.
    FrameRef WalkExactly(FrameRef from, int32_t steps) const;
    // Minute lookup: the current frame becomes the first still of the filled minute found; returns the
    // minute, or -1 leaving the current frame alone.
    int GoToMinute(int minute, SearchDirection direction);

    // "<day folder>/<name>" of an entry in the present naming style; empty for kNoFrame.
    std::string FramePath(FrameRef ref) const;

    // Heap and table memory held for the day list (entries, minute index, ordering buckets).
    size_t DayListBytes() const;

private:
    // Links the stills that arrived out of order before anyone walks the list. Logically const: the
    // list it presents does not change, only how it is stored. Catalogues are never defined const.
    const Catalogue& Settled() const {
        if (!pending_.empty()) const_cast<Catalogue*>(this)->LinkPending();
        return *this;
    }
    void LinkPending();
    void LinkInOrder(FrameRef ref);
    void RelinkAllSorted();
    void ResetLinks();
    void Fill(FrameRef ref, const StillRecord& still);
    void LinkAfter(FrameRef ref, FrameRef after);
    static size_t BucketOf(int64_t key) {
        if (key < 0) return 0;
        return static_cast<size_t>(std::min<int64_t>(key / kBucketSpan + 1, kBucketCount - 1));
    }
    FrameRef LastAtOrBelow(int64_t key) const;
    void NoteInBucket(FrameRef ref, FrameRef after);
    void ClearBuckets();

    std::string historyDir_;
    bool kestleStyle_ = false;
    bool useFilename_ = false;
    int32_t selectedDayNumber_ = 1;
    CivilDay selectedDay_;
    int32_t today_ = 0;
    bool haveToday_ = false;

    EntryPool pool_;
    FrameRef first_ = kNoFrame;
    FrameRef last_ = kNoFrame;
    FrameRef current_ = kNoFrame;
    FrameRef ringOldest_ = kNoFrame;
    FrameRef ringNewest_ = kNoFrame;
    MinuteIndex minutes_;
    MotionCounts counts_;

    // Ordering buckets of 1 s of key each (one below the day, one above): the last day-list entry in
    // each bucket, so an out-of-order still walks back at most one bucket rather than the whole list.
    static constexpr int64_t kBucketSpan = 1000;
    static constexpr size_t kBucketCount = kMinutesPerDay * 60000 / kBucketSpan + 2;
    std::vector<FrameRef> bucketLast_;
    std::vector<uint64_t> bucketFilled_;
    // Day-list entries added out of order and not linked yet, in the order of adding.
    std::vector<FrameRef> pending_;
};

}  // namespace replaypane
