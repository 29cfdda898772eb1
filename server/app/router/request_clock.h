#pragma once

#include <cstdint>
#include <functional>

#include "platform/locale/locale.h"

namespace app {

/// What the router takes from the machine when a request arrives.
struct RequestMoment {
    std::uint32_t tick = 0;               // millisecond tick count (32 bits, wraps)
    platform::locale::LocalDateTime now;  // a new viewer's day
    platform::locale::DateOrder dateOrder = platform::locale::DateOrder::MonthDayYear;  // the user's locale
};

/// Where the router reads the moment of a request: the machine's clock and locale, or a test's.
class RequestClock {
public:
    virtual ~RequestClock() = default;
    virtual RequestMoment Now() const = 0;
};

/// The machine's moment: the tick count it is given (the platform clock, or a test's counter), the local
/// date and time and the user's date order.
class MachineRequestClock final : public RequestClock {
public:
    using TickCount = std::function<std::uint32_t()>;
    explicit MachineRequestClock(TickCount tickCount) : tickCount_(std::move(tickCount)) {}
    RequestMoment Now() const override;

private:
    TickCount tickCount_;
};

}  // namespace app
