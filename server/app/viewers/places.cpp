/*
 * Counts the viewer places handed out among the first `places` slots, works out how soon the least
 * recently used one expires, and writes both as the places JSON.
 */
#include "server/app/viewers/places.h"

#include <algorithm>

namespace app {

std::string PlacesJson(const Viewers& viewers, int maxConnections, std::uint32_t now) {
    const int places = std::clamp(maxConnections, 0, kServedSlotCount);
    int inUse = 0;
    std::uint32_t soonestMs = kMostIdleMs;
    for (int i = 0; i < places; ++i) {
        const ViewerSlot& slot = viewers[static_cast<std::size_t>(i)];
        if (!slot.InUse) continue;
        ++inUse;
        // Idle time is capped at the limit so that the subtraction below never wraps below zero.
        const std::uint32_t idle = std::min(TicksBetween(slot.IdleSince, now), kMostIdleMs);
        // This is the time left before the viewer expires. For example, 188,000 ms idle leaves
        // 412,000 ms, which makes nextFree (412000 + 999) / 1000 + 1 = 413 seconds.
        soonestMs = std::min(soonestMs, kMostIdleMs - idle);
    }
    const int free = places - inUse;
    // Expiry comes on the first tick past the limit, so round up to whole seconds.
    const std::uint32_t nextFree = free > 0 ? 0 : (soonestMs + 999) / 1000 + 1;
    return "{\"places\":" + std::to_string(places) + ",\"inUse\":" + std::to_string(inUse) +
           ",\"free\":" + std::to_string(free) + ",\"nextFreeSeconds\":" + std::to_string(nextFree) + "}";
}

}  // namespace app
