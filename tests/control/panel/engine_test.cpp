// The playback engine on a live Qt event loop: order and counts of events, not tight timings.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

#include "panel_test_support.h"

namespace replaypane::testing {
namespace {

using Log = std::vector<std::string>;

// Runs the event loop until `done` or the time limit; returns the milliseconds that passed.
template <typename Done>
qint64 RunUntil(Done done, int limitMs = 10000) {
    // Each pass lets queued events run for up to 5 ms and then sleeps 1 ms, so timers get time to
    // fire. The elapsed time is returned even when the limit ends the wait, so a timeout only
    // shows up through the caller's own expectations.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return clock.elapsed();
}

bool Stopped(const RecordingEvents& events) {
    // The empty-log check comes first because back() on an empty vector is undefined.
    return !events.log.empty() && events.log.back() == "OnStop";
}

TEST(Engine, PlaysThroughTheDayAndStopsAtTheEnd) {
    // Five stills one minute apart from 01:00, so their names sort in time order.
    const auto names = MinuteStills(5, 60);
    ScannedDay day(names);
    day.panel.SetSpeed(0);
    day.panel.Play();
    EXPECT_TRUE(day.panel.IsPlaying());
    const qint64 elapsed = RunUntil([&] { return Stopped(day.events); });
    // The first frame stays up for one tick, then one frame a tick, then the empty text and a stop.
    Log expected{"OnPlay"};
    // Seven entries in all: OnPlay, one UpdateImage per still, an UpdateImage with empty text when
    // playback runs off the end, and OnStop.
    for (const auto& name : names) expected.push_back("UpdateImage(" + PathOf(name) + ")");
    expected.push_back("UpdateImage()");
    expected.push_back("OnStop");
    EXPECT_EQ(day.events.log, expected);
    EXPECT_GE(elapsed, 5 * 10);  // six ticks of 10 ms
    EXPECT_FALSE(day.panel.IsPlaying());
    // The next Play starts from the first frame again.
    day.events.log.clear();
    day.panel.Play();
    // This waits only for OnPlay and the first frame. The log is compared straight after Stop
    // without running the loop, so Stop must log OnStop itself.
    RunUntil([&] { return day.events.log.size() >= 2; });
    day.panel.Stop();
    EXPECT_EQ(day.events.log, (Log{"OnPlay", "UpdateImage(" + PathOf(names[0]) + ")", "OnStop"}));
}

TEST(Engine, PlayFromALaterFrameMovesOnAtTheFirstTick) {
    const auto names = MinuteStills(6, 60);
    ScannedDay day(names);
    day.panel.SetSpeed(1);
    // With op 0, frame 4 is the fifth of six stills, so the first tick shows names[5] and the next
    // one runs off the end.
    day.panel.SeekFrame(4, 0);
    day.panel.Play();
    RunUntil([&] { return Stopped(day.events); });
    EXPECT_EQ(day.events.log, (Log{"OnPlay", "UpdateImage(" + PathOf(names[5]) + ")", "UpdateImage()", "OnStop"}));
}

TEST(Engine, SpeedChangeTakesEffectAtOnce) {
    ScannedDay day(MinuteStills(4));
    day.panel.SetSpeed(7);
    day.panel.Play();
    day.panel.SetSpeed(0);
    EXPECT_EQ(day.panel.Speed(), 0);
    // At 2000 ms a tick this would take ten seconds.
    const qint64 elapsed = RunUntil([&] { return Stopped(day.events); }, 20000);
    EXPECT_LT(elapsed, 5000);
    // OnPlay, four frames, the empty UpdateImage and OnStop make seven entries.
    EXPECT_EQ(day.events.log.size(), 1u + 4u + 1u + 1u);
}

TEST(Engine, SpeedIsClampedToItsTable) {
    RecordingEvents events;
    PlaybackPanel panel(events);
    EXPECT_EQ(panel.Speed(), 3);
    const struct {
        int16_t set;
        int16_t read;
    } rows[] = {{0, 0}, {7, 7}, {8, 7}, {-1, 0}, {32767, 7}, {5, 5}};
    for (const auto& row : rows) {
        panel.SetSpeed(row.set);
        EXPECT_EQ(panel.Speed(), row.read) << row.set;
    }
}

TEST(Engine, PlayOnAnEmptyDayStopsAtTheFirstTick) {
    // With no names, AddStills never creates the day folder, so Play finds no frame. Not even the
    // empty UpdateImage is expected between OnPlay and OnStop.
    ScannedDay day({});
    day.panel.SetSpeed(0);
    day.panel.Play();
    RunUntil([&] { return Stopped(day.events); });
    EXPECT_EQ(day.events.log, (Log{"OnPlay", "OnStop"}));
}

TEST(Engine, ScanDuringPlaybackStopsAndRestartsIt) {
    const auto names = MinuteStills(50, 60);
    ScannedDay day(names);
    day.panel.SetSpeed(1);
    day.panel.Play();
    // Reload runs the whole scan synchronously: it stops playback, reports the loading stages,
    // starts playing again and shows the first frame. The log is checked without running the event
    // loop.
    day.panel.Reload();
    EXPECT_TRUE(day.panel.IsPlaying());
    day.panel.Stop();
    EXPECT_EQ(day.events.log, (Log{"OnPlay", "OnStop", "LoadingSequence(0)", "LoadingSequence(2)", "OnPlay",
                                   "UpdateImage(" + PathOf(names[0]) + ")", "OnStop"}));
}

TEST(Engine, LoopingCyclesThroughTheLoopWindow) {
    TodayDay day;
    // A two-image loop over f0..f9 covers f8 and f9, so playback alternates between them.
    day.panel.SetLoopImages(2);
    day.panel.SetLooping(true);
    day.panel.SetSpeed(0);
    day.panel.Play();
    RunUntil([&] { return day.events.log.size() >= 7; });
    day.panel.Stop();
    Log expected{"OnPlay"};
    for (int i : {8, 9, 8, 9, 8, 9}) expected.push_back("UpdateImage(" + day.Frame(i) + ")");
    // Both logs are cut to seven entries, which drops the OnStop and any tick that fired before
    // Stop.
    expected.resize(7);
    day.events.log.resize(7);
    EXPECT_EQ(day.events.log, expected);
}

TEST(Engine, BusyPanelHoldsStepsOff) {
    ScannedDay day(MinuteStills(3));
    day.panel.SetSpeed(0);
    day.panel.SetBusy(true);
    day.panel.Play();
    // The predicate never ends the wait, so the full 100 ms runs while the panel is busy.
    RunUntil([] { return false; }, 100);
    EXPECT_EQ(day.events.log, (Log{"OnPlay"}));
    day.panel.SetBusy(false);
    RunUntil([&] { return Stopped(day.events); });
    // Once the busy flag is cleared, the three stills play out: OnPlay, three frames, the empty
    // UpdateImage and OnStop.
    EXPECT_EQ(day.events.log.size(), 1u + 3u + 1u + 1u);
}

}  // namespace
}  // namespace replaypane::testing
