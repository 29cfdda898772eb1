/*
 * Checks the event-loop helpers. LetEventsRunUntil runs queued Qt events until its condition holds
 * or the timeout passes, and reports which happened. LetPendingEventsRun runs what is already
 * queued, and SingleShotTimer calls its callback once per Start unless Stop comes first.
 */
#include "platform/events/pending_events.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>

#include "platform/events/single_shot_timer.h"

namespace platform::events {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(LetEventsRunUntilTest, ReturnsOnceAnEventMakesTheConditionTrue) {
    bool fired = false;
    QTimer::singleShot(50ms, [&] { fired = true; });
    const auto start = Clock::now();
    EXPECT_TRUE(LetEventsRunUntil([&] { return fired; }, 5s));
    EXPECT_LT(Clock::now() - start, 2s);
}

TEST(LetEventsRunUntilTest, GivesUpAfterTheTimeout) {
    const auto start = Clock::now();
    EXPECT_FALSE(LetEventsRunUntil([] { return false; }, 100ms));
    EXPECT_GE(Clock::now() - start, 100ms);
}

TEST(LetEventsRunUntilTest, ConditionAlreadyTrueRunsNoEvents) {
    bool fired = false;
    QTimer::singleShot(0ms, [&] { fired = true; });
    // The condition is tested before any event runs, so the zero-delay timer stays pending until
    // LetPendingEventsRun.
    EXPECT_TRUE(LetEventsRunUntil([] { return true; }, 1s));
    EXPECT_FALSE(fired);
    LetPendingEventsRun();
    EXPECT_TRUE(fired);
}

TEST(SingleShotTimerTest, FiresOnceAndStopCancels) {
    int fired = 0;
    SingleShotTimer timer([&] { ++fired; });
    timer.Start(20ms);
    EXPECT_TRUE(LetEventsRunUntil([&] { return fired > 0; }, 2s));
    // Waits past a second period to show the timer did not fire again.
    LetEventsRunUntil([] { return false; }, 60ms);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.IsActive());

    timer.Start(20ms);
    timer.Stop();
    LetEventsRunUntil([] { return false; }, 60ms);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace platform::events
