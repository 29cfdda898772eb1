/*
 * Tests viewer creation, viewer liveness, timer ticks, the status picture and startup against a
 * `ServerState`. `CreateViewer` takes the state, the current tick, a key source and a prepare
 * callback that receives the slot index and returns a date. It picks the highest free slot below
 * the connection limit, which is capped at ten, and draws keys until one is positive and unlike
 * every live viewer's. `AdvanceViewers` ages live slots by elapsed tick time, and
 * `StatusAfterTick` chooses the picture from busy slots and how recent the last request is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "server/app/state/server_state.h"
#include "server/app/state/viewer_creation.h"

namespace {

using app::ServerState;
using app::StatusPicture;

// The date every prepare callback returns; the tests only check that it lands in `CurDate` and
// `ReqDate`.
constexpr std::int16_t kToday = 19000;

// Keys come from `key` upwards: a Key that a live viewer holds is drawn again.
std::optional<app::NewViewer> OpenViewer(ServerState& state, std::int32_t key = 100, std::uint32_t now = 0) {
    // `key` is incremented on each draw within one call, and each `OpenViewer` call starts again
    // at `key`. With slots 9 and 8 holding 100 and 101, a third call draws 100, then 101, and
    // keeps 102.
    return app::CreateViewer(
        state, now, [&key]() -> std::optional<std::int32_t> { return key++; }, [](int) { return kToday; });
}

// A key source that gives `draws` in order, then fails.
app::ViewerKeySource Draws(std::vector<std::optional<std::int32_t>> draws) {
    // The position is held inside the callable, so passing the same source to several
    // `CreateViewer` calls continues the sequence instead of restarting it.
    return [draws = std::move(draws), next = std::size_t{0}]() mutable {
        return next < draws.size() ? draws[next++] : std::nullopt;
    };
}

// With a limit of 3, slots 2, 1 and 0 go out in that order. The fourth request finds none, returns
// nothing, and still counts as a started session.
TEST(CreateViewer, HighestFreeSlotFirstThenBusy) {
    ServerState state;
    state.Config.MaxConnections = 3;

    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(OpenViewer(state)->ID);
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(OpenViewer(state));
    EXPECT_EQ(state.SessionsStarted, 4u);  // the busy answer counts too

    state.ViewerTable[1].InUse = false;
    // Freeing a middle slot makes it the highest free one again.
    EXPECT_EQ(OpenViewer(state)->ID, 1);
}

// A limit of 32 still starts at slot 9, and a limit of 0 yields no slot at all.
TEST(CreateViewer, NeverHandsOutMoreThanTenSlots) {
    ServerState state;
    state.Config.MaxConnections = 32;  // possible only in memory; the file reader already caps it
    EXPECT_EQ(OpenViewer(state)->ID, 9);
    EXPECT_EQ(app::ChooseViewerSlot(state.ViewerTable, 0), std::nullopt);
}

// Slot 9 carries leftovers from an earlier viewer, so the test can tell which fields are reset and
// which are kept.
TEST(CreateViewer, PreparesTheSlotAroundTheControlCalls) {
    ServerState state;
    state.Config.DefaultFeed = 5;  // no such feed: falls back to 0
    state.Config.LQByDef = app::kLowQualityByDefaultBit;
    app::ViewerSlot& slot = state.ViewerTable[9];
    slot.LastUniq = 123456;
    slot.IdleTicks = 6001;

    int preparedSlot = -1;
    // One key is drawn. The callback checks the slot's state at the moment it is called, before
    // the load request is set.
    const auto viewer = app::CreateViewer(state, 5000, Draws({45296}), [&](int i) {
        // The slot is already claimed, with its Key, when the control is prepared; the load is not yet asked for.
        preparedSlot = i;
        EXPECT_TRUE(slot.InUse);
        EXPECT_EQ(slot.Key, 45296);
        EXPECT_EQ(slot.IdleTicks, 0);
        EXPECT_EQ(slot.LoadState, app::LoadState::None);
        return kToday;
    });

    ASSERT_TRUE(viewer);
    EXPECT_EQ(preparedSlot, 9);
    EXPECT_EQ(viewer->ID, 9);
    EXPECT_EQ(viewer->Key, 45296);
    EXPECT_EQ(slot.SlotIndex, 9);
    // `IdleSince` is the `now` passed in, and the idle count from before (6001) is cleared to 0.
    EXPECT_EQ(slot.IdleSince, 5000u);
    EXPECT_EQ(slot.CurDate, kToday);
    EXPECT_EQ(slot.ReqDate, kToday);
    EXPECT_EQ(slot.ReqTime, 0);
    EXPECT_EQ(slot.LoadState, app::LoadState::Requested);
    EXPECT_EQ(slot.FeedIndex, 0);
    // An unusable default feed is corrected in the configuration itself, not only in this slot.
    EXPECT_EQ(state.Config.DefaultFeed, 0);
    EXPECT_EQ(slot.Quality, app::kLowQuality);
    EXPECT_EQ(slot.LastUniq, 123456);  // kept from the slot's previous viewer
}

// The draws run 7, 7, 0, -5, 9, 7, 2147483647 across four calls. The first keeps 7. The second
// rejects 7 (live in slot 9), 0 and -5, then keeps 9 for slot 8. The third reuses slot 9 with 7,
// and the fourth keeps the largest 32-bit value.
TEST(CreateViewer, KeysAreDrawnAgainUntilInRangeAndUnlikeEveryLiveViewers) {
    ServerState state;
    const auto keep = [](int) { return kToday; };
    const app::ViewerKeySource source = Draws({7, 7, 0, -5, 9, 7, 2147483647});
    EXPECT_EQ(app::CreateViewer(state, 0, source, keep)->Key, 7);
    EXPECT_EQ(app::CreateViewer(state, 0, source, keep)->Key, 9) << "7 is taken, 0 and -5 out of range";
    state.ViewerTable[9].InUse = false;
    const auto again = app::CreateViewer(state, 0, source, keep);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ID, 9);
    EXPECT_EQ(again->Key, 7) << "a free slot's old Key is no clash";
    EXPECT_EQ(app::CreateViewer(state, 0, source, keep)->Key, 2147483647);
}

// Each source fails for good, either by running out, always repeating a live key, or always giving
// 0. Creation therefore stops drawing, leaves slot 9 unclaimed, and still counts the session.
TEST(CreateViewer, NoViewerWithoutAUsableKey) {
    struct Row {
        const char* name;
        app::ViewerKeySource source;
    };
    const Row rows[] = {
        {"SourceFails", Draws({})},
        {"SourceGivesOnlyTakenKeys", [] { return std::optional<std::int32_t>(5); }},
        {"SourceGivesOnlyZero", [] { return std::optional<std::int32_t>(0); }},
    };
    for (const Row& row : rows) {
        ServerState state;
        state.ViewerTable[3].InUse = true;
        state.ViewerTable[3].Key = 5;
        EXPECT_FALSE(app::CreateViewer(state, 0, row.source, [](int) { return kToday; })) << row.name;
        EXPECT_FALSE(state.ViewerTable[9].InUse) << row.name;
        EXPECT_EQ(state.SessionsStarted, 1u) << row.name;
    }
}

// A default feed below `FeedCount` is kept, and without the low-quality bit the viewer gets high
// quality.
TEST(CreateViewer, DefaultFeedAndHighQuality) {
    ServerState state;
    state.Feeds.FeedCount = 3;
    state.Config.DefaultFeed = 2;
    OpenViewer(state);
    EXPECT_EQ(state.ViewerTable[9].FeedIndex, 2);
    EXPECT_EQ(state.ViewerTable[9].Quality, app::kHighQuality);
}

// Liveness needs all three of these: an index inside the ten slots, the slot in use, and a
// matching key.
TEST(IsLiveViewer, NeedsMatchingKeyAndSlotInUse) {
    ServerState state;
    const auto viewer = OpenViewer(state, 777);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(app::IsLiveViewer(state.ViewerTable, viewer->ID, 777));
    EXPECT_FALSE(app::IsLiveViewer(state.ViewerTable, viewer->ID, 778));
    EXPECT_FALSE(app::IsLiveViewer(state.ViewerTable, 8, 0));   // free slot, Key 0 matches but not in use
    EXPECT_FALSE(app::IsLiveViewer(state.ViewerTable, 10, 0));  // never handed out
    EXPECT_FALSE(app::IsLiveViewer(state.ViewerTable, 11, 0));
    EXPECT_FALSE(app::IsLiveViewer(state.ViewerTable, 255, 0));
    EXPECT_FALSE(app::IsLiveViewer(state.ViewerTable, -1, 0));
    state.ViewerTable[9].InUse = false;
    EXPECT_FALSE(app::IsLiveViewer(state.ViewerTable, viewer->ID, 777));
}

// Idle time is the tick count's, not the number of ticks: the waiting endpoints run extra ticks.
TEST(TimerTick, ViewerExpiresOnceTenMinutesPassWithoutARequest) {
    // The starts include one that wraps the 32-bit tick past its maximum and one just below the
    // sign change, so the arithmetic must stay unsigned.
    for (const std::uint32_t start : {0u, 1'000'000u, 0xFFFF'FFFFu - 1000, 0x7FFF'FF00u}) {
        ServerState state;
        OpenViewer(state, 100, start);
        const app::ViewerSlot& slot = state.ViewerTable[9];
        // Ten thousand ticks at an unchanged `now` add no idle time, because ageing follows the
        // tick count's difference from `IdleSince`.
        for (int tick = 0; tick < 10'000; ++tick) app::AdvanceViewers(state, start, {});
        EXPECT_TRUE(slot.InUse) << start;
        EXPECT_EQ(slot.IdleTicks, 0) << start;
        // A `now` earlier than `IdleSince` must not expire the viewer.
        app::AdvanceViewers(state, start - 50, {});  // a request served inside a tick, after its moment
        EXPECT_TRUE(slot.InUse) << start;
        // 600,000 ms gives `IdleTicks` 6000, at 100 ms each, and the viewer is still kept. One
        // millisecond more expires it.
        app::AdvanceViewers(state, start + 600'000, {});
        EXPECT_TRUE(slot.InUse) << start;
        EXPECT_EQ(slot.IdleTicks, 6000) << start;
        app::AdvanceViewers(state, start + 600'001, {});
        EXPECT_EQ(app::StatusAfterTick(state, start + 600'001).activeViewers, 0) << start;
        EXPECT_FALSE(slot.InUse) << start;
        app::AdvanceViewers(state, start + 900'000, {});
        EXPECT_EQ(slot.IdleTicks, 6000) << start << ": a free slot no longer ages";
    }
}

// From 2, three ticks count down to 0 and then stay there.
TEST(TimerTick, WaitCountdownStopsAtZero) {
    ServerState state;
    state.ViewerTable[4].WaitTicks = 2;
    for (int tick = 0; tick < 3; ++tick) app::AdvanceViewers(state, 0, {});
    EXPECT_EQ(state.ViewerTable[4].WaitTicks, 0);
}

// Slot 10 is in use and busy, yet it neither counts as active, nor makes the picture Busy, nor
// ages.
TEST(TimerTick, OnlyTheFirstTenSlotsCount) {
    ServerState state;
    state.ViewerTable[10].InUse = true;
    state.ViewerTable[10].Busy = true;
    app::AdvanceViewers(state, 0, {});
    const auto display = app::StatusAfterTick(state, 5000);
    EXPECT_EQ(display.activeViewers, 0);
    EXPECT_EQ(display.picture, StatusPicture::Idle);
    EXPECT_EQ(state.ViewerTable[10].IdleTicks, 0);
}

struct PictureRow {
    const char* name;
    std::uint32_t lastRequest, now;
    bool busySlot;
    StatusPicture expected;
};

class StatusPictures : public testing::TestWithParam<PictureRow> {};

// Only slot 3's busy flag is varied. The busy rows show that it outranks request recency.
TEST_P(StatusPictures, Choice) {
    const PictureRow& row = GetParam();
    ServerState state;
    state.LastRequestTick = row.lastRequest;
    state.ViewerTable[3].Busy = row.busySlot;
    EXPECT_EQ(app::StatusAfterTick(state, row.now).picture, row.expected);
    // Recency is `now - lastRequest` in unsigned 32-bit arithmetic. 0x100 - 0xFFFFFF00 = 0x200 =
    // 512, which is recent. 0x00100000 - 0xFFFFFF00 = 1,048,832, which is not. Exactly 1000 is not
    // recent.
    EXPECT_EQ(state.RecentActivity, row.now - row.lastRequest < 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatusPictures,
    testing::Values(PictureRow{"IdleAfterOneSecond", 10'000, 11'000, false, StatusPicture::Idle},
                    PictureRow{"CoastingWithin999ms", 10'000, 10'999, false, StatusPicture::Coasting},
                    PictureRow{"BusyWhateverTheRequestTimes", 10'000, 90'000, true, StatusPicture::Busy},
                    PictureRow{"BusyAlsoWhileCoasting", 10'000, 10'001, true, StatusPicture::Busy},
                    // The tick counter wraps after 49.7 days: 512 ms across the wrap is still recent.
                    PictureRow{"CoastingAcrossTheWrap", 0xFFFFFF00u, 0x100u, false, StatusPicture::Coasting},
                    // ...and across the change of sign after 24.9 days.
                    PictureRow{"CoastingAcrossTheSignChange", 0x7FFFFF00u, 0x80000100u, false, StatusPicture::Coasting},
                    PictureRow{"IdleLongAfterAcrossTheWrap", 0xFFFFFF00u, 0x00100000u, false, StatusPicture::Idle}),
    [](const testing::TestParamInfo<PictureRow>& info) { return info.param.name; });

// Every field is first set to a value unlike its startup one, so each reset shows.
TEST(FinishStartup, ResetsCountersAndMarksSettingsLoaded) {
    ServerState state;
    state.Config.SettingsLoaded = false;
    state.SessionsStarted = 4;
    state.ImagesServed = 9;
    state.LastFeed = 0;
    state.RecentActivity = true;
    app::FinishStartup(state, 1234);
    EXPECT_TRUE(state.Config.SettingsLoaded);
    EXPECT_EQ(state.SessionsStarted, 0u);
    EXPECT_EQ(state.ImagesServed, 0u);
    EXPECT_EQ(state.LastFeed, app::kNoFeedYet);
    // Both ticks take the value passed to `FinishStartup`, so recency and uptime start from the
    // same moment.
    EXPECT_EQ(state.StartTick, 1234u);
    EXPECT_EQ(state.LastRequestTick, 1234u);
    EXPECT_FALSE(state.RecentActivity);
}

}  // namespace
