/*
 * Moves the catalogue's current frame on a timer and announces each frame through the control's
 * events and the surface. Play, Stop and SetSpeed start, stop or restart the StepTimer, and each
 * of its ticks runs Step(true); Step(false) only shows the current frame. Looping mode parks the
 * normal position in saved_ and counts loopPosition_ down toward the newest entry, wrapping back
 * to the start of a window of loopImages_ frames. stepGuard_ and busy_ make Step return at once
 * while a step is running or the panel is busy.
 */
#include "control/panel/playback_engine.h"

#include <algorithm>
#include <utility>

namespace replaypane {

PlaybackEngine::PlaybackEngine(Catalogue& catalogue, ControlEvents& events, SurfaceLink& surface)
    : catalogue_(catalogue), events_(events), surface_(surface), timer_([this] { Step(true); }) {}

void PlaybackEngine::Play() {
    if (catalogue_.Current() == kNoFrame) catalogue_.SetCurrent(catalogue_.First());
    StartTimer();
    playing_ = true;
    // Cleared so that, when the current frame is the day's first, the next tick only marks it
    // shown and the tick after that moves on.
    firstShown_ = false;
    events_.OnPlay();
}

void PlaybackEngine::Stop() {
    if (!playing_) return;
    timer_.Stop();
    playing_ = false;
    events_.OnStop();
}

void PlaybackEngine::SetSpeed(int16_t speed) {
    // Mend: a step outside the speed table is clamped to its nearest end.
    speed_ = std::clamp<int16_t>(speed, 0, kSlowestSpeed);
    // Speed 0 has the shortest period, so the slider runs the other way: speed 2 shows slider
    // position 5.
    surface_->ShowSpeedPosition(kSlowestSpeed - speed_);
    if (playing_) StartTimer();
}

void PlaybackEngine::SetLooping(bool looping) {
    surface_->LayOutForMode(looping);
    if (looping == looping_) return;
    looping_ = looping;
    FrameRef current = catalogue_.Current();
    // The frame left behind goes into saved_, and the frame saved before becomes current;
    // switching on replaces that with the start of the loop window.
    std::swap(current, saved_);
    if (looping) {
        auto [ref, steps] = catalogue_.StepBackFromNewest(loopImages_);
        current = ref;
        loopPosition_ = steps;
    }
    catalogue_.SetCurrent(current);
}

void PlaybackEngine::SetLoopImages(int32_t loopImages) {
    loopImages_ = loopImages;
    surface_->ShowLoopLength(loopImages);
    // A window shorter than the current position moves the frame to the window's start: position 8
    // with a new length of 5 goes to 5 back from the newest.
    if (looping_ && loopPosition_ > loopImages) {
        catalogue_.SetCurrent(catalogue_.StepBackFromNewest(loopImages).first);
        loopPosition_ = loopImages;
    }
}

void PlaybackEngine::ForgetDayList() {
    if (!catalogue_.IsRingEntry(saved_)) saved_ = kNoFrame;
}

void PlaybackEngine::Step(bool advance) {
    if (stepGuard_ || busy_) return;
    stepGuard_ = true;

    FrameRef current = catalogue_.Current();
    if (catalogue_.HoldsStill(current)) {
        if (looping_) --loopPosition_;
        if (advance) {
            // The first frame of the day stays up for one full period; any other frame moves on at
            // the first tick.
            if (current != catalogue_.First()) {
                current = catalogue_.Next(current);
                firstShown_ = false;
            } else {
                if (firstShown_) current = catalogue_.Next(current);
                firstShown_ = true;
            }
        }
        if (looping_ && current == kNoFrame) {
            // Ran off the newest still: back to the start of the loop window.
            current = catalogue_.StepBackFromNewest(loopImages_ - 1).first;
            loopPosition_ = loopImages_;
        }
        catalogue_.SetCurrent(current);

        events_.UpdateImage(catalogue_.FramePath(current));
        current = catalogue_.Current();  // the handler may have moved it
        if (current != kNoFrame) {
            const int minute = catalogue_.Entry(current).minute;
            if (looping_)
                surface_->ShowTimeDisplay(minute);
            else if (!surface_->IsDraggingTimeSlider())
                surface_->ShowTimePosition(minute);
        }
    }

    // Past the newest frame, looping parks on it and normal playback stops.
    if (current == kNoFrame) {
        if (looping_)
            catalogue_.SetCurrent(catalogue_.Newest());
        else
            Stop();
    }
    stepGuard_ = false;
}

}  // namespace replaypane
