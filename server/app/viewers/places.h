#pragma once

#include <cstdint>
#include <string>

#include "server/app/viewers/viewers.h"

namespace app {

/// "/places.json", for the busy page: how many viewer places the server offers, how many are taken and, when
/// none is free, the seconds until the first one frees up unless its viewer is used again meanwhile.
/// {"places":10,"inUse":10,"free":0,"nextFreeSeconds":412}; "nextFreeSeconds" is 0 while a place is free.
std::string PlacesJson(const Viewers& viewers, int maxConnections, std::uint32_t now);

}  // namespace app
