// Feeds arbitrary query field texts to the readers of numbers. The C library's strtod, held to the same
// grammar (blanks only as leading space, no hexadecimal, no infinity or NaN), says what the leading number
// is; the whole-number and fixed-point readers must round it to the nearest, halves to even, or give
// nothing when that does not fit.
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "server/app/fields/day_number.h"
#include "server/app/fields/numeric_value.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

struct Expected {
    double value = 0;
    std::size_t length = 0;  // of the number, after the leading blanks; 0: no number
    bool outOfRange = false;
    bool subnormal = false;  // strtod and the reader may differ on whether such a value is in range
};

Expected ByStrtod(std::string_view text) {
    std::size_t blanks = 0;
    while (blanks < text.size() && (text[blanks] == ' ' || text[blanks] == '\t')) ++blanks;
    // strtod would also read hexadecimal, infinities, NaNs and other white space: the grammar's characters
    // stop at the first of those.
    const std::size_t end = text.find_first_not_of("0123456789+-.eE", blanks);
    const std::string number(text.substr(blanks, end == std::string_view::npos ? end : end - blanks));
    Expected expected;
    if (number.empty() || number.front() == ' ') return expected;
    char* stop = nullptr;
    errno = 0;
    expected.value = std::strtod(number.c_str(), &stop);
    expected.length = static_cast<std::size_t>(stop - number.c_str());
    if (expected.length == 0) expected.value = 0;
    expected.outOfRange = errno == ERANGE && (std::isinf(expected.value) || expected.value == 0);
    expected.subnormal = errno == ERANGE && expected.value != 0 && std::fabs(expected.value) < DBL_MIN;
    return expected;
}

// `rounded` is `value` to the nearest whole number, halves to the even one, when that lies in [low, high].
// `slack` allows for a value the reader had to round first (a decimal fraction scaled in a double).
template <typename Int>
void CheckRounded(std::optional<Int> rounded, long double value, long double slack = 0) {
    const long double low = std::numeric_limits<Int>::min();
    const long double high = std::numeric_limits<Int>::max();
    if (!rounded) {
        Require(value <= low - 0.5L + slack || value >= high + 0.5L - slack);
        return;
    }
    const long double difference = std::fabs(static_cast<long double>(*rounded) - value);
    Require(difference <= 0.5L + slack);
    if (slack == 0 && difference == 0.5L) Require(*rounded % 2 == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");  // strtod's decimal separator is the dot, as the readers' is
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Expected expected = ByStrtod(text);
    const std::optional<double> leading = app::LeadingNumber(text);

    if (expected.subnormal) return 0;
    if (expected.outOfRange) {
        Require(!leading);
        Require(!app::NumericValue16(text) && !app::NumericValue32(text) && !app::NumericValueFixed4(text));
        return 0;
    }
    Require(leading && *leading == expected.value);

    std::size_t blanks = 0;
    while (blanks < text.size() && (text[blanks] == ' ' || text[blanks] == '\t')) ++blanks;
    const std::string_view rest = text.substr(std::min(text.size(), blanks + expected.length));
    const bool onlyBlanksFollow = rest.find_first_not_of(" \t") == std::string_view::npos;
    Require(app::HoldsNumber(text) == (expected.length > 0 && onlyBlanksFollow));

    CheckRounded(app::NumericValue16(text), expected.value);
    CheckRounded(app::NumericValue32(text), expected.value);
    // Ten-thousandths: exact in a long double's wider mantissa; the reader may be off by the rounding of a
    // double's product.
    const long double scaled = static_cast<long double>(expected.value) * 10000.0L;
    if (std::fabs(scaled) < 0x1p62L) {
        CheckRounded(app::NumericValueFixed4(text), scaled, std::fabs(scaled) * 0x1p-52L);
    }

    // Dates out of query fields: a real calendar date from 1970 to the last day the count holds is its
    // distance from 31 December 1969 (every year divisible by 4 in that span is a leap year).
    if (size >= 6) {
        const auto field = [&](std::size_t i) { return static_cast<std::int16_t>(data[i] | data[i + 1] << 8); };
        const std::int16_t day = field(0), month = field(2), year = field(4);
        const auto count = app::DateToDayNumber(day, month, year);
        using namespace std::chrono;
        const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                  std::chrono::day(static_cast<unsigned>(day))};
        if (month >= 1 && month <= 12 && day >= 1 && day <= 31 && date.ok() && date >= 1970y / January / 1 &&
            date <= 2059y / September / 17) {
            Require(count && *count == (sys_days(date) - sys_days(1969y / December / 31)).count());
        }
    }
    return 0;
}
