// What the visible surface asks of the panel: the strip's data, Go To, the time slider, the calendar.
#include <algorithm>

#include "control/panel/catalogue.h"
#include "control/panel/playback_engine.h"
#include "control/panel/playback_panel.h"
#include "control/panel/still_scan.h"
#include "control/panel/surface_link.h"
#include "control/panel/video_markers.h"

namespace replaypane {

bool PlaybackPanel::ScanInProgress() const {
    return scan_->inProgress;
}

int PlaybackPanel::StartMarkerMinute() const {
    return markers_->MarkerMinute(VideoMarkers::kStart);
}

int PlaybackPanel::StopMarkerMinute() const {
    return markers_->MarkerMinute(VideoMarkers::kStop);
}

void PlaybackPanel::GoToTime(int minute) {
    catalogue_->GoToMinute(minute, SearchDirection::Forwards);
    const FrameRef current = catalogue_->Current();
    if (current != kNoFrame) events_.UpdateImage(catalogue_->FramePath(current));
}

int PlaybackPanel::EndTimeSliderMovement(int minute, SearchDirection direction) {
    const int found = catalogue_->Minutes().Find(minute, direction);
    const int shown = found >= 0 ? found : std::clamp(minute, 0, kMinutesPerDay - 1);
    if (!engine_->Looping()) {
        FrameRef frame = catalogue_->Minutes()[shown];
        // Searching backwards lands on the minute's last still, so the user meets the frame just
        // before the one they left.
        if (direction == SearchDirection::Backwards && minute < kMinutesPerDay - 1 && frame != kNoFrame &&
            frame != catalogue_->First()) {
            for (FrameRef next = catalogue_->Next(frame);
                 next != kNoFrame && catalogue_->Entry(next).minute == catalogue_->Entry(frame).minute;
                 next = catalogue_->Next(next))
                frame = next;
        }
        catalogue_->SetCurrent(frame);
    }
    engine_->Step(false);
    return shown;
}

void PlaybackPanel::ChooseDay(int year, int month, int day) {
    const int32_t chosen = DayNumberFromDate({year, month, day});
    (*surface_)->ShowDate(day, month, year);
    if (chosen == Date()) return;
    SetDate(static_cast<int16_t>(chosen));
    Reload();
}

}  // namespace replaypane
