/*
 * Adds storage one uninitialised chunk at a time when the pool is full, and Truncate frees whole
 * chunks above the new size.
 */
#include "control/panel/entry_pool.h"

namespace replaypane {

FrameRef EntryPool::Allocate() {
    if (size_ == chunks_.size() * kChunkEntries)
        chunks_.push_back(std::make_unique_for_overwrite<FrameEntry[]>(kChunkEntries));
    return static_cast<FrameRef>(size_++);
}

void EntryPool::Truncate(size_t size) {
    if (size >= size_) return;
    size_ = size;
    ReleaseUnused();
}

}  // namespace replaypane
