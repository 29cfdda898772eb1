// What the panel asks of an attached surface, and that it asks nothing once the surface is detached.
#include <gtest/gtest.h>

#include "panel_test_support.h"

namespace replaypane::testing {
namespace {

using Log = std::vector<std::string>;

// Records each call the panel makes on its surface as a short text entry, in call order, so a
// whole sequence of calls can be checked with one comparison.
class RecordingSurface : public SurfacePort {
public:
    void SetControlsEnabled(bool enabled) override { log.push_back(enabled ? "enable" : "disable"); }
    void ShowTimePosition(int minute) override { log.push_back("time " + std::to_string(minute)); }
    void ShowTimeDisplay(int minute) override { log.push_back("display " + std::to_string(minute)); }
    void RememberTimePosition(int minute) override { log.push_back("remember " + std::to_string(minute)); }
    void ShowSpeedPosition(int position) override { log.push_back("speed " + std::to_string(position)); }
    void ShowLoopLength(int32_t loopImages) override { log.push_back("loop " + std::to_string(loopImages)); }
    void ShowDate(int day, int month, int year) override {
        log.push_back("date " + std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year));
    }
    void LayOutForMode(bool looping) override { log.push_back(looping ? "layout looping" : "layout normal"); }
    void SetMarkerButtonsVisible(bool visible) override { log.push_back(visible ? "markers shown" : "markers hidden"); }
    void RepaintPanel() override { log.push_back("repaint"); }
    void RepaintTimelineStrip() override { log.push_back("strip"); }

    // Every override appends here; the tests clear it between phases so each expectation covers
    // only the calls made since.
    Log log;
};

TEST(SurfacePort, ScanDisablesControlsAndShowsTheFirstMinute) {
    ScannedDay day(MinuteStills(3, 75));
    RecordingSurface surface;
    day.panel.AttachSurface(&surface);
    day.panel.Reload();
    // Reload disables the controls, enables them again once the load is done, repaints, and only
    // then moves the time position to the first minute.
    EXPECT_EQ(surface.log, (Log{"disable", "enable", "repaint", "time 75"}));
    surface.log.clear();
    // With update-on-seek on, GotoFrame(1) both remembers and shows minute 76, the minute of frame
    // 1.
    day.panel.SetUpdateOnSeek(true);
    day.panel.GotoFrame(1);
    EXPECT_EQ(surface.log, (Log{"remember 76", "time 76"}));
}

TEST(SurfacePort, PropertiesShowTheirState) {
    RecordingEvents events;
    PlaybackPanel panel(events);
    RecordingSurface surface;
    panel.AttachSurface(&surface);
    // The surface gets the slider position, not the speed: seven minus the speed step, so speed 0
    // shows as 7 and speed 3 as 4.
    panel.SetSpeed(0);
    panel.SetSpeed(3);
    // The date goes out as separate day, month and year numbers, with no zero padding.
    panel.SetDate(kMay12th2003);
    panel.SetAVIControlsVisible(true);
    // AVIControlsVisible has already shown the markers, so switching to looping lays out and then
    // hides them.
    panel.SetLooping(true);  // marker buttons are never shown while looping
    panel.SetLoopImages(9);
    // Leaving looping lays out the normal mode and shows the markers again, because
    // AVIControlsVisible is still on.
    panel.SetLooping(false);
    EXPECT_EQ(surface.log, (Log{"speed 7", "speed 4", "date 12/5/2003", "markers shown", "layout looping",
                                "markers hidden", "loop 9", "layout normal", "markers shown"}));
    // With the surface detached, SetSpeed and Reload still run but reach no surface, so the log
    // stays at its nine entries.
    panel.AttachSurface(nullptr);
    panel.SetSpeed(1);
    panel.Reload();
    EXPECT_EQ(surface.log.size(), 9u);
}

}  // namespace
}  // namespace replaypane::testing
