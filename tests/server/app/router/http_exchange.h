#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace router_testing {

/// Sends one raw request text to 127.0.0.1:port and returns every byte the server sent before it closed
/// the connection, letting this thread's events run meanwhile (the server may live on this thread).
std::string Exchange(std::uint16_t port, const std::string& request);

/// A GET of `target` with the given extra header lines (each ending in CR LF).
std::string Get(std::uint16_t port, const std::string& target, const std::string& headerLines = "");

/// Retries a GET until a server answers (a child process that is still starting); empty on time-out.
std::string GetOnceListening(std::uint16_t port, const std::string& target,
                             std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// A port nobody listens on at the moment.
std::uint16_t FreePort();

/// The body of a response: what follows the blank line.
std::string BodyOf(const std::string& response);

/// "Basic " and the Base64 form of `credentials`.
std::string BasicAuthorization(const std::string& credentials);

}  // namespace router_testing
