#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// Query fields are read the forgiving way browsers' pages have always relied on: the leading
// number of the text counts and whatever follows it is ignored ("12abc" is 12, "abc" is 0).
// Leading blanks (spaces and tabs) are skipped. A number is an optional sign, digits with an
// optional fraction (".5" and "5." both count), and an optional exponent ("1e3" is 1000);
// hexadecimal prefixes are not read. The dot is the decimal separator whatever the locale.

// The leading number; 0 when the text has none. Empty only when the number lies beyond a double's
// range (1e999, and also 1e-999).
std::optional<double> LeadingNumber(std::string_view text);

// True when the whole text, blanks around it aside, is one number as above.
bool HoldsNumber(std::string_view text);

// The leading number rounded to a whole number with halves to the even neighbour (1.5 and 2.5
// both give 2). Empty when the rounded value does not fit the width, so the caller keeps its
// default.
std::optional<std::int16_t> NumericValue16(std::string_view text);
std::optional<std::int32_t> NumericValue32(std::string_view text);

// A fixed-point number with four decimal places, held as a count of ten-thousandths
// (1.23456 gives 12346). Rounds halves to even at the fourth decimal.
using Fixed4 = std::int64_t;
inline constexpr Fixed4 kFixed4Scale = 10000;
std::optional<Fixed4> NumericValueFixed4(std::string_view text);

}  // namespace app
