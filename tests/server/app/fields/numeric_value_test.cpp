/*
 * Checks three readers of a text's leading number against one table: NumericValue16,
 * NumericValue32 and the four-decimal fixed point NumericValueFixed4. A second table checks
 * HoldsNumber, which accepts a text only when the whole of it is a number. In the first table,
 * text with no number reads as 0, and std::nullopt marks a value that leaves that width's range
 * once rounded. A last test switches LC_NUMERIC to a decimal-comma locale to show that '.' stays
 * the decimal point.
 */
#include "server/app/fields/numeric_value.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace app {
namespace {

// Shorthand for the out-of-range cells of the table below.
constexpr std::nullopt_t kNone = std::nullopt;

struct WidthCase {
    const char* name;
    std::string text;
    std::optional<std::int16_t> as16;
    std::optional<std::int32_t> as32;
    // For example, "1.23456" is read as 12346: the fifth decimal rounds the fourth.
    std::optional<Fixed4> as_fixed4;  // in ten-thousandths
};

// Lets gtest print the row's name in failure messages instead of a byte dump of the struct.
void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.name;
}

class NumericWidths : public testing::TestWithParam<WidthCase> {};

// Each text goes through all three widths, so one row shows the exact point at which a value drops
// out of the narrower ranges.
TEST_P(NumericWidths, ReadsTheLeadingNumber) {
    const WidthCase& c = GetParam();
    EXPECT_EQ(NumericValue16(c.text), c.as16);
    EXPECT_EQ(NumericValue32(c.text), c.as32);
    EXPECT_EQ(NumericValueFixed4(c.text), c.as_fixed4);
}

// Range is judged after rounding: "32767.5" rounds half to even to 32768 and so no longer fits 16
// bits, while "-32768.5" rounds to -32768 and does.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumericWidths,
    testing::Values(
        // Plain numbers and what may surround them.
        WidthCase{"Whole", "42", 42, 42, 420000}, WidthCase{"Negative", "-7", -7, -7, -70000},
        WidthCase{"PlusSign", "+3", 3, 3, 30000}, WidthCase{"LeadingBlanksSkipped", "  \t 12", 12, 12, 120000},
        WidthCase{"TrailingTextIgnored", "12abc", 12, 12, 120000}, WidthCase{"SecondNumberIgnored", "3 4", 3, 3, 30000},
        WidthCase{"Empty", "", 0, 0, 0}, WidthCase{"NoNumber", "abc", 0, 0, 0}, WidthCase{"SignAlone", "-", 0, 0, 0},
        WidthCase{"DotAlone", ".", 0, 0, 0}, WidthCase{"HexPrefixNotRead", "0x1F", 0, 0, 0},
        WidthCase{"BlankAfterSignEndsNumber", "- 5", 0, 0, 0},
        // Fractions and exponents.
        WidthCase{"FractionOnly", ".5", 0, 0, 5000}, WidthCase{"TrailingDot", "7.", 7, 7, 70000},
        WidthCase{"Exponent", "1e3", 1000, 1000, 10000000}, WidthCase{"NegativeExponent", "25E-1", 2, 2, 25000},
        WidthCase{"BareExponentMarkIgnored", "2e", 2, 2, 20000},
        WidthCase{"CommaIsNotADecimalPoint", "2,75", 2, 2, 20000},
        // Halves go to the even neighbour; other fractions to the nearest.
        WidthCase{"HalfToEvenUp", "1.5", 2, 2, 15000}, WidthCase{"HalfToEvenDown", "2.5", 2, 2, 25000},
        WidthCase{"NegativeHalf", "-0.5", 0, 0, -5000}, WidthCase{"AboveHalf", "2.51", 3, 3, 25100},
        WidthCase{"FourthDecimalHalfToEven", "0.00005", 0, 0, 0},
        WidthCase{"FourthDecimalRounded", "1.23456", 1, 1, 12346},
        // Range of each width, judged after rounding.
        WidthCase{"Largest16", "32767", 32767, 32767, 327670000},
        WidthCase{"Smallest16", "-32768", -32768, -32768, -327680000},
        WidthCase{"Beyond16", "32768", kNone, 32768, 327680000},
        WidthCase{"RoundsBeyond16", "32767.5", kNone, 32768, 327675000},
        WidthCase{"RoundsInto16", "-32768.5", -32768, -32768, -327685000},
        WidthCase{"Beyond32", "2147483648", kNone, kNone, 21474836480000},
        WidthCase{"Largest32", "-2147483648", kNone, -2147483648, -21474836480000},
        // A browser's millisecond clock, the usual "uniq", fits the fixed-point width only.
        WidthCase{"MillisecondClock", "1700000000123", kNone, kNone, 17000000001230000},
        WidthCase{"BeyondFixed4", "1e15", kNone, kNone, kNone},
        WidthCase{"BeyondDouble", "1e999", kNone, kNone, kNone}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// holds is true only when the text, blanks around it aside, is one complete number; a trailing
// word or an empty text makes it false.
struct HoldsCase {
    const char* name;
    std::string text;
    bool holds;
};

void PrintTo(const HoldsCase& c, std::ostream* os) {
    *os << c.name;
}

class NumericHolds : public testing::TestWithParam<HoldsCase> {};

TEST_P(NumericHolds, WholeTextMustBeTheNumber) {
    EXPECT_EQ(HoldsNumber(GetParam().text), GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(Fields, NumericHolds,
                         testing::Values(HoldsCase{"Whole", "2003", true}, HoldsCase{"BlanksAround", " 12 ", true},
                                         HoldsCase{"Fraction", "-1.5e2", true}, HoldsCase{"Empty", "", false},
                                         HoldsCase{"Blank", "  ", false}, HoldsCase{"TrailingText", "12abc", false},
                                         HoldsCase{"Word", "May", false}),
                         [](const testing::TestParamInfo<HoldsCase>& info) { return std::string(info.param.name); });

// The desktop program sets the user's locale; a decimal comma there must not change the reading.
TEST(NumericValue, DecimalPointWhateverTheLocale) {
    // The current setting is copied into a std::string because the pointer setlocale returns may
    // be overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Two common decimal-comma locales are tried; when setlocale fails, the locale is left as it
    // was, so the skip needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(NumericValueFixed4("1.25"), 12500);
    // Under a comma locale "2,75" still stops at the comma and reads 2.
    EXPECT_EQ(NumericValue16("2,75"), 2);
    // The EXPECTs above are not fatal, so this restore runs even when they fail, and later tests
    // keep the original numeric locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

}  // namespace
}  // namespace app
