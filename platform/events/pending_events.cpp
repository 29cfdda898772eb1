#include "platform/events/pending_events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform::events {

void LetPendingEventsRun() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool LetEventsRunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    if (done()) return true;
    // The timer's own event is what wakes the sleeping wait when nothing else happens before the deadline.
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, [&timedOut] { timedOut = true; });
    deadline.start(timeout);
    while (!timedOut) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (done()) return true;
    }
    return done();
}

}  // namespace platform::events
