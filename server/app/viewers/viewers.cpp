/*
 * Searches, validates, ages and counts the slots of the viewer table. Only the first
 * kServedSlotCount slots are ever chosen or counted, while IsLiveViewer accepts any index of the
 * eleven-slot table.
 */
#include "server/app/viewers/viewers.h"

#include <algorithm>

namespace app {

namespace {

template <typename Predicate>
int CountServedSlots(const Viewers& viewers, Predicate predicate) {
    // Counts only the served range, so the extra last slot never adds to the totals.
    return static_cast<int>(std::count_if(viewers.begin(), viewers.begin() + kServedSlotCount, predicate));
}

}  // namespace

std::optional<int> ChooseViewerSlot(const Viewers& viewers, int maxConnections) {
    // The search runs downward. For example, with maxConnections 4 and slots 3 and 2 taken it
    // returns 1. A maxConnections of zero or less finds no slot.
    for (int i = std::min(maxConnections, kServedSlotCount) - 1; i >= 0; --i) {
        if (!viewers[static_cast<std::size_t>(i)].InUse) return i;
    }
    return std::nullopt;
}

bool IsLiveViewer(const Viewers& viewers, int id, std::int32_t key) {
    if (id < 0 || id >= kViewerSlotCount) return false;
    const ViewerSlot& slot = viewers[static_cast<std::size_t>(id)];
    return slot.Key == key && slot.InUse;
}

void AgeViewerSlot(ViewerSlot& slot, std::uint32_t now) {
    if (slot.WaitTicks > 0) --slot.WaitTicks;
    if (!slot.InUse) return;
    // A request served inside this tick (load steps let events run) may be later than `now`: not idle.
    const auto sinceRequest = static_cast<std::int32_t>(TicksBetween(slot.IdleSince, now));
    const std::uint32_t idle = sinceRequest > 0 ? static_cast<std::uint32_t>(sinceRequest) : 0;
    slot.IdleTicks = static_cast<std::int32_t>(idle / kTickMs);
    // The viewer is dropped only strictly past the limit; at exactly 600,000 ms it stays.
    if (idle > kMostIdleMs) slot.InUse = false;
}

int CountInUse(const Viewers& viewers) {
    return CountServedSlots(viewers, [](const ViewerSlot& slot) { return slot.InUse; });
}

int CountBusy(const Viewers& viewers) {
    return CountServedSlots(viewers, [](const ViewerSlot& slot) { return slot.Busy; });
}

}  // namespace app
