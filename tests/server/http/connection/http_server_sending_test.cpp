// Sending answers over real loopback sockets: clients that half-close or stop reading must neither lose their
// own answer nor hold up anybody else's.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/pending_events.h"
#include "tests/server/http/connection/server_fixture.h"

namespace server::http::testing {
namespace {

using namespace std::chrono_literals;

// Bytes that differ from their neighbours, so a lost, doubled or misplaced piece shows.
std::string Patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return bytes;
}

// A client that can shut down its sending side; it reads from the test's event loop like LoopbackClient.
class HalfClosingClient {
public:
    explicit HalfClosingClient(std::uint16_t port) {
        descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        EXPECT_GE(descriptor_, 0);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
            EXPECT_EQ(errno, EINPROGRESS);
            pollfd connected{descriptor_, POLLOUT, 0};
            EXPECT_EQ(::poll(&connected, 1, 5000), 1);
        }
        notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadAvailable(); });
    }
    ~HalfClosingClient() { ::close(descriptor_); }

    // A request is far smaller than any socket buffer, so one send takes it.
    void SendAndShutDownSending(const std::string& request) {
        EXPECT_EQ(::send(descriptor_, request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
        EXPECT_EQ(::shutdown(descriptor_, SHUT_WR), 0);
    }

    bool WaitUntilClosed(std::chrono::milliseconds timeout = 10s) {
        return WaitFor([this] { return ended_; }, timeout);
    }
    const std::string& Received() const { return received_; }

private:
    void ReadAvailable() {
        char chunk[64 * 1024];
        for (;;) {
            ssize_t n = ::recv(descriptor_, chunk, sizeof chunk, 0);
            if (n > 0) {
                received_.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            ended_ = true;
            notifier_->setEnabled(false);
            return;
        }
    }

    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string received_;
    bool ended_ = false;
};

class HTTPServerSendingTest : public ServerFixture {};

TEST_F(HTTPServerSendingTest, ClientThatHalfClosesGetsTheWholeAnswer) {
    const std::string big = "HTTP/1.0 200 OK\r\n\r\n" + Patterned(5 * 1024 * 1024);
    struct Case {
        const char* name;
        // The handler lets events run long enough for the end of the client's stream to be seen first.
        bool handlerLetsEventsRun;
    };
    const std::vector<Case> cases = {{"DuringTheSend", false}, {"BeforeTheSend", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        respond = [&](const std::string&) {
            if (c.handlerLetsEventsRun) platform::events::LetEventsRunUntil([] { return false; }, 100ms);
            return big;
        };
        HalfClosingClient client(port_);
        client.SendAndShutDownSending("GET /big HTTP/1.0\r\n\r\n");
        ASSERT_TRUE(client.WaitUntilClosed());
        EXPECT_EQ(client.Received().size(), big.size());
        EXPECT_TRUE(client.Received() == big);
        EXPECT_TRUE(WaitForSlot(1, false));
    }
}

// One client asks for a big answer and never reads it; another reads its own big answer. Whichever answer
// started first, the reader's must not wait for the stalled one.
class StalledBesideReaderTest : public ServerFixture {
protected:
    // The stall limit is short so that a server that does hold the reader fails in seconds, not half a minute.
    StalledBesideReaderTest() : ServerFixture(HTTPServer::Limits{64 * 1024, 30'000ms, 3'000ms}) {}
};

TEST_F(StalledBesideReaderTest, ReaderIsServedWithinASecond) {
    const std::string stalledAnswer(16 * 1024 * 1024, 's');
    const std::string readerAnswer = "HTTP/1.0 200 OK\r\n\r\n" + Patterned(14 * 1024 * 1024);
    respond = [&](const std::string& data) { return data.starts_with("GET /stall") ? stalledAnswer : readerAnswer; };
    struct Case {
        const char* name;
        bool readerFirst;
    };
    const std::vector<Case> cases = {{"ReaderStartedAfterTheStalledOne", false},
                                     {"ReaderStartedBeforeTheStalledOne", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests_.clear();
        std::unique_ptr<LoopbackClient> stalled, reader;
        // Looked at a second after the reader could go, from a timer, so the look is not delayed by whatever
        // the server's sending may nest below the test's own wait.
        bool looked = false;
        bool servedWithinASecond = false;
        auto readerGo = [&] {
            QTimer::singleShot(1s, [&] {
                servedWithinASecond = reader->ClosedByServer() && reader->Received() == readerAnswer;
                looked = true;
            });
        };
        auto startStalled = [&] {
            stalled = Connect(4096);
            stalled->PauseReading();
            stalled->Send("GET /stall HTTP/1.0\r\n\r\n");
        };
        if (c.readerFirst) {
            // The reader holds back until the stalled client's answer has started, so the reader's answer is
            // part-way through and waiting on its socket when the stalled one begins.
            reader = Connect(64 * 1024);
            reader->PauseReading();
            reader->Send("GET /read HTTP/1.0\r\n\r\n");
            QTimer::singleShot(100ms, startStalled);
            QTimer::singleShot(300ms, [&] {
                readerGo();
                reader->ResumeReading();
            });
        } else {
            startStalled();
            QTimer::singleShot(100ms, [&] {
                reader = Connect();
                readerGo();
                reader->Send("GET /read HTTP/1.0\r\n\r\n");
            });
        }
        ASSERT_TRUE(WaitFor([&] { return looked && reader->ClosedByServer(); }));
        EXPECT_EQ(requests_.size(), 2u);
        EXPECT_TRUE(servedWithinASecond);
        EXPECT_EQ(reader->Received().size(), readerAnswer.size());
        EXPECT_TRUE(reader->Received() == readerAnswer);
        // The stalled client is still held by its answer, not closed.
        EXPECT_FALSE(stalled->ClosedByServer());
        server_.Disconnect();
        ASSERT_TRUE(WaitFor([&] { return !server_.SlotInUse(1) && !server_.SlotInUse(2); }));
    }
}

}  // namespace
}  // namespace server::http::testing
