#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "control/panel/frame_entry.h"

namespace replaypane {

// Frame entries in fixed-size chunks: indices stay valid while the pool grows (no relocation, no
// doubling slack beyond one chunk), and Truncate frees everything above a given size at once.
class EntryPool {
public:
    FrameRef Allocate();
    // Drops every entry from `size` upwards and frees their chunks.
    void Truncate(size_t size);
    // Drops every entry from `size` upwards but keeps the chunks for entries to come.
    void Shrink(size_t size) { size_ = std::min(size, size_); }
    // Frees the chunks no entry uses.
    void ReleaseUnused() { chunks_.resize((size_ + kChunkEntries - 1) / kChunkEntries); }

    FrameEntry& operator[](FrameRef ref) { return chunks_[Chunk(ref)][Slot(ref)]; }
    const FrameEntry& operator[](FrameRef ref) const { return chunks_[Chunk(ref)][Slot(ref)]; }

    size_t Size() const { return size_; }
    size_t AllocatedBytes() const { return chunks_.size() * kChunkEntries * sizeof(FrameEntry); }

private:
    static constexpr size_t kChunkShift = 10;
    static constexpr size_t kChunkEntries = size_t{1} << kChunkShift;
    static size_t Chunk(FrameRef ref) { return static_cast<size_t>(ref) >> kChunkShift; }
    static size_t Slot(FrameRef ref) { return static_cast<size_t>(ref) & (kChunkEntries - 1); }

    std::vector<std::unique_ptr<FrameEntry[]>> chunks_;
    size_t size_ = 0;
};

}  // namespace replaypane
