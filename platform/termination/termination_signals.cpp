/*
 * Turns SIGINT and SIGTERM into a call on the Qt event loop: the handler writes one byte to a
 * file-scope socket pair, and a QSocketNotifier on its read end drains it and runs the stored
 * callback.
 */
#include "platform/termination/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace platform::termination {

namespace {

// The handler may only do async-signal-safe work, so it writes one byte that the event loop then reads.
int wakeFds[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakeFds[1], &byte, 1);
}

void InstallHandler(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void IgnoreBrokenPipes() {
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

TerminationWatch::TerminationWatch(std::function<void()> onTermination) : onTermination_(std::move(onTermination)) {
    // On failure nothing is installed, so Active stays false and the default handling stays.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(wakeFds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char drain[16];
        // The read end is non-blocking, so this drains every queued byte, and signals that arrive
        // together yield one call.
        while (::read(wakeFds[0], drain, sizeof drain) > 0) {}
        onTermination_();
    });
    InstallHandler(OnSignal);
}

TerminationWatch::~TerminationWatch() {
    if (!notifier_) return;
    // The defaults return before the descriptors close, so a later signal finds no handler writing
    // to them.
    InstallHandler(SIG_DFL);
    notifier_.reset();
    ::close(wakeFds[0]);
    ::close(wakeFds[1]);
    wakeFds[0] = wakeFds[1] = -1;
}

}  // namespace platform::termination
