#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/events/pending_events.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

// A blocking client descriptor connected to 127.0.0.1:port; the system completes the handshake itself.
int ConnectTo(std::uint16_t port) {
    int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(descriptor, reinterpret_cast<const sockaddr*>(&server), sizeof server), 0);
    return descriptor;
}

// A listening socket that accepts every connection onto `connection`.
class SocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(listener_.Listen("127.0.0.1", 0));
        listener_.OnPendingConnection([this](PendingConnection& pending) {
            if (acceptArrivals_) connection_.Accept(pending);
        });
    }
    void TearDown() override {
        if (client_ >= 0) ::close(client_);
    }

    void ConnectClient() {
        client_ = ConnectTo(listener_.LocalPort());
        ASSERT_TRUE(events::LetEventsRunUntil([this] { return connection_.IsConnected(); }, 5s));
    }

    Socket listener_;
    Socket connection_;
    bool acceptArrivals_ = true;
    int client_ = -1;
};

TEST_F(SocketTest, ListeningSocketIsNotConnected) {
    EXPECT_TRUE(listener_.IsListening());
    EXPECT_FALSE(listener_.IsConnected());
    EXPECT_NE(listener_.LocalPort(), 0);
}

TEST_F(SocketTest, PendingConnectionNobodyTakesIsClosed) {
    acceptArrivals_ = false;
    client_ = ConnectTo(listener_.LocalPort());
    events::LetEventsRunUntil([] { return false; }, 100ms);
    pollfd ended{client_, POLLIN, 0};
    ASSERT_EQ(::poll(&ended, 1, 5000), 1);  // a bounded wait: the blocking read below then returns at once
    char byte;
    EXPECT_LE(::recv(client_, &byte, 1, 0), 0);  // end of stream or reset, never a byte
    EXPECT_FALSE(connection_.IsConnected());
}

// How the peer ends its side decides the notice: the end of its stream (a close or a half-close, which look
// the same from here) leaves the connection usable for writing; only a failure means it is gone.
TEST_F(SocketTest, EndOfThePeersStreamIsToldApartFromALostConnection) {
    struct Case {
        const char* name;
        bool leaveBytesUnread;  // a close with unread bytes resets the connection
        bool shutdownOnly;      // shutdown(SHUT_WR): the peer stops sending but goes on reading
        const char* notice;
    };
    const std::vector<Case> cases = {
        {"Close", false, false, "finished"},
        {"HalfClose", false, true, "finished"},
        {"CloseWithUnreadBytes", true, false, "closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> notices;
        std::string received;
        connection_.OnDataArrived([&] {
            notices.push_back("data");
            connection_.Read(received);
        });
        connection_.OnPeerFinishedSending([&] { notices.push_back("finished"); });
        connection_.OnPeerClosed([&] { notices.push_back("closed"); });
        ConnectClient();
        if (c.leaveBytesUnread) {
            ASSERT_EQ(connection_.Write("unread").taken, 6u);
        }
        ASSERT_EQ(::send(client_, "abc", 3, 0), 3);
        if (c.shutdownOnly) {
            ASSERT_EQ(::shutdown(client_, SHUT_WR), 0);
        } else {
            ::close(client_);
            client_ = -1;
        }
        ASSERT_TRUE(events::LetEventsRunUntil([&] { return !notices.empty() && notices.back() != "data"; }, 5s));
        EXPECT_EQ(received, "abc");
        EXPECT_EQ(notices, (std::vector<std::string>{"data", c.notice}));
        EXPECT_TRUE(connection_.IsConnected());  // open until its owner closes it

        if (c.shutdownOnly) {
            // The half-closed peer still gets what is written to it.
            ASSERT_EQ(connection_.Write("reply").taken, 5u);
            pollfd readable{client_, POLLIN, 0};
            ASSERT_EQ(::poll(&readable, 1, 5000), 1);
            char reply[8] = {};
            EXPECT_EQ(::recv(client_, reply, sizeof reply, MSG_DONTWAIT), 5);
            EXPECT_EQ(std::string(reply), "reply");
            ::close(client_);
            client_ = -1;
        }
        EXPECT_EQ(connection_.Close(), 0);
    }
}

TEST_F(SocketTest, WriteFailuresAreToldApart) {
    int small = 4096;
    ConnectClient();
    ::setsockopt(client_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    const std::string block(64 * 1024, 'x');
    WriteResult written;
    for (int i = 0; i < 1000 && !written.failure; ++i) written = connection_.Write(block);
    EXPECT_EQ(written.failure, WriteFailure::WouldBlock);
    EXPECT_EQ(written.taken, 0u);

    // Closing with unread bytes resets the connection.
    ::close(client_);
    client_ = -1;
    ASSERT_TRUE(
        events::LetEventsRunUntil([&] { return connection_.Write(block).failure == WriteFailure::ResetByPeer; }, 5s));

    EXPECT_EQ(connection_.Close(), 0);
    EXPECT_NE(connection_.Close(), 0);  // nothing left to close
    EXPECT_EQ(connection_.Write(block).failure, WriteFailure::NotASocket);
}

TEST_F(SocketTest, WritableNoticeComesOnceWhenTheReaderCatchesUp) {
    int writableNotices = 0;
    connection_.OnWritable([&] { ++writableNotices; });
    ConnectClient();
    const std::string block(64 * 1024, 'x');
    while (!connection_.Write(block).failure) {}
    connection_.NotifyWhenWritable();
    events::LetEventsRunUntil([] { return false; }, 50ms);
    EXPECT_EQ(writableNotices, 0);

    std::vector<char> sink(1 << 20);
    while (::recv(client_, sink.data(), sink.size(), MSG_DONTWAIT) > 0) {}
    ASSERT_TRUE(events::LetEventsRunUntil([&] { return writableNotices > 0; }, 5s));
    events::LetEventsRunUntil([] { return false; }, 50ms);
    EXPECT_EQ(writableNotices, 1);  // the request lapses after its notice
}

}  // namespace
}  // namespace platform::net
