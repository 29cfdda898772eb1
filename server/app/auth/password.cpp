/*
 * Turns each byte into two letters offset from 70, and reads the letters back two at a time, so
 * scrambling then unscrambling returns the original.
 */
#include "server/app/auth/password.h"

namespace app {

std::string ScramblePassword(std::string_view password) {
    std::string stored;
    stored.reserve(password.size() * 2);
    for (char c : password) {
        const auto code = static_cast<unsigned char>(c);
        // A space, code 0x20, becomes 2+70 'H' and then 0+70 'F'.
        stored += static_cast<char>((code >> 4) + 70);
        stored += static_cast<char>((code & 0x0F) + 70);
    }
    return stored;
}

std::string UnscramblePassword(std::string_view stored) {
    std::string password;
    std::size_t p = 0;
    do {
        const int first = p < stored.size() ? static_cast<unsigned char>(stored[p]) : 'F';
        const int second = p + 1 < stored.size() ? static_cast<unsigned char>(stored[p + 1]) : 'G';
        // The mask keeps out-of-range letters in one byte: a first letter 'Z' (90) gives 20*16 =
        // 320, which keeps 64.
        password += static_cast<char>(((first - 70) * 16 + (second - 70)) & 0xFF);
        p += 2;
    } while (p < stored.size());
    return password;
}

}  // namespace app
