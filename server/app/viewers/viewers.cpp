#include "server/app/viewers/viewers.h"

#include <algorithm>

namespace app {

namespace {

template <typename Predicate>
int CountServedSlots(const Viewers& viewers, Predicate predicate) {
    return static_cast<int>(std::count_if(viewers.begin(), viewers.begin() + kServedSlotCount, predicate));
}

}  // namespace

std::optional<int> ChooseViewerSlot(const Viewers& viewers, int maxConnections) {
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

void AgeViewerSlot(ViewerSlot& slot) {
    if (slot.WaitTicks > 0) --slot.WaitTicks;
    if (slot.InUse) ++slot.IdleTicks;
    if (slot.IdleTicks > kMostIdleTicks) slot.InUse = false;
}

int CountInUse(const Viewers& viewers) {
    return CountServedSlots(viewers, [](const ViewerSlot& slot) { return slot.InUse; });
}

int CountBusy(const Viewers& viewers) {
    return CountServedSlots(viewers, [](const ViewerSlot& slot) { return slot.Busy; });
}

}  // namespace app
