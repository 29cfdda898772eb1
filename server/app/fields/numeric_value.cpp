#include "server/app/fields/numeric_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace app {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

// Length of the number that starts text, 0 when it does not start with one.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t int_start = i;
    i = SkipDigits(text, i);
    bool has_digits = i > int_start;
    if (i < text.size() && text[i] == '.') {
        const std::size_t frac_start = i + 1;
        const std::size_t frac_end = SkipDigits(text, frac_start);
        if (has_digits || frac_end > frac_start) {
            has_digits = true;
            i = frac_end;
        }
    }
    if (!has_digits) return 0;
    // An exponent counts only when digits follow it: "2e" is 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exp_end = SkipDigits(text, j);
        if (exp_end > j) i = exp_end;
    }
    return i;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

template <typename Int>
std::optional<Int> RoundToWidth(std::optional<double> value, double scale = 1.0) {
    if (!value) return std::nullopt;
    // The default rounding mode sends halves to the even neighbour.
    const double rounded = std::nearbyint(*value * scale);
    // Both bounds are exact powers of two, so the comparison is exact even for 64 bits.
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    const double high = -low;  // one past the largest value
    if (!(rounded >= low && rounded < high)) return std::nullopt;
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view text) {
    text = TrimLeadingBlanks(text);
    const std::size_t length = NumberLength(text);
    if (length == 0) return 0.0;
    std::string_view number = text.substr(0, length);
    // from_chars takes no leading plus sign.
    if (number.front() == '+') number.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Beyond a double's range either way (1e999, 1e-999): no value, so the caller keeps its default.
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool HoldsNumber(std::string_view text) {
    text = TrimLeadingBlanks(text);
    const std::size_t length = NumberLength(text);
    if (length == 0) return false;
    for (char c : text.substr(length))
        if (!IsBlank(c)) return false;
    return true;
}

std::optional<std::int16_t> NumericValue16(std::string_view text) {
    return RoundToWidth<std::int16_t>(LeadingNumber(text));
}

std::optional<std::int32_t> NumericValue32(std::string_view text) {
    return RoundToWidth<std::int32_t>(LeadingNumber(text));
}

std::optional<Fixed4> NumericValueFixed4(std::string_view text) {
    return RoundToWidth<Fixed4>(LeadingNumber(text), static_cast<double>(kFixed4Scale));
}

}  // namespace app
