#pragma once

namespace platform::net {

// A connection that arrived on a listening socket and waits to be accepted onto a chosen socket. It owns
// the connection until a socket takes it (Socket::Accept); one that nobody takes is closed when this dies.
class PendingConnection {
public:
    explicit PendingConnection(int descriptor) : descriptor_(descriptor) {}
    ~PendingConnection();
    PendingConnection(const PendingConnection&) = delete;
    PendingConnection& operator=(const PendingConnection&) = delete;

    // Identifies the connection while it is pending; -1 once a socket has taken it.
    int Id() const { return descriptor_; }

    // Hands the descriptor over; the pending connection no longer owns it.
    int Release() {
        int descriptor = descriptor_;
        descriptor_ = -1;
        return descriptor;
    }

private:
    int descriptor_;
};

}  // namespace platform::net
