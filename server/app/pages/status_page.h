#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {

/// The values the status page shows.
struct StatusPageValues {
    std::uint32_t SessionsStarted = 0;
    std::uint32_t ImagesServed = 0;
    std::int16_t LastFeed = 255;      // 255: no frame shown yet
    std::uint32_t RunningMs = 0;      // milliseconds since start-up, wrap-safe
    std::array<bool, 10> InUse = {};  // viewer slots 0..9
};

struct StatusPage {
    std::string Text;
    std::uint32_t ImagesPerMinute = 0;  // to be stored by the caller whether or not the page shows it
};

/// "D days H hours M minutes S seconds." for a running time of `seconds`.
std::string RunningTime(std::uint32_t seconds);

/// Images served per minute over `seconds` of running time (at least one), rounded to the nearest whole
/// number with halves to the even neighbour.
std::uint32_t ComputeImagesPerMinute(std::uint32_t imagesServed, std::uint32_t seconds);

/// The HTML table of the ten viewer slots and whether each is connected.
std::string ConnectionTable(const std::array<bool, 10>& inUse);

/// Fills the status page template: "$avfeeds", "$sfcons", "$lfeed", "$ccons", "$sfimg", "$uptime",
/// "$imgpm" and "$conninfo", each at its first occurrence only.
StatusPage FillStatusPage(std::string templateText, const StatusPageValues& values);

}  // namespace app
