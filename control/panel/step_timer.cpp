#include "control/panel/step_timer.h"

namespace replaypane {

StepTimer::StepTimer(std::function<void()> onTick) {
    // Precise: at the 10 ms speed a coarse timer would drift by up to 5 % a tick.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
}

// A Qt timer cannot be refused the way a window timer could, so there is nothing to ask again for.
void StepTimer::Start(int periodMs) {
    timer_.start(periodMs);
}

void StepTimer::Stop() {
    timer_.stop();
}

}  // namespace replaypane
