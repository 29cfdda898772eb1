#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/events/single_shot_timer.h"
#include "platform/net/socket.h"
#include "server/http/connection/answered_request.h"

namespace server::http {

// The server object: one listening socket, nine client slots and an overflow socket. It collects each
// client's bytes until the blank line that ends the header block, raises ProcessRequest with the block,
// writes the returned response in chunks, one chunk per writable notice so other events run between them,
// and closes the connection: one request and one response per connection (HTTP/1.0 without keep-alive).
// Everything runs on the event loop's thread; handlers may nest other connections' work inside them, but
// sending never waits, so no answer is held up by another connection's reader.
class HTTPServer {
public:
    static constexpr int kListeningSocket = 0;
    static constexpr int kFirstSlot = 1;
    static constexpr int kLastSlot = 9;
    static constexpr int kOverflowSocket = 10;
    static constexpr int kSocketCount = 11;
    // A single write never exceeds a 16-bit signed length.
    static constexpr std::size_t kChunkBytes = 32767;

    struct Limits {
        // Largest header block, blank line included. A longer one is answered 431 and its connection closed.
        std::size_t headerBlockBytes = 64 * 1024;
        // A connection that has not completed its header block by then is closed and its slot freed.
        std::chrono::milliseconds headerTimeout{30'000};
        // A response that makes no progress for this long (the peer stopped reading) is abandoned.
        std::chrono::milliseconds sendStallTimeout{30'000};
    };

    // Receives the header block (request line and header lines joined by CR LF, without the blank line) and
    // returns the exact bytes to send; the empty text sends nothing. Any exception it lets out is answered
    // with InternalErrorResponse().
    using ProcessRequestEvent = std::function<std::string(const std::string& data)>;

    HTTPServer() : HTTPServer(Limits{}) {}
    explicit HTTPServer(Limits limits);
    ~HTTPServer();  // Disconnect()
    HTTPServer(const HTTPServer&) = delete;
    HTTPServer& operator=(const HTTPServer&) = delete;

    ProcessRequestEvent ProcessRequest;

    // Told once per answer after its connection has ended, whether it was sent whole or abandoned, so that
    // what it does (an access log's write) never delays the answer itself. Not told for connections that
    // ended before their header block was complete, nor for those lost while the handler ran.
    using AnsweredEvent = std::function<void(const AnsweredRequest& answered)>;
    AnsweredEvent Answered;

    // (Re)starts listening on an IPv4 address ("0.0.0.0": all interfaces) and port (0: a free one; read it
    // from Host(0).LocalPort()). False when the port is outside 0..65535 or listening failed.
    bool Listen(const std::string& address = "0.0.0.0", std::int64_t port = 0);
    // Closes every socket that carries a connection; the listening socket and idle slots are left alone.
    void Disconnect();

    platform::net::Socket& Host(int index) { return *slots_.at(index).host; }
    bool SlotInUse(int index) const {
        const SlotState state = slots_.at(index).state;
        return state == SlotState::Reading || state == SlotState::Answering || state == SlotState::Sending;
    }
    const std::string& ReceiveBuffer(int index) const { return slots_.at(index).receiveBuffer; }

private:
    enum class SlotState {
        Free,       // no connection: the next one may take the slot
        Reading,    // a connection whose header block is not complete yet
        Answering,  // ProcessRequest is running for the complete header block
        Sending,    // the response is written as the socket takes it, until it is all sent or the connection fails
        // The connection was lost (or dropped) while ProcessRequest ran: the slot is not handed to a new
        // connection until the handler returns.
        AnsweringClosed,
    };

    struct Slot {
        std::unique_ptr<platform::net::Socket> host;
        SlotState state = SlotState::Free;
        std::string receiveBuffer;
        std::string peerAddress;
        std::chrono::system_clock::time_point received;
        std::string request;   // while Sending: the header block the response answers
        std::string response;  // while Sending: the whole response, of which `sent` bytes are written
        std::size_t sent = 0;
        std::unique_ptr<platform::events::SingleShotTimer> headerTimer;
        // While Sending: restarted by every write that makes progress; when it runs out the peer is dropped.
        std::unique_ptr<platform::events::SingleShotTimer> stallTimer;
    };

    void AcceptPending(platform::net::PendingConnection& pending);
    void ReceiveArrived(int index);
    void Answer(int index, std::string request);
    void SendNextChunk(int index);
    void PeerFinishedSending(int index);
    void PeerClosed(int index);
    void Drop(int index);
    // The connection is gone: the slot is free, or stays taken until a running ProcessRequest returns.
    static void Release(Slot& slot);

    Limits limits_;
    // Bytes that arrive on a slot after its header block was complete; read only to be dropped.
    std::string discarded_;
    std::array<Slot, kSocketCount> slots_;
};

}  // namespace server::http
