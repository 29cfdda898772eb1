/*
 * Wraps a non-blocking POSIX TCP descriptor in two Qt socket notifiers, so the event loop drives
 * it. A read notice accepts connections while listening, or drains bytes into a buffer while
 * connected. A write notice fires once per request. Listen and Accept both go through Open, which
 * bumps a generation counter; the notice handlers compare it around user callbacks so they stop
 * touching a connection that a callback replaced or closed. Close disables both notifiers before
 * releasing the descriptor.
 */
#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include <QSocketNotifier>

namespace platform::net {
namespace {

// Bounds what one read notice takes in, so a flooding peer cannot grow a buffer unchecked between two
// looks by the owner; the rest stays in the system and raises the next notice.
constexpr std::size_t kMostBytesPerNotice = 64 * 1024;

WriteFailure ClassifyWriteError(int error) {
    switch (error) {
        // Where EWOULDBLOCK equals EAGAIN a second case label would be a duplicate and would not
        // compile, hence the guard.
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
            return WriteFailure::WouldBlock;
        case EBADF:
        case ENOTSOCK: return WriteFailure::NotASocket;
        case ECONNRESET:
        case EPIPE: return WriteFailure::ResetByPeer;
        default: return WriteFailure::Other;
    }
}

}  // namespace

Socket::Socket()
    : readNotifier_(std::make_unique<QSocketNotifier>(QSocketNotifier::Read)),
      writeNotifier_(std::make_unique<QSocketNotifier>(QSocketNotifier::Write)) {
    // Both checks run in turn. If the pending-connection callback accepts onto this very socket,
    // the state is Connected by the second check and bytes already waiting are read in the same
    // notice.
    QObject::connect(readNotifier_.get(), &QSocketNotifier::activated, [this] {
        if (state_ == State::Listening) AcceptPending();
        if (state_ == State::Connected) ReceiveArrived();
    });
    QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, [this] { ReportWritable(); });
}

Socket::~Socket() {
    Close();
}

// Each new descriptor gets a fresh generation and an empty buffer. Only reading is enabled;
// writing waits for NotifyWhenWritable.
void Socket::Open(int descriptor, State state) {
    descriptor_ = descriptor;
    state_ = state;
    ++generation_;
    arrived_.clear();
    readNotifier_->setSocket(descriptor);
    readNotifier_->setEnabled(true);
    writeNotifier_->setSocket(descriptor);
}

bool Socket::Listen(const std::string& address, std::uint16_t port) {
    Close();
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    if (address.empty()) {
        where.sin_addr.s_addr = htonl(INADDR_ANY);
    } else if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        return false;
    }
    int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return false;
    int on = 1;
    ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(descriptor, SOMAXCONN) != 0) {
        ::close(descriptor);
        return false;
    }
    Open(descriptor, State::Listening);
    return true;
}

std::uint16_t Socket::LocalPort() const {
    if (descriptor_ < 0) return 0;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // After Listen with port 0, this is where the port the system chose is learned.
    if (::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
    return ntohs(local.sin_port);
}

std::string Socket::PeerAddress() const {
    if (state_ != State::Connected) return {};
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(descriptor_, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET) {
        return {};
    }
    char text[INET_ADDRSTRLEN] = {};
    if (!::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text)) return {};
    return text;
}

void Socket::OnPendingConnection(std::function<void(PendingConnection&)> callback) {
    onPendingConnection_ = std::move(callback);
}

void Socket::AcceptPending() {
    // Take every connection that is waiting: one notice may stand for several.
    const std::uint64_t listening = generation_;
    // The generation check ends the loop once a callback accepts onto this socket. The state check
    // ends it once a callback closes the socket.
    while (state_ == State::Listening && generation_ == listening) {
        int descriptor = ::accept4(descriptor_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            // EINTR and a connection aborted before it was taken are retried. EAGAIN (queue empty)
            // or any other error ends the loop.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        // Responses are written whole and then closed; nothing is gained by holding back a short last piece.
        int on = 1;
        ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        PendingConnection pending(descriptor);
        // pending is destroyed at the end of each pass, which closes the descriptor unless the
        // callback passed it to Accept.
        if (onPendingConnection_) onPendingConnection_(pending);
    }
}

bool Socket::Accept(PendingConnection& pending) {
    if (pending.Id() < 0) return false;
    Close();
    Open(pending.Release(), State::Connected);
    return true;
}

void Socket::OnDataArrived(std::function<void()> callback) {
    onDataArrived_ = std::move(callback);
}

void Socket::ReceiveArrived() {
    char chunk[16 * 1024];
    std::size_t received = 0;
    enum class End { None, FinishedSending, Gone } end = End::None;
    // A notice takes at most kMostBytesPerNotice, i.e. four full 16 KiB chunks. A peer that has
    // sent 40 KiB gives two full chunks and then an 8 KiB one, which ends the loop.
    while (received < kMostBytesPerNotice) {
        ssize_t n = ::recv(descriptor_, chunk, sizeof chunk, 0);
        if (n > 0) {
            arrived_.append(chunk, static_cast<std::size_t>(n));
            received += static_cast<std::size_t>(n);
            if (static_cast<std::size_t>(n) < sizeof chunk) break;  // drained; saves a call that would block
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The end of the peer's stream may be a half-close with the peer still reading; a failure is not.
        end = n == 0 ? End::FinishedSending : End::Gone;
        break;
    }
    // Taken before the callback, so that a callback that closes the socket or accepts a new
    // connection onto it is noticed. The old stream's end is then not reported against the new
    // connection.
    const std::uint64_t connection = generation_;
    if (!arrived_.empty() && onDataArrived_) onDataArrived_();
    // Bytes are reported before the end of the stream, so the owner reads the last data before
    // learning that the peer stopped.
    if (end == End::None || state_ != State::Connected || generation_ != connection) return;
    // An ended or failed stream keeps the descriptor readable; stop listening to it so the loop does not spin.
    readNotifier_->setEnabled(false);
    if (end == End::FinishedSending) {
        if (onPeerFinishedSending_) onPeerFinishedSending_();
    } else {
        if (onPeerClosed_) onPeerClosed_();
    }
}

void Socket::Read(std::string& into) {
    // Swapping into an empty target hands the buffer over without copying.
    if (into.empty()) {
        into.swap(arrived_);
    } else {
        into.append(arrived_);
    }
    arrived_.clear();
}

WriteResult Socket::Write(std::string_view bytes) {
    if (state_ != State::Connected) return {0, WriteFailure::NotASocket};
    if (bytes.empty()) return {};
    for (;;) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE. A
        // partial count is returned as it is, and the caller writes the rest later.
        ssize_t n = ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n >= 0) return {static_cast<std::size_t>(n), std::nullopt};
        if (errno != EINTR) return {0, ClassifyWriteError(errno)};
    }
}

void Socket::NotifyWhenWritable() {
    if (state_ == State::Connected) writeNotifier_->setEnabled(true);
}

void Socket::OnWritable(std::function<void()> callback) {
    onWritable_ = std::move(callback);
}

void Socket::ReportWritable() {
    // Disabled before the callback, so each request gives one notice and the callback may ask
    // again.
    writeNotifier_->setEnabled(false);
    if (onWritable_) onWritable_();
}

void Socket::OnPeerFinishedSending(std::function<void()> callback) {
    onPeerFinishedSending_ = std::move(callback);
}

void Socket::OnPeerClosed(std::function<void()> callback) {
    onPeerClosed_ = std::move(callback);
}

int Socket::Close() {
    // A socket holding nothing gives -1 without touching the notifiers. The descriptor is marked
    // released before close, so a failing close still leaves the socket Closed.
    if (descriptor_ < 0) return -1;
    readNotifier_->setEnabled(false);
    writeNotifier_->setEnabled(false);
    int descriptor = descriptor_;
    descriptor_ = -1;
    state_ = State::Closed;
    arrived_.clear();
    return ::close(descriptor) == 0 ? 0 : -1;
}

bool Socket::IsConnected() const {
    return state_ == State::Connected;
}

bool Socket::IsListening() const {
    return state_ == State::Listening;
}

}  // namespace platform::net
