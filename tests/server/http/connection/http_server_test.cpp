/*
 * Drives the HTTP server over real loopback connections and checks what each client receives,
 * which request texts the handler got in requests_, and how the numbered slots are taken and
 * freed. A test sets `respond` when it needs an answer other than kAnswer. Several handlers let
 * events run, connect new clients or close old ones while they run, so the server is checked while
 * nested inside its own answer. SlotInUse, ReceiveBuffer and Host expose per-slot state, so tests
 * wait on that state rather than on a clock.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <QTimer>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/pending_events.h"
#include "server/http/request/internal_error_response.h"
#include "tests/server/http/connection/server_fixture.h"

namespace server::http::testing {
namespace {

using namespace std::chrono_literals;

class HTTPServerTest : public ServerFixture {};

// After the second send the slot holds 17 bytes, "GET / HT" (8) plus "TP/1.0\r\n\r" (9), and
// nothing is handled, since the block ends only at the final LF; the handler then gets the text
// without its closing CRLF pair, and the slot's buffer is cleared.
TEST_F(HTTPServerTest, HeaderBlockInPiecesIsHandledOnceWithoutTrailingCR) {
    auto client = Connect();
    client->Send("GET / HT");
    ASSERT_TRUE(WaitFor([&] { return server_.ReceiveBuffer(1) == "GET / HT"; }));
    client->Send("TP/1.0\r\n\r");
    ASSERT_TRUE(WaitFor([&] { return server_.ReceiveBuffer(1).size() == 17; }));
    EXPECT_TRUE(requests_.empty());
    client->Send("\n");
    ASSERT_TRUE(client->WaitUntilClosed());
    EXPECT_EQ(requests_, std::vector<std::string>{"GET / HTTP/1.0"});
    EXPECT_EQ(client->Received(), kAnswer);
    EXPECT_TRUE(server_.ReceiveBuffer(1).empty());
    EXPECT_FALSE(server_.SlotInUse(1));
}

TEST_F(HTTPServerTest, RequestTextKeepsHeaderLinesJoinedByCRLF) {
    auto client = Connect();
    client->Send("GET /x HTTP/1.0\r\nHost: a\r\nAccept: */*\r\n\r\n");
    ASSERT_TRUE(client->WaitUntilClosed());
    EXPECT_EQ(requests_, std::vector<std::string>{"GET /x HTTP/1.0\r\nHost: a\r\nAccept: */*"});
}

// Only the header block reaches the handler: the 4-byte body and the pipelined GET behind it are
// dropped, and one answer ends the connection.
TEST_F(HTTPServerTest, BodyAndPipelinedRequestAreDiscarded) {
    auto client = Connect();
    client->Send("POST /a HTTP/1.0\r\nContent-Length: 4\r\n\r\nbodyGET /b HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(client->WaitUntilClosed());
    EXPECT_EQ(requests_, std::vector<std::string>{"POST /a HTTP/1.0\r\nContent-Length: 4"});
    EXPECT_EQ(client->Received(), kAnswer);
}

// std::exchange makes only the first call send the second request; the handler then lets events
// run so those bytes reach the server during the answer, and still just one request is recorded.
TEST_F(HTTPServerTest, BytesArrivingDuringTheAnswerAreNotTakenForANewRequest) {
    auto client = Connect();
    bool sentSecond = false;
    respond = [&](const std::string&) {
        // The answer lets events run (as the endpoints that wait for a load do) while a second request arrives.
        if (!std::exchange(sentSecond, true)) client->Send("GET /second HTTP/1.0\r\n\r\n");
        platform::events::LetEventsRunUntil([] { return false; }, 100ms);
        return std::string(kAnswer);
    };
    client->Send("GET /first HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(client->WaitUntilClosed());
    EXPECT_EQ(requests_, std::vector<std::string>{"GET /first HTTP/1.0"});
    EXPECT_EQ(client->Received(), kAnswer);
}

// Nine clients fill slots 1 to 9; the tenth is closed with no byte sent, and the overflow socket
// is left neither in use nor connected.
TEST_F(HTTPServerTest, NineSlotsServedAndTenthClosedWithoutAByte) {
    std::vector<std::unique_ptr<LoopbackClient>> clients;
    for (int i = 1; i <= 9; ++i) {
        clients.push_back(Connect());
        ASSERT_TRUE(WaitForSlot(i, true)) << "slot " << i;
    }
    auto tenth = Connect();
    ASSERT_TRUE(tenth->WaitUntilClosed());
    EXPECT_EQ(tenth->Received(), "");
    EXPECT_FALSE(server_.SlotInUse(HTTPServer::kOverflowSocket));
    EXPECT_FALSE(server_.Host(HTTPServer::kOverflowSocket).IsConnected());

    for (auto& client : clients) client->Send("GET / HTTP/1.0\r\n\r\n");
    for (auto& client : clients) {
        ASSERT_TRUE(client->WaitUntilClosed());
        EXPECT_EQ(client->Received(), kAnswer);
    }
    EXPECT_EQ(requests_.size(), 9u);
    // Freed slots are taken again, lowest first.
    auto next = Connect();
    EXPECT_TRUE(WaitForSlot(1, true));
}

// An empty string from the handler closes the connection with nothing written, yet the request
// still counts once.
TEST_F(HTTPServerTest, EmptyResponseClosesWithoutAByte) {
    respond = [](const std::string&) { return std::string(); };
    auto client = Connect();
    client->Send("GET / HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(client->WaitUntilClosed());
    EXPECT_EQ(client->Received(), "");
    EXPECT_EQ(requests_.size(), 1u);
}

// The server's end of the one connection open to `port`: the socket on that port that has a peer. Tests and
// server share the process, so the descriptor is found among the process's own.
int ServerSideDescriptor(std::uint16_t port) {
    int found = -1;
    // Only sockets bound to an IPv4 address on `port` with a peer match: the listening socket has
    // no peer, so getpeername fails for it, and the client's end has `port` as its peer's port,
    // not its own.
    for (int descriptor = 0; descriptor < 1024; ++descriptor) {
        struct stat status {};
        if (::fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
        sockaddr_in local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
        if (local.sin_family != AF_INET || ntohs(local.sin_port) != port) continue;
        if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
        EXPECT_EQ(found, -1) << "more than one connection on the port";
        found = descriptor;
    }
    return found;
}

TEST_F(HTTPServerTest, LargeResponseIsWrittenInChunksOf32767Bytes) {
    struct Case {
        const char* name;
        std::size_t size;
        // Small buffers on both ends: writes are cut short and would block, so the send resumes part-way
        // through a chunk.
        bool smallBuffers;
    };
    // With room for everything, 100,000 bytes go out as three 32767-byte chunks and 100000 − 3 ×
    // 32767 = 1699 bytes, the read sizes expected below.
    const std::vector<Case> cases = {{"RoomForTheWholeResponse", 100'000, false}, {"PartialWrites", 1'000'000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string response(c.size, '\0');
        for (std::size_t i = 0; i < response.size(); ++i) response[i] = static_cast<char>(i * 7 + i / 251);
        respond = [&](const std::string&) { return response; };
        // With room for the whole response every write takes its whole chunk, and the client reads each chunk
        // before the server writes the next.
        auto client = Connect(c.smallBuffers ? 4096 : 4 * 1024 * 1024);
        if (c.smallBuffers) {
            ASSERT_TRUE(WaitForSlot(1, true));
            // Once slot 1 holds the connection, the server's end gets a 4096-byte send buffer, set
            // from the test's own process, so the server's writes are cut short.
            const int serverSide = ServerSideDescriptor(port_);
            ASSERT_GE(serverSide, 0);
            const int small = 4096;
            ASSERT_EQ(::setsockopt(serverSide, SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
        }
        client->Send("GET /big HTTP/1.0\r\n\r\n");
        ASSERT_TRUE(client->WaitUntilClosed());
        EXPECT_TRUE(client->Received() == response);
        EXPECT_EQ(client->Received().size(), response.size());
        // For 1,000,000 bytes that is 1000000 / 32767 + 1 = 31 chunks, so more than 62 reads are
        // required.
        if (c.smallBuffers) {
            // Far more pieces than chunks: the writes were cut short.
            EXPECT_GT(client->ReadSizes().size(), 2 * (c.size / HTTPServer::kChunkBytes + 1));
        } else {
            EXPECT_EQ(client->ReadSizes(), (std::vector<std::size_t>{32767, 32767, 32767, 1699}));
        }
        EXPECT_TRUE(WaitForSlot(1, false));
    }
}

// A half block left by a client that went away does not carry over: the next client on slot 1
// starts with an empty buffer, and only its own request is handled.
TEST_F(HTTPServerTest, HalfHeaderThenDisconnectFreesSlotForAFreshClient) {
    auto first = Connect();
    first->Send("GET /half HT");
    ASSERT_TRUE(WaitFor([&] { return !server_.ReceiveBuffer(1).empty(); }));
    first->Close();
    ASSERT_TRUE(WaitForSlot(1, false));

    auto second = Connect();
    ASSERT_TRUE(WaitForSlot(1, true));
    EXPECT_EQ(server_.ReceiveBuffer(1), "");
    second->Send("GET /whole HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(second->WaitUntilClosed());
    EXPECT_EQ(requests_, std::vector<std::string>{"GET /whole HTTP/1.0"});
}

// The lines are joined by CRLF with none after the last, so the comparison is with exactly these
// twelve lines.
std::string TwelveLineInternalError() {
    const std::vector<std::string> lines = {
        "HTTP/1.0 500 Internal Server Error",
        "Server: Corvane HTTP server object",
        "Content-Type: text/html",
        "",
        "<html>",
        " <head><title>500 Internal server error</title></head>",
        " <body>",
        "  <p align=center><h1>Internal server error</h1><br>",
        "   There was an error trying to process this request.",
        "  </p>",
        " </body>",
        "</html>",
    };
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i == 0 ? "" : "\r\n") + lines[i];
    return joined;
}

// A std::exception, a thrown int and the std::out_of_range from at(3) on an empty string each
// bring the same page, never the handler's return value, and each frees slot 1.
TEST_F(HTTPServerTest, HandlerFailureIsAnsweredWithTheInternalErrorResponse) {
    ASSERT_EQ(InternalErrorResponse(), TwelveLineInternalError());
    struct Failure {
        const char* name;
        std::function<void()> fail;
    };
    const std::vector<Failure> failures = {
        {"StandardException", [] { throw std::runtime_error("boom"); }},
        {"NonStandardException", [] { throw 26001; }},
        {"OutOfRange", [] { std::string().at(3); }},
    };
    for (const Failure& failure : failures) {
        respond = [&](const std::string&) -> std::string {
            failure.fail();
            return "never sent";
        };
        auto client = Connect();
        client->Send("GET / HTTP/1.0\r\n\r\n");
        ASSERT_TRUE(client->WaitUntilClosed()) << failure.name;
        EXPECT_EQ(client->Received(), TwelveLineInternalError()) << failure.name;
        EXPECT_TRUE(WaitForSlot(1, false)) << failure.name;
    }
}

// The paused slow client leaves the 8 MiB send blocked; the timer, nested in that send loop,
// serves another client fully and then closes the slow one, and three requests in all show the
// server still answers afterwards.
TEST_F(HTTPServerTest, PeerDisconnectingMidResponseDoesNotDisturbOthers) {
    const std::string big(8 * 1024 * 1024, 'x');
    respond = [&](const std::string& data) { return data.starts_with("GET /big") ? big : std::string(kAnswer); };
    auto slow = Connect(4096);
    slow->PauseReading();
    std::unique_ptr<LoopbackClient> other;
    // Runs nested in the big response's send loop, once it is blocked on the unread socket.
    QTimer::singleShot(100ms, [&] {
        other = Connect();
        other->Send("GET /small HTTP/1.0\r\n\r\n");
        ASSERT_TRUE(other->WaitUntilClosed());
        slow->Close();
    });
    slow->Send("GET /big HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(WaitFor([&] { return other && other->ClosedByServer() && !server_.SlotInUse(1); }));
    EXPECT_EQ(other->Received(), kAnswer);

    auto after = Connect();
    after->Send("GET /after HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(after->WaitUntilClosed());
    EXPECT_EQ(after->Received(), kAnswer);
    EXPECT_EQ(requests_.size(), 3u);
}

// The first handler writes "x", which the client reads, then "y", left unread once the client
// pauses, so the close resets the connection; slot 1 then reads as free, yet the latecomer is put
// on slot 2, not on the slot whose handler is still running.
TEST_F(HTTPServerTest, SlotIsNotReusedWhileItsHandlerIsStillRunning) {
    std::unique_ptr<LoopbackClient> first, latecomer;
    bool slotOneFreeDuringLatecomer = false;
    bool latecomerOnSlotTwo = false;
    respond = [&](const std::string& data) -> std::string {
        if (data.starts_with("GET /late")) {
            slotOneFreeDuringLatecomer = !server_.SlotInUse(1);
            latecomerOnSlotTwo = server_.SlotInUse(2);
            return kAnswer;
        }
        // While this handler still runs, its peer resets the connection (it closes with a byte unread) and a
        // new client arrives.
        EXPECT_EQ(server_.Host(1).Write("x").taken, 1u);
        EXPECT_TRUE(WaitFor([&] { return first->Received() == "x"; }));
        first->PauseReading();
        EXPECT_EQ(server_.Host(1).Write("y").taken, 1u);
        first->Close();
        EXPECT_TRUE(WaitForSlot(1, false));
        latecomer = Connect();
        latecomer->Send("GET /late HTTP/1.0\r\n\r\n");
        EXPECT_TRUE(latecomer->WaitUntilClosed());
        return kAnswer;
    };
    first = Connect();
    first->Send("GET /hold HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(WaitFor([&] { return latecomer && latecomer->ClosedByServer(); }));
    EXPECT_TRUE(slotOneFreeDuringLatecomer);
    EXPECT_TRUE(latecomerOnSlotTwo);
    EXPECT_EQ(latecomer->Received(), kAnswer);
    EXPECT_TRUE(WaitFor([&] { return !server_.SlotInUse(1) && !server_.SlotInUse(2); }));
    EXPECT_FALSE(server_.Host(1).IsConnected());
}

// The timer's holder connects while the big send is blocked, and its handler closes the slow
// client, abandoning that answer; during the latecomer's handler slots 1 and 2 are in use and 3 is
// free, so the latecomer reused slot 1 and receives only kAnswer.
TEST_F(HTTPServerTest, SlotWhoseAnswerIsAbandonedIsReusedWithoutItsLeftovers) {
    const std::string big(8 * 1024 * 1024, 'x');
    std::unique_ptr<LoopbackClient> slow, holder, latecomer;
    bool latecomerOnSlotOne = false;
    respond = [&](const std::string& data) -> std::string {
        if (data.starts_with("GET /big")) return big;
        if (data.starts_with("GET /late")) {
            latecomerOnSlotOne = server_.SlotInUse(1) && server_.SlotInUse(2) && !server_.SlotInUse(3);
            return kAnswer;
        }
        // The big answer is waiting on its unread socket when its peer goes away (a close with bytes unread
        // resets the connection): the answer is abandoned and the slot is free at once for the next client.
        slow->Close();
        EXPECT_TRUE(WaitForSlot(1, false));
        latecomer = Connect();
        latecomer->Send("GET /late HTTP/1.0\r\n\r\n");
        EXPECT_TRUE(latecomer->WaitUntilClosed());
        return kAnswer;
    };
    slow = Connect(4096);
    slow->PauseReading();
    QTimer::singleShot(100ms, [&] {
        holder = Connect();
        holder->Send("GET /hold HTTP/1.0\r\n\r\n");
    });
    slow->Send("GET /big HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(WaitFor([&] { return holder && holder->ClosedByServer(); }));
    EXPECT_TRUE(latecomerOnSlotOne);
    EXPECT_EQ(latecomer->Received(), kAnswer);  // not a byte of the abandoned answer
    EXPECT_EQ(holder->Received(), kAnswer);
    EXPECT_TRUE(WaitFor([&] { return !server_.SlotInUse(1) && !server_.SlotInUse(2) && !server_.SlotInUse(3); }));
}

// Ports outside 0 to 65535, an unparsable address and a port held by another server are refused;
// port 0 then gets a fresh port, read back from host 0, and the server answers there.
TEST_F(HTTPServerTest, ListenRejectsBadPortsAndRestartsOnANewOne) {
    EXPECT_FALSE(server_.Listen("127.0.0.1", 65536));
    EXPECT_FALSE(server_.Listen("127.0.0.1", -1));
    EXPECT_FALSE(server_.Listen("not an address", 0));

    HTTPServer other;
    ASSERT_TRUE(other.Listen("127.0.0.1", 0));
    std::uint16_t taken = other.Host(HTTPServer::kListeningSocket).LocalPort();
    EXPECT_FALSE(server_.Listen("127.0.0.1", taken));

    ASSERT_TRUE(server_.Listen("127.0.0.1", 0));
    auto client = std::make_unique<LoopbackClient>(server_.Host(0).LocalPort());
    client->Send("GET / HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(client->WaitUntilClosed());
    EXPECT_EQ(client->Received(), kAnswer);
}

// The idle connection is closed and slot 1 freed, while the listening socket keeps listening.
TEST_F(HTTPServerTest, DisconnectClosesConnectionsButKeepsListening) {
    auto idle = Connect();
    ASSERT_TRUE(WaitForSlot(1, true));
    server_.Disconnect();
    EXPECT_TRUE(idle->WaitUntilClosed());
    EXPECT_FALSE(server_.SlotInUse(1));
    EXPECT_TRUE(server_.Host(HTTPServer::kListeningSocket).IsListening());
}

}  // namespace
}  // namespace server::http::testing
