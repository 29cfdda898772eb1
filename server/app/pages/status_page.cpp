/*
 * Fills the server status template. From raw counters and the running time it derives a
 * days/hours/minutes/seconds text, an images-per-minute rate and an HTML table of the ten viewer
 * slots, then replaces each placeholder once. The rate is returned beside the text so the caller
 * can keep it.
 */
#include "server/app/pages/status_page.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "server/app/pages/template_replace.h"

namespace app {

namespace {

constexpr std::string_view kCellStart = "<font face=\"arial\" size=\"3\" color=\"#000000\">";

}  // namespace

std::string RunningTime(std::uint32_t seconds) {
    // Worked example: 90061 seconds gives 1 day with 3661 left over, which is 1 hour, 1 minute and
    // 1 second.
    const std::uint32_t days = seconds / 86400;
    const std::uint32_t inDay = seconds % 86400;
    return std::to_string(days) + " days " + std::to_string(inDay / 3600) + " hours " +
           std::to_string(inDay % 3600 / 60) + " minutes " + std::to_string(inDay % 3600 % 60) + " seconds.";
}

std::uint32_t ComputeImagesPerMinute(std::uint32_t imagesServed, std::uint32_t seconds) {
    // A running time under one second counts as one second, so the division never divides by zero.
    // For example, 45 images over 120 seconds is 22.5 per minute, which nearbyint rounds to 22.
    const double minutes = std::max<std::uint32_t>(seconds, 1) / 60.0;
    // nearbyint rounds in the default mode, which sends halves to the even neighbour.
    const double rate = std::nearbyint(imagesServed / minutes);
    // Clamping before the cast keeps a rate above the 32-bit maximum from being converted out of
    // range. Such a rate is possible: up to 4294967295 images in one second is 60 times that per
    // minute.
    return static_cast<std::uint32_t>(std::min<double>(rate, std::numeric_limits<std::uint32_t>::max()));
}

std::string ConnectionTable(const std::array<bool, 10>& inUse) {
    std::string table = "<table cellpadding=\"3\" cellspacing=\"0\" border=\"0\">";
    table += "<tr><td width=\"100\">";
    table += kCellStart;
    table += "<b><u>Connection</u></b></font></td>";
    table += "<td width=\"200\">";
    table += kCellStart;
    table += "<b><u>Status</u></b></font></td></tr>";
    for (std::size_t i = 0; i < inUse.size(); ++i) {
        table += "<tr><td width=\"100\">";
        table += kCellStart;
        table += "<center>" + std::to_string(i) + "</center></font></td>";
        table += "<td width=\"200\">";
        table += kCellStart;
        table += inUse[i] ? "Connected" : "Not Connected";
        table += "</font></td></tr>";
    }
    table += "</table>";
    return table;
}

StatusPage FillStatusPage(std::string text, const StatusPageValues& values) {
    // Milliseconds are truncated to whole seconds, and both the rate and the running-time text use
    // that truncated value.
    const std::uint32_t seconds = values.RunningMs / 1000;
    const std::uint32_t imagesPerMinute = ComputeImagesPerMinute(values.ImagesServed, seconds);
    const auto connected = std::count(values.InUse.begin(), values.InUse.end(), true);

    ReplaceFirst(text, "$avfeeds", "1");
    ReplaceFirst(text, "$sfcons", std::to_string(values.SessionsStarted));
    // Any value other than 255 shows the single feed's name.
    ReplaceFirst(text, "$lfeed", values.LastFeed != 255 ? "Kestle Footage" : "None");
    ReplaceFirst(text, "$ccons", std::to_string(connected));
    ReplaceFirst(text, "$sfimg", std::to_string(values.ImagesServed));
    ReplaceFirst(text, "$uptime", RunningTime(seconds));
    ReplaceFirst(text, "$imgpm", std::to_string(imagesPerMinute));
    ReplaceFirst(text, "$conninfo", ConnectionTable(values.InUse));
    return {std::move(text), imagesPerMinute};
}

}  // namespace app
