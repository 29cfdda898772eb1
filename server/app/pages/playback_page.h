#pragma once

#include <cstdint>
#include <string>

#include "platform/locale/locale.h"

namespace app {

/// The values a playback page is filled with.
struct PlaybackPageValues {
    bool HighQualityAllowed = true;
    bool LowQualityByDefault = false;
    int ID = 0;
    std::int32_t Key = 0;
    platform::locale::DateOrder DateOrder = platform::locale::DateOrder::MonthDayYear;
};

/// The entries of the quality selection list, high quality first.
std::string QualityOptions(bool highQualityAllowed, bool lowQualityByDefault);

/// "MM/DD/YY", "DD/MM/YY" or "YY/MM/DD".
std::string DatePattern(platform::locale::DateOrder order);

/// The three date inputs in the locale's order, joined by CR LF; each keeps its own trailing "/".
std::string DateInputs(platform::locale::DateOrder order);

/// Fills a playback page template: "$Quality" (first), "$FEED" (all), "$ID" (first), "$KEY" (first),
/// "$DATEFORM" (all), "$DATEBLOCK" (all), in that order.
std::string FillPlaybackPage(std::string templateText, const PlaybackPageValues& values);

}  // namespace app
