/*
 * Gathers the tick, local date-time and date order in one call for each request.
 */
#include "server/app/router/request_clock.h"

namespace app {

RequestMoment MachineRequestClock::Now() const {
    return {tickCount_(), platform::locale::LocalNow(), platform::locale::UserDateOrder()};
}

}  // namespace app
