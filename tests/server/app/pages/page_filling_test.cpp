/*
 * Checks the two fillers that take their values straight from ServerState: the status filler,
 * which also writes the computed images-per-minute back into the state, and the playback filler,
 * which takes the quality choices from the configuration bits.
 */
#include <gtest/gtest.h>

#include "server/app/pages/page_filling.h"

namespace {

TEST(FillStatusPageFor, ShowsTheServerStateAndStoresTheRate) {
    app::ServerState state;
    state.SessionsStarted = 3;
    state.ImagesServed = 10;
    state.LastFeed = 0;
    // The 32-bit counter wraps between start and now, yet the unsigned difference is still 90000
    // ms; 10 images in 90 s is 6.67 a minute, shown as 7.
    state.StartTick = 0xFFFFFF00u;  // 90 seconds of running time across the counter's wrap
    state.ViewerTable[1].InUse = true;
    state.ViewerTable[10].InUse = true;  // never handed out, never shown

    const std::string page =
        app::FillStatusPageFor(state, "$sfcons|$lfeed|$ccons|$sfimg|$uptime|$imgpm", 0xFFFFFF00u + 90'000u);

    EXPECT_EQ(page, "3|Kestle Footage|1|10|0 days 0 hours 1 minutes 30 seconds.|7");
    EXPECT_EQ(state.ImagesPerMinute, 7u);
}

TEST(FillStatusPageFor, StoresTheRateEvenWhenTheTemplateHasNoPlaceForIt) {
    app::ServerState state;
    state.ImagesServed = 4;
    // 4 images within the first second count as 4 × 60 = 240 a minute.
    EXPECT_EQ(app::FillStatusPageFor(state, "", 500), "");
    EXPECT_EQ(state.ImagesPerMinute, 240u);
}

TEST(FillPlaybackPageFor, UsesTheViewerAndTheQualitySettings) {
    app::ServerState state;
    state.Config.LQByDef = app::kLowQualityByDefaultBit;
    EXPECT_EQ(app::FillPlaybackPageFor(state, "$ID/$KEY/$Quality/$DATEFORM", {4, 3600},
                                       platform::locale::DateOrder::DayMonthYear),
              "4/3600/<Option>High Quality<Option selected>Low Quality/DD/MM/YY");

    // With high quality not allowed, only Low Quality is offered, and it is selected.
    state.Config.HQAllow = app::kHighQualityNotAllowedBit;
    EXPECT_EQ(app::FillPlaybackPageFor(state, "$Quality", {0, 0}, platform::locale::DateOrder::MonthDayYear),
              "<Option selected>Low Quality");
}

}  // namespace
