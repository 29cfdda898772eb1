#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/pending_connection.h"

class QSocketNotifier;

namespace platform::net {

// Why a write took nothing. Only these kinds are told apart; every other error is Other.
enum class WriteFailure { WouldBlock, NotASocket, ResetByPeer, Other };

struct WriteResult {
    std::size_t taken = 0;
    std::optional<WriteFailure> failure;  // set exactly when the write failed
};

// A TCP socket on a non-blocking POSIX descriptor, watched by the event loop. It is either closed, listening
// or carrying one connection. Notices are delivered from the event loop on the owning thread; a callback may
// close the socket it was called for. The object lives as long as its owner and is reused for connection
// after connection.
class Socket {
public:
    Socket();
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Listens on an IPv4 address ("0.0.0.0" or empty for all interfaces) and port (0: a free one the system
    // picks). Closes whatever the socket held first. Returns whether listening started.
    bool Listen(const std::string& address, std::uint16_t port);
    // The local port while listening or connected, 0 otherwise.
    std::uint16_t LocalPort() const;
    // The peer's IPv4 address in dotted form while connected, the empty text otherwise.
    std::string PeerAddress() const;

    // Called once per arriving connection while listening. A connection the callback does not Accept onto
    // some socket is closed when the callback returns.
    void OnPendingConnection(std::function<void(PendingConnection&)> callback);
    // Takes a pending connection onto this socket (closing what it held before). False when the pending
    // connection was already taken.
    bool Accept(PendingConnection& pending);

    // Called when bytes have arrived on a connection; Read takes them.
    void OnDataArrived(std::function<void()> callback);
    // Appends the bytes that have arrived since the last Read to `into`, one char per byte.
    void Read(std::string& into);

    // Writes as much of `bytes` as the system takes now, without waiting.
    WriteResult Write(std::string_view bytes);
    // Asks for one OnWritable notice when a write would no longer block. The request lapses after its notice
    // and on Close, so a writable socket never keeps the event loop busy.
    void NotifyWhenWritable();
    void OnWritable(std::function<void()> callback);

    // Called once when the peer has finished sending: its stream ended in order. That alone does not end the
    // connection (the peer may only have shut down its sending side and still be reading), so writes go on
    // until one fails. No further read notices come after it.
    void OnPeerFinishedSending(std::function<void()> callback);
    // Called once when the connection is gone: reading failed (reset or any other error). The socket stays
    // open until Close.
    void OnPeerClosed(std::function<void()> callback);

    // Closes what the socket holds. 0 on success; non-zero when it held nothing or the system reported an
    // error (the descriptor is released either way).
    int Close();
    // True while the socket carries a connection (not when closed or listening).
    bool IsConnected() const;
    bool IsListening() const;

private:
    enum class State { Closed, Listening, Connected };

    void Open(int descriptor, State state);
    void AcceptPending();
    void ReceiveArrived();
    void ReportWritable();

    int descriptor_ = -1;
    // Counts connections taken, so a notice can tell whether its callback replaced the connection.
    std::uint64_t generation_ = 0;
    State state_ = State::Closed;
    std::string arrived_;
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
    std::function<void(PendingConnection&)> onPendingConnection_;
    std::function<void()> onDataArrived_;
    std::function<void()> onWritable_;
    std::function<void()> onPeerFinishedSending_;
    std::function<void()> onPeerClosed_;
};

}  // namespace platform::net
