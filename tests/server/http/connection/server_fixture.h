#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/http/connection/http_server.h"
#include "tests/support/loopback_client.h"

namespace server::http::testing {

// A server listening on a free loopback port, with a handler that records every request it is given and
// answers with whatever the test puts in `respond` (by default a short fixed answer).
class ServerFixture : public ::testing::Test {
protected:
    explicit ServerFixture(HTTPServer::Limits limits = {}) : server_(limits) {}

    void SetUp() override {
        ASSERT_TRUE(server_.Listen("127.0.0.1", 0));
        port_ = server_.Host(HTTPServer::kListeningSocket).LocalPort();
        ASSERT_NE(port_, 0);
        server_.ProcessRequest = [this](const std::string& data) {
            requests_.push_back(data);
            return respond ? respond(data) : std::string(kAnswer);
        };
    }

    std::unique_ptr<LoopbackClient> Connect(int receiveBufferBytes = 0) {
        return std::make_unique<LoopbackClient>(port_, receiveBufferBytes);
    }

    bool WaitForSlot(int index, bool inUse) {
        return WaitFor([&] { return server_.SlotInUse(index) == inUse; });
    }

    static constexpr const char* kAnswer = "HTTP/1.0 200 OK\r\n\r\nok";

    HTTPServer server_;
    std::uint16_t port_ = 0;
    std::vector<std::string> requests_;
    std::function<std::string(const std::string&)> respond;
};

}  // namespace server::http::testing
