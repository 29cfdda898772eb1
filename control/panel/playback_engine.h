#pragma once

#include <array>
#include <cstdint>

#include "control/panel/catalogue.h"
#include "control/panel/control_events.h"
#include "control/panel/step_timer.h"
#include "control/panel/surface_link.h"

namespace replaypane {

// Moves the catalogue's current frame on a timer and announces each frame; owns the looping mode.
class PlaybackEngine {
public:
    static constexpr int16_t kSlowestSpeed = 7;
    static constexpr std::array<int, 8> kPeriodMs = {10, 50, 100, 200, 500, 750, 1000, 2000};

    PlaybackEngine(Catalogue& catalogue, ControlEvents& events, SurfaceLink& surface);

    bool IsPlaying() const { return playing_; }
    // The caller keeps Play out of an open scan.
    void Play();
    void Stop();

    int16_t Speed() const { return speed_; }
    // Outside 0..7 the step is clamped: there is no period for it.
    void SetSpeed(int16_t speed);
    int PeriodMs() const { return kPeriodMs[static_cast<size_t>(speed_)]; }

    bool Looping() const { return looping_; }
    void SetLooping(bool looping);
    int32_t LoopImages() const { return loopImages_; }
    void SetLoopImages(int32_t loopImages);
    // How many frames the current frame lies back from the newest ring entry.
    int32_t LoopPosition() const { return loopPosition_; }
    void SetLoopPosition(int32_t position) { loopPosition_ = position; }
    // The frame to return to when looping mode is switched off.
    void SetSavedPosition(FrameRef ref) { saved_ = ref; }
    // Forgets references into the day list before its entries are freed.
    void ForgetDayList();

    // While busy (a date change or the date dialog) steps return at once.
    void SetBusy(bool busy) { busy_ = busy; }
    bool Busy() const { return busy_; }

    // One playback step: moves on when `advance` (a timer tick or a slider movement while playing),
    // otherwise only shows the current frame (the display step).
    void Step(bool advance);

private:
    void StartTimer() { timer_.Start(PeriodMs()); }

    Catalogue& catalogue_;
    ControlEvents& events_;
    SurfaceLink& surface_;
    StepTimer timer_;

    bool playing_ = false;
    int16_t speed_ = 3;
    bool firstShown_ = false;
    bool stepGuard_ = false;
    bool busy_ = false;
    bool looping_ = false;
    int32_t loopImages_ = 5;
    int32_t loopPosition_ = 0;
    FrameRef saved_ = kNoFrame;
};

}  // namespace replaypane
