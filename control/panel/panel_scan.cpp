// The staged scan of the selected day's folder.
#include "control/panel/catalogue.h"
#include "control/panel/playback_engine.h"
#include "control/panel/playback_panel.h"
#include "control/panel/still_name.h"
#include "control/panel/still_scan.h"
#include "control/panel/surface_link.h"
#include "control/panel/video_markers.h"
#include "platform/clock/clock.h"

namespace replaypane {

namespace {

// LoadingSequence(1) fires each time the examined count reaches a multiple of this.
constexpr int32_t kStillsPerProgressEvent = 250;

int32_t TodayDayNumber() {
    const platform::clock::LocalDate today = platform::clock::TodayLocal();
    return DayNumberFromDate({today.year, today.month, today.day});
}

std::string DayFolderPath(const Catalogue& catalogue) {
    std::string folder = catalogue.HistoryDir();
    // A separator is added unless the folder already ends in one, so an empty setting puts the day
    // folder directly under '/'.
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    const CivilDay& day = catalogue.SelectedDay();
    folder += DayFolderName(day.year, day.month, day.day, catalogue.KestleStyle());
    return folder;
}

}  // namespace

void PlaybackPanel::StartImageLoad() {
    catalogue_->ClearMinuteIndex();
    if (engine_->IsPlaying()) {
        engine_->Stop();
        // Give a step in progress time to finish before its frames go.
        const int period = engine_->PeriodMs();
        // Waits one and a half periods, for example 300 ms for a 200 ms period, then marks
        // playback to be restarted when the scan finishes.
        platform::clock::SleepMilliseconds(static_cast<uint32_t>(period + period / 2));
        scan_->restartPlayback = true;
    }
    ClearDayList(true);
    scan_->inProgress = true;
    (*surface_)->SetControlsEnabled(false);
    catalogue_->Counts().Reset();
    // Today is taken only here, so it stays the day of the scan's start until the next scan.
    catalogue_->SetToday(TodayDayNumber());
    // Scanning today refills the recent ring too, so its old entries are invalidated first.
    if (catalogue_->SelectedDayIsToday()) catalogue_->InvalidateRing();
    const std::string folder = DayFolderPath(*catalogue_);
    scan_->examined = 0;
    events_.LoadingSequence(0);
    scan_->search.Open(folder, "*.jpg");  // nothing to examine when it fails
    markers_->Forget();
}

bool PlaybackPanel::ImageLoadPass() {
    // A search that found nothing, or has listed its last still, has nothing more to examine.
    if (!scan_->search.HasEntry()) return false;
    // The count is taken before examining, so skipped stills are counted too, and images_ ends up
    // as the number of files listed.
    ++scan_->examined;
    ExamineCurrentStill();
    const bool more = scan_->search.Next();
    if (scan_->examined % kStillsPerProgressEvent == 0) events_.LoadingSequence(1);
    return more;
}

void PlaybackPanel::ExamineCurrentStill() {
    const std::string_view name = scan_->search.Name();
    int hours = 0, minutes = 0, seconds = 0, subSecond = 0;
    if (catalogue_->UseFilename()) {
        // The time comes from the file name in the catalogue's naming style. Otherwise it is the
        // file's own time, with sub-second 0, or 0:00:00 when the file has no time.
        const NameTime time = TimeFromStillName(name, catalogue_->KestleStyle());
        hours = time.hours, minutes = time.minutes, seconds = time.seconds, subSecond = time.subSecond;
    } else if (const auto time = scan_->search.EntryTime()) {
        hours = time->hour, minutes = time->minute, seconds = time->second;
    }
    // Mend: a still whose time lies outside the day's 24 hours or whose minute is above 59 cannot be
    // placed in the 1440-minute model; it is skipped (still counted as examined).
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return;
    // For example, 13:05:42 gives minute 785 and key 42000.
    const int minute = hours * 60 + minutes;
    // Only stills that passed the range check are counted, so the timeline matches what was added.
    catalogue_->Counts().Count(minute);
    const CivilDay& day = catalogue_->SelectedDay();
    AddStill({name, day.year, day.month, day.day, minute, seconds * 1000 + subSecond});
}

void PlaybackPanel::FinishImageLoad() {
    // The loop start is found before the current frame moves: up to LoopImages steps back from the
    // newest ring entry.
    const auto [loopStart, loopSteps] = catalogue_->StepBackFromNewest(engine_->LoopImages());
    catalogue_->SetCurrent(catalogue_->First());
    if (engine_->Looping()) {
        // In loop mode, the engine keeps the first entry as its saved position while the current
        // frame becomes the loop start.
        engine_->SetSavedPosition(catalogue_->First());
        catalogue_->SetCurrent(loopStart);
        engine_->SetLoopPosition(loopSteps);
    }
    scan_->search.Close();
    // Every entry is in place now, so the chunks kept by ClearForRescan but left unused are freed.
    catalogue_->ReleaseUnusedMemory();
    scan_->inProgress = false;
    (*surface_)->SetControlsEnabled(true);

    images_ = scan_->examined;
    events_.LoadingSequence(2);
    if (scan_->restartPlayback) {
        scan_->restartPlayback = false;
        // Restarts the playback that StartImageLoad stopped, only after the scan has finished and
        // the controls are enabled again.
        Play();
    }
    // Raised when the scan left no current frame, such as an empty folder or, when looping, a ring
    // with no valid still.
    if (catalogue_->Current() == kNoFrame) events_.OnError(2);
    (*surface_)->RepaintPanel();
    if (catalogue_->Current() != kNoFrame) events_.UpdateImage(catalogue_->FramePath(catalogue_->Current()));
    // Moves the surface's time position to the first filled minute, if the day has one.
    if (const int first = catalogue_->Minutes().FindAtOrAfter(0); first >= 0) (*surface_)->ShowTimePosition(first);
    timeLine_ = catalogue_->Counts().TimelineText();
}

void PlaybackPanel::Reload() {
    StartImageLoad();
    // Runs the whole scan synchronously: each pass examines one still, until the search has no
    // further entry.
    while (ImageLoadPass()) {}
    FinishImageLoad();
}

}  // namespace replaypane
