/*
 * Wraps a single-shot QTimer owned through unique_ptr. The callback lives in the timeout
 * connection, and destroying the timer in the out-of-line destructor also drops that connection
 * and any pending call.
 */
#include "platform/events/single_shot_timer.h"

#include <QTimer>

namespace platform::events {

SingleShotTimer::SingleShotTimer(std::function<void()> onTimeout) : timer_(std::make_unique<QTimer>()) {
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, [callback = std::move(onTimeout)] { callback(); });
}

SingleShotTimer::~SingleShotTimer() = default;

void SingleShotTimer::Start(std::chrono::milliseconds interval) {
    timer_->start(interval);
}

void SingleShotTimer::Stop() {
    timer_->stop();
}

bool SingleShotTimer::IsActive() const {
    return timer_->isActive();
}

}  // namespace platform::events
