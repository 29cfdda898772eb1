/*
 * Reads the time of day from a still's file name and formats seconds as a clock. The time is the
 * HHMMSS that follows the yymmdd date in the name.
 */
#include "server/app/endpoints/still_time.h"

namespace app {

namespace {

constexpr std::size_t kTimeAt = 6;  // yymmdd, then HHMMSS

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string TwoDigits(int value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::string_view StillFileName(std::string_view framePath) {
    const auto slash = framePath.find_last_of('/');
    return slash == std::string_view::npos ? framePath : framePath.substr(slash + 1);
}

int StillSecondOfDay(std::string_view framePath) {
    const std::string_view name = StillFileName(framePath);
    int parts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = kTimeAt + 2 * i;
        // Reading stops at the first pair that is missing or not digits, and that part and the
        // ones after it stay 0. "030512100015.jpg" gives 10*3600 + 0*60 + 15 = 36015.
        if (at + 2 > name.size() || !IsDigit(name[at]) || !IsDigit(name[at + 1])) break;
        parts[i] = (name[at] - '0') * 10 + (name[at + 1] - '0');
    }
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

std::string ClockText(int secondOfDay) {
    // 36015 gives "10:00:15".
    return TwoDigits(secondOfDay / 3600) + ":" + TwoDigits(secondOfDay / 60 % 60) + ":" + TwoDigits(secondOfDay % 60);
}

}  // namespace app
