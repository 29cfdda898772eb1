// Feeds arbitrary bytes to the Basic credentials check and what it is built from: base64 decoding and the
// stored password's scramble. Credentials a browser would send, encoded here by the standard alphabet,
// must decode to themselves and pass against the stored form of their password, whatever the header name's
// letter case, and fail against any other password.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "server/app/auth/base64.h"
#include "server/app/auth/credentials.h"
#include "server/app/auth/password.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

// Standard base64 with padding, as browsers send credentials.
std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        encoded += kAlphabet[(group >> 18) & 63];
        encoded += kAlphabet[(group >> 12) & 63];
        encoded += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        encoded += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return encoded;
}

// "Authorization:" with the letters whose bit is set in `mask` in upper case, the others in lower case.
std::string HeaderName(std::uint32_t mask) {
    std::string name = "authorization";
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (mask & (1u << i)) name[i] = static_cast<char>(name[i] - 'a' + 'A');
    }
    return name + ":";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Whatever arrives: no fault, and a result of at most three bytes for every four characters and three.
    Require(app::frombase64(bytes).size() <= bytes.size() / 4 * 3 + 3);
    (void)app::CredentialsMatch(bytes, bytes, app::ScramblePassword(bytes));
    (void)app::UnscramblePassword(bytes);

    if (size < 3) return 0;
    // Two bytes choose the header name's letter case and where the user name ends; the rest is the user name
    // (its colons dropped: the first colon ends it) and the password.
    const std::uint32_t mask = static_cast<std::uint32_t>(data[0]) << 8 | data[1];
    const std::string_view text = bytes.substr(2);
    const std::size_t split = data[1] % (text.size() + 1);
    std::string user(text.substr(0, split));
    std::erase(user, ':');
    const std::string password(text.substr(split));

    const std::string credentials = user + ":" + password;
    Require(app::frombase64(Base64(credentials)) == credentials);
    if (!password.empty()) Require(app::UnscramblePassword(app::ScramblePassword(password)) == password);

    const std::string authorization = "Basic " + Base64(credentials);
    const std::string request = "GET / HTTP/1.0\r\n" + HeaderName(mask) + " " + authorization + "\r\n\r\n";
    Require(app::CredentialsMatch(request, authorization, app::ScramblePassword(password)));
    Require(!app::CredentialsMatch(request, authorization, app::ScramblePassword(password + "x")));
    Require(!app::CredentialsMatch(request, std::nullopt, app::ScramblePassword(password)));
    return 0;
}
