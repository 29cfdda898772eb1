/*
 * Reads the machine clocks: wall time broken into local date and time fields through localtime_r,
 * and a steady millisecond counter for measuring intervals.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform::clock {

namespace {

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

LocalDate TodayLocal() {
    std::tm local = LocalNow();
    // struct tm counts years from 1900 and months from 0, hence the corrections. TodayLocal and
    // NowLocal each read the clock on their own.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

LocalTimeOfDay NowLocal() {
    std::tm local = LocalNow();
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

LocalTimestamp LocalTimeOf(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    // A moment the system cannot convert yields the default timestamp, 1970-01-01 00:00:00 with
    // offset 0.
    if (!localtime_r(&seconds, &local)) return {};
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(local.tm_gmtoff)};
}

uint32_t TickCount() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // Example: a count of 2^32 + 5 ms reads as 5.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // keeps the low 32 bits: wraps
}

void SleepMilliseconds(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform::clock
