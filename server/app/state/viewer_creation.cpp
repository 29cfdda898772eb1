#include "server/app/state/viewer_creation.h"

namespace app {

std::optional<NewViewer> CreateViewer(ServerState& state, std::int32_t secondsSinceMidnight,
                                      const PrepareViewerControl& prepareControl) {
    ++state.SessionsStarted;
    const auto chosen = ChooseViewerSlot(state.ViewerTable, state.Config.MaxConnections);
    if (state.Config.DefaultFeed >= state.Feeds.FeedCount) state.Config.DefaultFeed = 0;
    if (!chosen) return std::nullopt;

    const int i = *chosen;
    ViewerSlot& slot = state.ViewerTable[static_cast<std::size_t>(i)];
    slot.InUse = true;
    slot.SlotIndex = static_cast<std::int16_t>(i);
    slot.Key = secondsSinceMidnight;
    slot.IdleTicks = 0;
    slot.CurDate = prepareControl(i);
    slot.ReqDate = slot.CurDate;
    slot.ReqTime = 0;
    slot.LoadState = LoadState::Requested;
    slot.FeedIndex = state.Config.DefaultFeed;
    slot.Quality = state.Config.LowQualityByDefault() ? kLowQuality : kHighQuality;
    return NewViewer{i, slot.Key};
}

}  // namespace app
