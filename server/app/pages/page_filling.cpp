/*
 * Bridges the server state to the two page fillers. Each function copies the fields its filler
 * needs from ServerState, and for the playback page also from the new viewer, into a plain values
 * struct, then calls the filler and returns its text. Only the status path writes back: it stores
 * the computed rate in the state.
 */
#include "server/app/pages/page_filling.h"

#include "server/app/pages/playback_page.h"
#include "server/app/pages/status_page.h"

namespace app {

std::string FillStatusPageFor(ServerState& state, std::string templateText, std::uint32_t now) {
    StatusPageValues values;
    values.SessionsStarted = state.SessionsStarted;
    values.ImagesServed = state.ImagesServed;
    values.LastFeed = state.LastFeed;
    values.RunningMs = TicksBetween(state.StartTick, now);
    for (std::size_t i = 0; i < values.InUse.size(); ++i) values.InUse[i] = state.ViewerTable[i].InUse;

    StatusPage page = FillStatusPage(std::move(templateText), values);
    // The rate is stored even when the template lacks "$imgpm", because FillStatusPage computes it
    // before any placeholder is replaced.
    state.ImagesPerMinute = page.ImagesPerMinute;
    return std::move(page.Text);
}

std::string FillPlaybackPageFor(const ServerState& state, std::string templateText, const NewViewer& viewer,
                                platform::locale::DateOrder dateOrder) {
    PlaybackPageValues values;
    values.HighQualityAllowed = state.Config.HighQualityAllowed();
    values.LowQualityByDefault = state.Config.LowQualityByDefault();
    values.ID = viewer.ID;
    values.Key = viewer.Key;
    values.DateOrder = dateOrder;
    return FillPlaybackPage(std::move(templateText), values);
}

}  // namespace app
