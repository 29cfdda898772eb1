/*
 * Turns the sixteen bytes into the braced upper-case text that Parse accepts, and tests whether
 * every byte is zero.
 */
#include "platform/automation/guid.h"

#include <algorithm>

namespace platform::automation {

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "{";
    for (std::uint8_t byte : bytes) {
        // The size counts the brace and the digits so far, so after four bytes (9 characters) a
        // dash goes in, as Parse expects.
        if (guid_detail::IsDashPosition(text.size())) text += '-';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    text += '}';
    return text;
}

bool Guid::IsNull() const {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace platform::automation
