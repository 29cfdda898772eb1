/*
 * Loopback HTTP helpers for the router tests. Exchange sends raw request text and returns
 * everything received until the server closes the connection. Get wraps a target in an HTTP/1.0
 * GET, and GetOnceListening repeats Get until a server that is still starting answers or the
 * time-out passes. FreePort, BodyOf and BasicAuthorization supply a port, a response body and a
 * Basic credentials value.
 */
#include "tests/server/app/router/http_exchange.h"

#include <QThread>

#include <stdexcept>

#include "server/http/connection/http_server.h"
#include "tests/support/loopback_client.h"

namespace router_testing {

using server::http::testing::LoopbackClient;

std::string Exchange(std::uint16_t port, const std::string& request) {
    LoopbackClient client(port);
    client.Send(request);
    // An error here, rather than a partial reply, is what GetOnceListening treats as "not
    // listening yet".
    if (!client.WaitUntilClosed()) throw std::runtime_error("the server never closed the connection");
    return client.Received();
}

std::string Get(std::uint16_t port, const std::string& target, const std::string& headerLines) {
    // The extra header lines go between the request line and the closing empty line that ends the
    // headers.
    return Exchange(port, "GET " + target + " HTTP/1.0\r\n" + headerLines + "\r\n");
}

std::string GetOnceListening(std::uint16_t port, const std::string& target, std::chrono::milliseconds timeout) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < giveUp) {
        try {
            std::string response = Get(port, target);
            // An empty reply is retried as well, like a refused connection.
            if (!response.empty()) return response;
        } catch (const std::runtime_error&) {
            // Not listening yet.
        }
        QThread::msleep(50);
    }
    return {};
}

std::uint16_t FreePort() {
    server::http::HTTPServer probe;
    if (!probe.Listen("127.0.0.1", 0)) throw std::runtime_error("no free port");
    return probe.Host(server::http::HTTPServer::kListeningSocket).LocalPort();
}

std::string BodyOf(const std::string& response) {
    const auto end = response.find("\r\n\r\n");
    // +4 skips the CR LF CR LF; a response with no blank line has no body and gives an empty
    // string.
    return end == std::string::npos ? std::string() : response.substr(end + 4);
}

std::string BasicAuthorization(const std::string& credentials) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Base64 over groups of three bytes, each giving four alphabet characters. A final group of 2
    // bytes ends in one '=', one of 1 byte ends in two. For example "me:secret" has 9 bytes, so 3
    // groups and 12 characters with no padding.
    for (std::size_t i = 0; i < credentials.size(); i += 3) {
        const std::size_t left = credentials.size() - i;
        // The cast to unsigned char keeps bytes above 0x7F from sign-extending into the upper bits
        // of the group.
        std::uint32_t group = static_cast<unsigned char>(credentials[i]) << 16;
        if (left > 1) group |= static_cast<unsigned char>(credentials[i + 1]) << 8;
        if (left > 2) group |= static_cast<unsigned char>(credentials[i + 2]);
        encoded += kAlphabet[(group >> 18) & 63];
        encoded += kAlphabet[(group >> 12) & 63];
        encoded += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        encoded += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return "Basic " + encoded;
}

}  // namespace router_testing
