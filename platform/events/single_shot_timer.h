#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace platform::events {

// A timer that calls its callback once, from the event loop, when its interval has passed since the last
// Start. Starting it again restarts the interval; Stop (or destroying it) cancels a pending call.
class SingleShotTimer {
public:
    explicit SingleShotTimer(std::function<void()> onTimeout);
    ~SingleShotTimer();
    SingleShotTimer(const SingleShotTimer&) = delete;
    SingleShotTimer& operator=(const SingleShotTimer&) = delete;

    void Start(std::chrono::milliseconds interval);
    void Stop();
    bool IsActive() const;

private:
    std::unique_ptr<QTimer> timer_;
};

}  // namespace platform::events
