// Moving the current frame and naming frames around it.
#include "control/panel/catalogue.h"
#include "control/panel/playback_engine.h"
#include "control/panel/playback_panel.h"
#include "control/panel/still_scan.h"
#include "control/panel/surface_link.h"
#include "control/panel/video_markers.h"

namespace replaypane {

int16_t PlaybackPanel::Time() const {
    const FrameRef current = catalogue_->Current();
    // Gives minute 0 both for a frame in minute 0 and when there is no current frame.
    return current == kNoFrame ? 0 : catalogue_->Entry(current).minute;
}

void PlaybackPanel::SetTime(int16_t minute) {
    // The minute found is dropped, and no UpdateImage is raised here, unlike GoToTime.
    catalogue_->GoToMinute(minute, SearchDirection::Forwards);
}

void PlaybackPanel::GotoFrame(int16_t frameNumber) {
    if (catalogue_->IsEmpty()) return;
    FrameRef start = catalogue_->Current();
    // With no current frame, a looping engine starts from the newest ring still if it holds one.
    // Otherwise the walk starts at the end it moves away from: the last entry for negative steps,
    // the first for zero or positive steps.
    if (start == kNoFrame) {
        if (engine_->Looping())
            start = catalogue_->HoldsStill(catalogue_->Newest()) ? catalogue_->Newest() : kNoFrame;
        else
            start = frameNumber < 0 ? catalogue_->Last() : catalogue_->First();
    }
    const FrameRef reached = catalogue_->WalkStoppingAtEnds(start, frameNumber);
    catalogue_->SetCurrent(reached);
    (*surface_)->RememberTimePosition(reached == kNoFrame ? 0 : catalogue_->Entry(reached).minute);
    // A zero-step call only repositions the frame. Any real step also calls the engine's Step when
    // updateOnSeek_ is set.
    if (frameNumber != 0 && updateOnSeek_) engine_->Step(false);
}

void PlaybackPanel::SeekFrame(int16_t frame, int16_t op) {
    if (engine_->Looping()) {
        // Positions count within the loop window that ends at the newest ring entry.
        const int32_t back = op == 0 ? engine_->LoopImages() - frame : frame;
        // For op 0, frame counts from the loop's start. In a 20-image loop, frame 5 is 20 - 5 = 15
        // steps back from the newest ring entry. Other ops take frame as the step count itself.
        catalogue_->SetCurrent(catalogue_->StepBackFromNewest(back).first);
        engine_->SetLoopPosition(back);
        return;
    }
    if (catalogue_->IsEmpty()) {
        catalogue_->SetCurrent(kNoFrame);
        return;
    }
    // Negative positions count as 0. Op 0 walks forwards from the first entry, any other op walks
    // backwards from the last, and both stop at the end they reach.
    const int32_t steps = frame > 0 ? frame : 0;
    catalogue_->SetCurrent(op == 0 ? catalogue_->WalkStoppingAtEnds(catalogue_->First(), steps)
                                   : catalogue_->WalkStoppingAtEnds(catalogue_->Last(), -steps));
}

std::string PlaybackPanel::GetOtherFrame(int16_t imageNumber) const {
    // An offset reaching beyond the loop window gives the empty text. For example, position 10 and
    // offset -15 give 10 + 15 = 25, which is more than a 20-image loop.
    if (engine_->Looping() && engine_->LoopPosition() - imageNumber > engine_->LoopImages()) return {};
    if (catalogue_->IsEmpty() || scan_->inProgress || catalogue_->Current() == kNoFrame) return {};
    // WalkExactly gives kNoFrame when the offset leaves the list or meets an empty entry, and
    // FramePath then gives the empty text.
    return catalogue_->FramePath(catalogue_->WalkExactly(catalogue_->Current(), imageNumber));
}

void PlaybackPanel::Clear() {
    ClearDayList(false);
}

// Every reference into the day list goes with its entries.
void PlaybackPanel::ClearDayList(bool forRescan) {
    // A rescan keeps the entries' memory for the refill, while a plain Clear frees it.
    if (forRescan)
        catalogue_->ClearForRescan();
    else
        catalogue_->Clear();
    markers_->Forget();
    engine_->ForgetDayList();
}

void PlaybackPanel::AddImage(int16_t date, int32_t time, const std::string& imageFilename) {
    // Mend: a time outside the day cannot be placed in the 1440-minute model; such a still is skipped.
    if (time < 0 || time >= kMinutesPerDay * 60000) return;
    // The time in milliseconds splits into minute and key: 3725500 gives minute 62 and key 5500.
    const CivilDay day = DateFromDayNumber(date);
    AddStill({imageFilename, day.year, day.month, day.day, time / 60000, time % 60000});
}

void PlaybackPanel::AddStill(const StillRecord& still) {
    const bool today = catalogue_->SelectedDayIsToday();
    // Outside a scan, a still enters the day list only when the selected day is today; on any
    // other day it is dropped.
    if (scan_->inProgress || today) catalogue_->Insert(still);
    // Today's stills also go to the recent ring, so during a scan of today each still lands in
    // both the list and the ring.
    if (today) catalogue_->AddToRing(still);
}

}  // namespace replaypane
