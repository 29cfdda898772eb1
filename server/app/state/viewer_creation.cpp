#include "server/app/state/viewer_creation.h"

#include <algorithm>

#include "platform/random/random.h"

namespace app {

namespace {

// With at most ten live Keys among 2^31-1, a fair source practically never needs a second draw; a source
// that keeps giving unusable draws is broken.
constexpr int kMostKeyDraws = 64;

bool KeyInUse(const Viewers& viewers, std::int32_t key) {
    return std::any_of(viewers.begin(), viewers.end(),
                       [key](const ViewerSlot& slot) { return slot.InUse && slot.Key == key; });
}

std::optional<std::int32_t> DrawUniqueKey(const Viewers& viewers, const ViewerKeySource& drawKey) {
    for (int draw = 0; draw < kMostKeyDraws; ++draw) {
        const auto key = drawKey();
        if (!key) return std::nullopt;
        if (*key >= 1 && !KeyInUse(viewers, *key)) return key;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> SecureViewerKey() {
    std::uint32_t bits = 0;
    if (!platform::random::FillSecureRandom(&bits, sizeof bits)) return std::nullopt;
    return static_cast<std::int32_t>(bits & 0x7FFF'FFFFu);
}

std::optional<NewViewer> CreateViewer(ServerState& state, std::uint32_t now, const ViewerKeySource& drawKey,
                                      const PrepareViewerControl& prepareControl) {
    ++state.SessionsStarted;
    const auto chosen = ChooseViewerSlot(state.ViewerTable, state.Config.MaxConnections);
    if (state.Config.DefaultFeed >= state.Feeds.FeedCount) state.Config.DefaultFeed = 0;
    if (!chosen) return std::nullopt;
    // A viewer is named by its ID and Key alone: without a Key that cannot be guessed it is not opened.
    const auto key = DrawUniqueKey(state.ViewerTable, drawKey);
    if (!key) return std::nullopt;

    const int i = *chosen;
    ViewerSlot& slot = state.ViewerTable[static_cast<std::size_t>(i)];
    slot.InUse = true;
    slot.SlotIndex = static_cast<std::int16_t>(i);
    slot.Key = *key;
    slot.IdleTicks = 0;
    slot.IdleSince = now;
    slot.CurDate = prepareControl(i);
    slot.ReqDate = slot.CurDate;
    slot.ReqTime = 0;
    slot.LoadState = LoadState::Requested;
    slot.FeedIndex = state.Config.DefaultFeed;
    slot.Quality = state.Config.LowQualityByDefault() ? kLowQuality : kHighQuality;
    return NewViewer{i, slot.Key};
}

}  // namespace app
