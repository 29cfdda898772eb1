#include "server/app/auth/base64.h"

#include <cstdint>

namespace app {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A position past the end of the input gives the empty text, which counts as 0; a character outside the
// alphabet counts as -1.
std::int32_t SextetAt(std::string_view text, std::size_t index, bool paddedWithA) {
    if (index >= text.size()) return 0;
    if (paddedWithA) return 0;
    auto found = kAlphabet.find(text[index]);
    return found == std::string_view::npos ? -1 : static_cast<std::int32_t>(found);
}

}  // namespace

std::string frombase64(std::string_view basein) {
    std::string result;
    std::size_t p = 0;  // zero-based position of the group's first character
    do {
        const bool thirdIsPad = p + 2 < basein.size() && basein[p + 2] == '=';
        const bool fourthIsPad = p + 3 < basein.size() && basein[p + 3] == '=';
        const std::int32_t w = SextetAt(basein, p, false) * 262144 + SextetAt(basein, p + 1, false) * 4096 +
                               SextetAt(basein, p + 2, thirdIsPad) * 64 + SextetAt(basein, p + 3, fourthIsPad);
        const auto bits = static_cast<std::uint32_t>(w);
        result += static_cast<char>((bits >> 16) & 0xFF);
        if (!thirdIsPad) result += static_cast<char>((bits >> 8) & 0xFF);
        if (!fourthIsPad) result += static_cast<char>(bits & 0xFF);
        p += 4;
    } while (p + 1 < basein.size());  // the one-based loop stops once its position is not below the length
    return result;
}

}  // namespace app
