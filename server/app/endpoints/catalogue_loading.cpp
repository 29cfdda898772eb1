#include "server/app/endpoints/catalogue_loading.h"

#include "platform/events/pending_events.h"
#include "server/app/endpoints/endpoint_request.h"

namespace app {

namespace {

/// Stills a slot's scan reads at most in one tick, so that a tick stays short.
constexpr int kMostPassesPerTick = 250;

/// Requested: the requested day and minute go to the control, then events run so the busy picture shows.
void BeginLoad(EndpointContext& context, ViewerSlot& slot, ViewerControl& control) {
    slot.Busy = true;
    slot.LoadState = LoadState::Started;
    context.showBusyPicture();
    // The control is pointed at the requested day before events run: a request or tick nested in that
    // yield (a waiting endpoint runs ticks itself) then scans the requested day, never the old one.
    if (slot.ReqDate != -1) {
        RunStep([&] { control.SetDate(slot.ReqDate); });
        slot.CurDate = slot.ReqDate;
        RunStep([&] { control.SetTime(slot.ReqTime); });
    } else {
        RunStep([&] { control.SetHistoryDir(context.state.Config.HistoryDir + "/"); });
        RunStep([&] { control.SetDate(slot.CurDate); });
        RunStep([&] { slot.CurDate = control.Date(); });
    }
    platform::events::LetPendingEventsRun();
}

/// Reading: reads stills until the scan has read its last one or this tick's share is used up.
void ReadStills(ViewerSlot& slot, ViewerControl& control) {
    bool more = true;
    for (int pass = 0; pass < kMostPassesPerTick && more; ++pass) {
        RunStep([&] { more = control.ImageLoadPass(); });
    }
    if (!more) slot.LoadState = LoadState::Finishing;
}

}  // namespace

void RunLoadSteps(EndpointContext& context, int slotIndex) {
    if (slotIndex < 0 || slotIndex >= kServedSlotCount) return;
    ViewerSlot& slot = context.state.ViewerTable[static_cast<std::size_t>(slotIndex)];
    ViewerControl& control = context.controls[static_cast<std::size_t>(slotIndex)];
    if (slot.LoadState == LoadState::Requested) BeginLoad(context, slot, control);
    if (slot.LoadState == LoadState::Started) {
        RunStep([&] { control.StartImageLoad(); });
        slot.LoadState = LoadState::Reading;
    }
    if (slot.LoadState == LoadState::Reading) ReadStills(slot, control);
    if (slot.LoadState == LoadState::Finishing) {
        RunStep([&] { control.FinishImageLoad(); });
        slot.LoadState = LoadState::Loaded;
        if (slot.ReqTime != -1) RunStep([&] { control.SetTime(slot.ReqTime); });
    }
}

void OnLoadingSequence(EndpointContext& context, int slotIndex, int state) {
    if (state == 1) {
        platform::events::LetPendingEventsRun();
    } else if (state == 2 && slotIndex >= 0 && slotIndex < kServedSlotCount) {
        context.state.ViewerTable[static_cast<std::size_t>(slotIndex)].Busy = false;
    }
}

}  // namespace app
