#pragma once

#include <QTimer>

#include <functional>

namespace replaypane {

// The playback step timer of the panel: ticks on the control's thread through its Qt event loop.
class StepTimer {
public:
    explicit StepTimer(std::function<void()> onTick);
    // (Re)starts with `periodMs`; a running timer starts over.
    void Start(int periodMs);
    void Stop();
    bool IsActive() const { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace replaypane
