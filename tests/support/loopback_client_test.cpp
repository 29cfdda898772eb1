// The loopback client fails a test rather than hang it when the server stops taking bytes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/loopback_client.h"

namespace server::http::testing {
namespace {

using namespace std::chrono_literals;

// A listener whose connections the system completes but nobody ever reads.
class DeafListener {
public:
    DeafListener() {
        descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(descriptor_, 1), 0);
        EXPECT_EQ(::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port_ = ntohs(address.sin_port);
    }
    ~DeafListener() { ::close(descriptor_); }
    std::uint16_t Port() const { return port_; }

private:
    int descriptor_ = -1;
    std::uint16_t port_ = 0;
};

TEST(LoopbackClient, SendToAServerThatNeverReadsFailsInsteadOfHanging) {
    DeafListener listener;
    LoopbackClient client(listener.Port(), 4096);
    // Far more than the socket buffers of both ends hold.
    const std::string bytes(64 * 1024 * 1024, 'x');
    const auto started = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(client.Send(bytes, 300ms), "the server took no bytes for 300 ms");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

}  // namespace
}  // namespace server::http::testing
