// The notice an access log hears: once per answer, after its connection has ended, with what was sent.

#include <chrono>

#include "tests/server/http/connection/server_fixture.h"

namespace server::http::testing {
namespace {

// One notice as the listener got it, copied into owned strings so each record can still be read
// after the callback has returned.
struct Heard {
    std::string peerAddress;
    std::chrono::system_clock::time_point received;
    std::string request;
    std::string response;
    std::size_t sent = 0;
    bool connectionOpen = false;  // whether the answering slot still held its connection when told
};

class HTTPServerAnsweredTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // Each notice is kept with whether the first slot was still in use at that moment; each
        // test has one connection open at a time, so that slot is the one that answered.
        server_.Answered = [this](const AnsweredRequest& answered) {
            heard_.push_back({std::string(answered.peerAddress), answered.received, std::string(answered.request),
                              std::string(answered.response), answered.sent,
                              server_.SlotInUse(HTTPServer::kFirstSlot)});
        };
    }
    std::vector<Heard> heard_;
};

// The request is the header block without its closing empty line or last CRLF; sent equals every
// byte the client read, because the answer left whole; and connectionOpen false shows the notice
// came after the slot let its connection go.
TEST_F(HTTPServerAnsweredTest, ToldOnceAfterTheWholeAnswerLeft) {
    const auto before = std::chrono::system_clock::now();
    auto client = Connect();
    client->Send("GET /a HTTP/1.0\r\nUser-Agent: t\r\n\r\n");
    ASSERT_TRUE(client->WaitUntilClosed());
    // The notice may come after the client has seen the close, so the test waits for it.
    ASSERT_TRUE(WaitFor([&] { return !heard_.empty(); }));

    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].peerAddress, "127.0.0.1");
    EXPECT_GE(heard_[0].received, before);
    EXPECT_LE(heard_[0].received, std::chrono::system_clock::now());
    EXPECT_EQ(heard_[0].request, "GET /a HTTP/1.0\r\nUser-Agent: t");
    EXPECT_EQ(heard_[0].response, kAnswer);
    EXPECT_EQ(heard_[0].sent, client->Received().size());
    EXPECT_FALSE(heard_[0].connectionOpen);
}

// An 8 MiB answer to a paused client connected with 4096 cannot leave whole; once the client
// closes, the answer is given up and the notice still comes, with sent below the response size.
TEST_F(HTTPServerAnsweredTest, AbandonedAnswerToldWithWhatWasSent) {
    respond = [](const std::string&) { return "HTTP/1.0 200 OK\r\n\r\n" + std::string(8 << 20, 'x'); };
    auto client = Connect(4096);
    client->PauseReading();
    client->Send("GET /big HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(WaitForSlot(HTTPServer::kFirstSlot, true));
    client->Close();
    ASSERT_TRUE(WaitFor([&] { return !heard_.empty(); }));

    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_LT(heard_[0].sent, heard_[0].response.size());
}

// A connection closed before its header block ends gets no answer and no notice; a throwing
// handler still leads to an answer, the internal-error page, so that connection is told.
TEST_F(HTTPServerAnsweredTest, ConnectionsWithoutAnAnswerAreNotTold) {
    auto client = Connect();
    client->Send("GET /never-fin");
    client->Close();
    ASSERT_TRUE(WaitForSlot(HTTPServer::kFirstSlot, false));
    respond = [](const std::string&) -> std::string { throw std::runtime_error("handler failed"); };
    auto second = Connect();
    second->Send("GET /fails HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(second->WaitUntilClosed());
    ASSERT_TRUE(WaitFor([&] { return !heard_.empty(); }));
    // Only the second connection had an answer, the internal-error page.
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].request, "GET /fails HTTP/1.0");
    EXPECT_EQ(heard_[0].sent, second->Received().size());
}

// Both rounds get the full answer although the listener throws every time, so a throw from
// Answered does not stop later connections.
TEST_F(HTTPServerAnsweredTest, AListenerThatThrowsDoesNotStopTheServer) {
    server_.Answered = [](const AnsweredRequest&) { throw std::runtime_error("log failed"); };
    for (int i = 0; i < 2; ++i) {
        auto client = Connect();
        client->Send("GET / HTTP/1.0\r\n\r\n");
        ASSERT_TRUE(client->WaitUntilClosed());
        EXPECT_EQ(client->Received(), kAnswer);
    }
}

}  // namespace
}  // namespace server::http::testing
