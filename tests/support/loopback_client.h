#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QSocketNotifier;

namespace server::http::testing {

// A client on a plain non-blocking POSIX socket whose reading is pumped by the test's own event loop, so the
// server and its clients share the one thread without either blocking the other.
class LoopbackClient {
public:
    // Connects to 127.0.0.1:port. A small receive buffer makes the server's writes block sooner.
    explicit LoopbackClient(std::uint16_t port, int receiveBufferBytes = 0);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    // Sends all of `bytes`, letting events run while the socket is full. Stops early when the server has
    // closed the connection, and fails the test when the server takes nothing for `timeout`.
    void Send(std::string_view bytes, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Closes this end; the server sees the peer close (or a reset when bytes are left unread).
    void Close();
    // Reading starts on; while paused, bytes pile up in the system and the server's writes come to block.
    void PauseReading();
    void ResumeReading();

    // Lets events run until the server has closed the connection; false on time-out.
    bool WaitUntilClosed(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    const std::string& Received() const { return received_; }
    // How many bytes each read notice found, in order.
    const std::vector<std::size_t>& ReadSizes() const { return readSizes_; }
    bool ClosedByServer() const { return closedByServer_; }

private:
    void ReadAvailable();

    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string received_;
    std::vector<std::size_t> readSizes_;
    bool closedByServer_ = false;
};

// Lets events run until `done` holds; false on time-out.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace server::http::testing
