#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::automation {

/// A 128-bit identifier of a class, interface or type library. Its text form is the braced, upper-case
/// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", which is also how the class registry stores it.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    /// Parses the braced text form (either case). Anything else gives no value. Usable in constant
    /// expressions, so fixed ids need no start-up code.
    static constexpr std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;
    bool IsNull() const;

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

namespace guid_detail {

// Positions of the dashes inside the braces of the text form.
inline constexpr std::array<std::size_t, 4> kDashes = {9, 14, 19, 24};
inline constexpr std::size_t kTextLength = 38;

constexpr bool IsDashPosition(std::size_t position) {
    for (std::size_t dash : kDashes) {
        if (dash == position) return true;
    }
    return false;
}

constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace guid_detail

constexpr std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != guid_detail::kTextLength || text.front() != '{' || text.back() != '}') return std::nullopt;
    Guid guid;
    std::size_t byte = 0;
    for (std::size_t i = 1; i + 1 < text.size();) {
        if (guid_detail::IsDashPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int high = guid_detail::HexValue(text[i]);
        const int low = guid_detail::HexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        guid.bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    return guid;
}

}  // namespace platform::automation
