// Where the server is sounder than a plain reading of its contract: bounded header blocks, idle and stalled
// connections released, and no busy waiting on a slow reader.
#include <gtest/gtest.h>

#include <QTimer>
#include <ctime>
#include <string>

#include "platform/events/pending_events.h"
#include "tests/server/http/connection/server_fixture.h"

namespace server::http::testing {
namespace {

using namespace std::chrono_literals;

class HTTPServerMendsTest : public ServerFixture {};

TEST_F(HTTPServerMendsTest, OversizeHeaderBlockClosesTheConnectionAndFreesTheSlot) {
    auto client = Connect();
    client->Send("GET / HTTP/1.0\r\nX-Filler: " + std::string(70 * 1024, 'a'));
    ASSERT_TRUE(client->WaitUntilClosed());
    EXPECT_TRUE(WaitForSlot(1, false));
    EXPECT_EQ(server_.ReceiveBuffer(1), "");
    EXPECT_TRUE(requests_.empty());

    auto next = Connect();
    next->Send("GET / HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(next->WaitUntilClosed());
    EXPECT_EQ(next->Received(), kAnswer);
}

// With bytes left unread the close resets the connection, and a reset may overtake the answer. A block that
// ends exactly at the limit leaves nothing unread, so the answer must always arrive whole.
TEST_F(HTTPServerMendsTest, HeaderBlockReachingTheLimitIsAnswered431) {
    auto client = Connect();
    std::string block = "GET / HTTP/1.0\r\nX-Filler: ";
    block += std::string(64 * 1024 - block.size(), 'a');
    client->Send(block);
    ASSERT_TRUE(client->WaitUntilClosed());
    EXPECT_EQ(client->Received(), "HTTP/1.0 431 Request Header Fields Too Large\r\n\r\n");
    EXPECT_TRUE(requests_.empty());
    EXPECT_TRUE(WaitForSlot(1, false));
}

TEST_F(HTTPServerMendsTest, HeaderBlockJustUnderTheLimitIsServed) {
    auto client = Connect();
    std::string request = "GET / HTTP/1.0\r\nX: ";
    request += std::string(64 * 1024 - request.size() - 4, 'b') + "\r\n\r\n";
    ASSERT_EQ(request.size(), 64u * 1024);
    client->Send(request);
    ASSERT_TRUE(client->WaitUntilClosed());
    EXPECT_EQ(client->Received(), kAnswer);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].size(), 64u * 1024 - 4);
}

class ShortTimeoutsTest : public ServerFixture {
protected:
    ShortTimeoutsTest() : ServerFixture(HTTPServer::Limits{64 * 1024, 300ms, 300ms}) {}
};

TEST_F(ShortTimeoutsTest, IncompleteHeaderBlockTimesOutAndFreesTheSlot) {
    auto idle = Connect();
    idle->Send("GET / HTTP/1.0\r\n");
    ASSERT_TRUE(WaitForSlot(1, true));
    ASSERT_TRUE(idle->WaitUntilClosed(5s));
    EXPECT_FALSE(server_.SlotInUse(1));
    EXPECT_EQ(idle->Received(), "");
    EXPECT_TRUE(requests_.empty());
}

TEST_F(ShortTimeoutsTest, AnswerTakingLongerThanTheHeaderTimeoutIsNotCut) {
    respond = [](const std::string&) {
        platform::events::LetEventsRunUntil([] { return false; }, 600ms);
        return std::string(kAnswer);
    };
    auto client = Connect();
    client->Send("GET / HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(client->WaitUntilClosed(5s));
    EXPECT_EQ(client->Received(), kAnswer);
}

TEST_F(ShortTimeoutsTest, PeerThatStopsReadingIsAbandonedAndItsSlotFreed) {
    respond = [](const std::string&) { return std::string(8 * 1024 * 1024, 'x'); };
    auto stalled = Connect(4096);
    stalled->PauseReading();
    stalled->Send("GET / HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(WaitForSlot(1, true));
    ASSERT_TRUE(WaitForSlot(1, false));
    EXPECT_FALSE(server_.Host(1).IsConnected());
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST_F(HTTPServerMendsTest, WaitingOnASlowReaderDoesNotSpin) {
    const std::string big(4 * 1024 * 1024, 'x');
    respond = [&](const std::string&) { return big; };
    auto slow = Connect(4096);
    slow->PauseReading();
    double cpuAtStart = 0;
    double cpuWhileBlocked = -1;
    // The send loop is blocked on the unread socket for about a second, with nothing else to do.
    QTimer::singleShot(100ms, [&] { cpuAtStart = ProcessCpuSeconds(); });
    QTimer::singleShot(1100ms, [&] {
        cpuWhileBlocked = ProcessCpuSeconds() - cpuAtStart;
        slow->ResumeReading();
    });
    slow->Send("GET / HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(slow->WaitUntilClosed());
    EXPECT_EQ(slow->Received().size(), big.size());
    // A spinning loop would burn the whole second; a sleeping one wakes only for the timers.
    EXPECT_LT(cpuWhileBlocked, 0.2);
    EXPECT_GE(cpuWhileBlocked, 0.0);
}

}  // namespace
}  // namespace server::http::testing
