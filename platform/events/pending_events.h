#pragma once

#include <chrono>
#include <functional>

// The one way the system lets pending events (sockets, timers, windows) run while it is busy. Everything here
// runs on the one thread that owns the event loop; the callers must tolerate whatever runs nested inside.
namespace platform::events {

// Runs the events that are pending now (socket notices, due timers, posted events) and returns without
// waiting for new ones.
void LetPendingEventsRun();

// Lets events run, sleeping while there are none, until `done` answers true or `timeout` has passed.
// `done` is asked before every wait, so a condition that already holds returns at once without running
// events. Returns the last answer of `done`. Never spins: between events the thread sleeps.
bool LetEventsRunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace platform::events
