#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform::termination {

/// While it lives, SIGINT and SIGTERM no longer end the process at once: each one calls `onTermination`
/// from the Qt event loop of the thread that created the watch, where any code may run. Only one watch may
/// exist at a time. A watch that cannot be set up leaves the default handling in place.
class TerminationWatch {
public:
    explicit TerminationWatch(std::function<void()> onTermination);
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    bool Active() const { return notifier_ != nullptr; }

private:
    std::function<void()> onTermination_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

/// From now on a write to a pipe or socket whose reader has gone fails with EPIPE, where the process would
/// otherwise end at once (a log follower that quits must not take the program with it).
void IgnoreBrokenPipes();

}  // namespace platform::termination
