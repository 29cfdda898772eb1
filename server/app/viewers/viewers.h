#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace app {

/// The table has one slot more than it ever hands out; the timer looks after the first ten only.
inline constexpr int kViewerSlotCount = 11;
inline constexpr int kServedSlotCount = 10;

/// Time without a valid request after which a viewer is dropped: ten minutes, by the tick count.
inline constexpr std::uint32_t kMostIdleMs = 600'000;
/// The timer's period; a viewer's idle time is shown in these.
inline constexpr std::uint32_t kTickMs = 100;

inline constexpr std::int16_t kHighQuality = 65;
inline constexpr std::int16_t kLowQuality = 10;

/// Where a slot's catalogue load stands. The timer's load steps walk it from Requested to Loaded, one step
/// or more a tick; a slot that never loaded is None.
enum class LoadState : std::int16_t {
    None = 0,
    Requested = 1,  // the day and minute are set; the next tick points the control at them
    Started = 2,    // the control has its day; the scan starts on this tick
    Reading = 3,    // the scan reads stills, a share each tick
    Finishing = 4,  // every still is read; the scan is closed on this tick
    Loaded = 5,     // the control holds the whole day
};

/// True from the request of a load until its end.
inline constexpr bool IsLoading(LoadState state) {
    return state != LoadState::None && state != LoadState::Loaded;
}

/// One browser viewer and the state of its cursor on the recordings.
struct ViewerSlot {
    std::int16_t SlotIndex = 0;   // the viewer's ID
    std::int32_t IdleTicks = 0;   // idle time in 100 ms steps, as of the last timer tick
    std::uint32_t IdleSince = 0;  // tick count of the creation or the last valid request
    std::int16_t CurDate = 0;     // day the viewer's control has selected
    std::int16_t ReqDate = 0;     // day to load at the next catalogue load
    std::int16_t ReqTime = 0;     // minute to position on after that load, -1 for none
    std::int64_t LastUniq = 0;    // "uniq" of the last stepping request, in ten-thousandths
    bool Busy = false;            // a catalogue load has started and not reported its end
    std::int16_t WaitTicks = 0;   // countdown of the waiting endpoints
    bool InUse = false;
    std::int32_t Key = 0;  // drawn at random when the viewer was created, 1 to 2^31-1
    bool AtEnd = false;    // a next-frame request found no later frame
    bool AtStart = false;  // a previous-frame request found no earlier frame
    app::LoadState LoadState = app::LoadState::None;
    std::int16_t FeedIndex = 0;
    std::int16_t Quality = 0;  // kHighQuality or kLowQuality
};

using Viewers = std::array<ViewerSlot, kViewerSlotCount>;

/// The free slot a new viewer gets: the highest free one among the first `maxConnections` (at most ten).
std::optional<int> ChooseViewerSlot(const Viewers& viewers, int maxConnections);

/// True when `id` and `key` name a slot that is handed out.
bool IsLiveViewer(const Viewers& viewers, int id, std::int32_t key);

/// Milliseconds from tick count `then` to tick count `now`, right across the 32-bit wrap of the counter.
inline std::uint32_t TicksBetween(std::uint32_t then, std::uint32_t now) {
    return now - then;
}

/// One timer tick of a slot's own bookkeeping at tick count `now`: the wait countdown runs down, a viewer in
/// use ages by the time since its last valid request, and one idle for more than `kMostIdleMs` is dropped.
/// Extra ticks at the same tick count age no one.
void AgeViewerSlot(ViewerSlot& slot, std::uint32_t now);

int CountInUse(const Viewers& viewers);
int CountBusy(const Viewers& viewers);

}  // namespace app
