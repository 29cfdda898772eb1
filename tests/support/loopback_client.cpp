/*
 * Implements LoopbackClient. The constructor connects a blocking TCP socket to the loopback
 * address, switches it to non-blocking, and hooks a QSocketNotifier to ReadAvailable. Whenever the
 * event loop reports readable data, ReadAvailable drains the socket into received_. Send, WaitFor
 * and WaitUntilClosed all let events run, so a server on the same thread keeps making progress.
 * Close sets the descriptor to -1, which turns every later call into a no-op.
 */
#include "tests/support/loopback_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include <gtest/gtest.h>
#include <QSocketNotifier>
#include <stdexcept>

#include "platform/events/pending_events.h"

namespace server::http::testing {

LoopbackClient::LoopbackClient(std::uint16_t port, int receiveBufferBytes) {
    descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) throw std::runtime_error("socket failed");
    // The receive buffer is set only when a positive size is given, and before connect, since the
    // buffer size affects the window agreed at the handshake.
    if (receiveBufferBytes > 0) {
        ::setsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On loopback the system completes the handshake itself, before the server's loop accepts.
    if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        ::close(descriptor_);
        throw std::runtime_error("connect failed");
    }
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) | O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadAvailable(); });
}

LoopbackClient::~LoopbackClient() {
    Close();
}

void LoopbackClient::Send(std::string_view bytes, std::chrono::milliseconds timeout) {
    // A server that stops reading must fail the test, not hang it.
    auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (!bytes.empty() && descriptor_ >= 0) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE, which would end the test process.
        ssize_t n = ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            // The deadline restarts after every accepted chunk. It therefore limits how long the
            // server may stall, not how long the whole send may take.
            giveUp = std::chrono::steady_clock::now() + timeout;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "the server took no bytes for " << timeout.count() << " ms; " << bytes.size()
                              << " bytes left unsent";
                return;
            }
            platform::events::LetPendingEventsRun();
        } else {
            // A zero result or a hard error means the connection is gone, so the remaining bytes
            // are dropped without failing the test.
            return;
        }
    }
}

void LoopbackClient::Close() {
    if (descriptor_ < 0) return;
    // The notifier is disabled before the descriptor is closed, so it never watches a closed
    // descriptor.
    notifier_->setEnabled(false);
    ::close(descriptor_);
    descriptor_ = -1;
}

void LoopbackClient::PauseReading() {
    if (descriptor_ >= 0) notifier_->setEnabled(false);
}

void LoopbackClient::ResumeReading() {
    if (descriptor_ >= 0 && !closedByServer_) notifier_->setEnabled(true);
}

bool LoopbackClient::WaitUntilClosed(std::chrono::milliseconds timeout) {
    return WaitFor([this] { return closedByServer_; }, timeout);
}

void LoopbackClient::ReadAvailable() {
    char chunk[64 * 1024];
    std::size_t found = 0;
    // The loop reads until EAGAIN, so one notice drains everything pending. found counts only this
    // notice's bytes.
    for (;;) {
        ssize_t n = ::recv(descriptor_, chunk, sizeof chunk, 0);
        if (n > 0) {
            received_.append(chunk, static_cast<std::size_t>(n));
            found += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // A zero read, or any error other than EINTR or EAGAIN, marks the connection closed and
        // stops further read notices.
        closedByServer_ = true;  // orderly close or reset
        notifier_->setEnabled(false);
        break;
    }
    // Notices that found no bytes are not recorded in readSizes_.
    if (found > 0) readSizes_.push_back(found);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return platform::events::LetEventsRunUntil(done, timeout);
}

}  // namespace server::http::testing
