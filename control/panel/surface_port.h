#pragma once

#include <cstdint>

namespace replaypane {

// What the catalogue and the playback engine ask of the visible control surface. Every call is a
// request to show state; none feeds data back except IsDraggingTimeSlider. Minutes are minutes of the
// day, 0 to 1439. The default implementation of every call does nothing, which is exactly what the
// panel needs while no surface is attached (a host that uses the control only as an index).
class SurfacePort {
public:
    virtual ~SurfacePort() = default;

    // Disabled while a scan is open: Refresh, frame buttons, date button, speed slider, marker
    // buttons, Go To and the time slider.
    virtual void SetControlsEnabled(bool enabled) {}
    // Moves the time slider and the time entry to a minute.
    virtual void ShowTimePosition(int minute) {}
    // Updates only the time entry (looping mode leaves the slider alone).
    virtual void ShowTimeDisplay(int minute) {}
    // The slider position the surface remembers for its next movement, without moving the slider.
    virtual void RememberTimePosition(int minute) {}
    // True while the user drags the time slider; playback steps then leave the slider alone.
    virtual bool IsDraggingTimeSlider() const { return false; }
    // Speed slider position, 0 (slowest) to 7 (fastest).
    virtual void ShowSpeedPosition(int position) {}
    virtual void ShowLoopLength(int32_t loopImages) {}
    virtual void ShowDate(int day, int month, int year) {}
    // Lays the surface out for normal or looping mode and repaints it.
    virtual void LayOutForMode(bool looping) {}
    virtual void SetMarkerButtonsVisible(bool visible) {}
    virtual void RepaintPanel() {}
    // Redraws the motion strip (bars and marker lines) only.
    virtual void RepaintTimelineStrip() {}
};

}  // namespace replaypane
