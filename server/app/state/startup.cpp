/*
 * Start-up helpers: one normalises and saves both folders, then rescans the feed folder; the other
 * clears each slot's request state.
 */
#include "server/app/state/startup.h"

#include "server/app/config/config_storage.h"

namespace app {

void RefreshFeedList(ServerState& state, UserMessages& messages) {
    state.Config.HistoryDir = WithTrailingSeparator(state.Config.HistoryDir);
    state.Config.FeedDir = WithTrailingSeparator(state.Config.FeedDir);
    // Saved after normalising so that the stored folders carry their separators.
    SaveConfiguration(state.AppPath, state.Config, messages);
    state.Feeds = FindFeeds(state.Config.FeedDir);
}

void PrepareViewerSlots(Viewers& viewers) {
    for (int i = 0; i < kServedSlotCount; ++i) {
        ViewerSlot& slot = viewers[static_cast<std::size_t>(i)];
        // Only these three fields are reset; InUse and Key are left as they are.
        slot.ReqDate = 0;
        slot.LastUniq = 0;
        slot.Busy = false;
    }
}

}  // namespace app
