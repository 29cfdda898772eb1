// Viewers as browsers see them: the playback pages that create them, the busy page, the placeholders for
// requests that name no live viewer, and expiry after ten idle minutes.

#include <QWidget>

#include <set>

#include "platform/locale/locale.h"
#include "server/app/pages/playback_page.h"
#include "tests/server/app/router/router_fixture.h"

namespace router_testing {
namespace {

// Option-word bit that preselects Low Quality and gives a new viewer quality 10, per the table
// below.
constexpr int kLowQualityByDefault = 64;
// Option-word bit that leaves only the Low Quality choice on the page.
constexpr int kHighQualityNotAllowed = 32;

const std::string kImageHead = "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\n";

// Each of the ten controls has its panel, never shown, and a scan disables its controls meanwhile.
TEST_F(RouterTest, ControlsHaveHiddenPanelsThatAScanDisables) {
    Start();
    const QList<QWidget*> refreshButtons = host->ControlsWindow().findChildren<QWidget*>("refreshButton");
    ASSERT_EQ(refreshButtons.size(), 10);
    EXPECT_FALSE(host->ControlsWindow().isVisible());
    for (QWidget* refresh : refreshButtons) EXPECT_FALSE(refresh->isVisible());

    app::ViewerControl& control = host->Controls()[3];
    // While control 3 scans, every refresh button but its own is disabled, which also shows the
    // panels are in control order.
    control.StartImageLoad();
    for (QWidget* refresh : refreshButtons)
        EXPECT_EQ(refresh->isEnabled(), refresh != refreshButtons[3]);  // panels in the order of the controls
    // Each pass returns true while work remains, so the scan is driven to its end before
    // FinishImageLoad re-enables every button.
    while (control.ImageLoadPass()) {}
    control.FinishImageLoad();
    for (QWidget* refresh : refreshButtons) EXPECT_TRUE(refresh->isEnabled());
}

struct QualityCase {
    const char* name;
    int optionFlags;
    std::string options;  // the "$Quality" replacement
    int viewerQuality;
};

class PlaybackPage : public RouterTest, public testing::WithParamInterface<QualityCase> {};

// With the default ten connections the highest slot, 9, is handed out first, so the new viewer is
// read from ViewerTable[9].
TEST_P(PlaybackPage, IsFilledForTheNewViewer) {
    Start({.OptionFlags = GetParam().optionFlags});
    // Moving the clock before the request shows that LastRequestTick is stamped with the request's
    // own tick.
    now += 5;
    const std::string response = Request("/jplayback.html");

    const app::ViewerSlot& slot = State().ViewerTable[9];
    ASSERT_TRUE(slot.InUse);
    const auto order = platform::locale::UserDateOrder();
    const std::string pattern = app::DatePattern(order);
    // "$FEED" and "$DATEFORM" everywhere; "$ID" and "$KEY" at their first place only.
    EXPECT_EQ(response, "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\napplet|" + GetParam().options +
                            "|Kestle|Kestle|ID=9;|$ID|KEY=" + std::to_string(slot.Key) + ";|$KEY|" + pattern + "|" +
                            pattern + "|" + app::DateInputs(order) + "|");
    EXPECT_EQ(slot.Quality, GetParam().viewerQuality);
    EXPECT_EQ(slot.LoadState, app::LoadState::Requested) << "today's stills are to be loaded by the next tick";
    EXPECT_EQ(State().LastRequestTick, now);
}

// The option bits change only what the page offers and the viewer's quality: 65 for high, 10 for
// low. With bit 32 alone only Low is offered, yet the viewer keeps 65.
INSTANTIATE_TEST_SUITE_P(
    Router, PlaybackPage,
    testing::Values(QualityCase{"HighByDefault", 0, "<Option selected>High Quality<Option>Low Quality", 65},
                    QualityCase{"LowByDefault", kLowQualityByDefault,
                                "<Option>High Quality<Option selected>Low Quality", 10},
                    QualityCase{"HighNotAllowed", kHighQualityNotAllowed, "<Option selected>Low Quality", 65},
                    QualityCase{"HighNotAllowedLowByDefault", kHighQualityNotAllowed | kLowQualityByDefault,
                                "<Option selected>Low Quality", 10}),
    [](const testing::TestParamInfo<QualityCase>& info) { return std::string(info.param.name); });

using ViewerTest = RouterTest;

// With three connections, slots go out as 2, 1, 0, "/" creates a viewer like the playback page,
// and a fourth page is the busy page.
TEST_F(ViewerTest, HighestFreeSlotsFirstThenTheBusyPage) {
    Start({.MaxConnections = 3});
    EXPECT_EQ(OpenViewer().ID, 2);
    EXPECT_EQ(OpenViewer().ID, 1);
    EXPECT_EQ(ViewerOfPage(Request("/")).ID, 0);
    EXPECT_EQ(Request("/playback.html"), "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + std::string(kBusyPage));
    // SessionsStarted is 4 after three viewers, so the refused page was counted too.
    EXPECT_EQ(State().SessionsStarted, 4u) << "the refused session counts too";
}

TEST_F(ViewerTest, MoreThanTenConnectionsInTheSettingsMeansTen) {
    Start({.MaxConnections = 12});
    // Twelve in the settings still yields slots 9 down to 0 and no more.
    for (int expected = 9; expected >= 0; --expected) ASSERT_EQ(OpenViewer().ID, expected);
    EXPECT_TRUE(BodyOf(Request("/playback.html")) == kBusyPage);
    // ViewerTable has an entry 10, yet it is never handed out.
    EXPECT_FALSE(State().ViewerTable[10].InUse);
}

TEST_F(ViewerTest, NewViewerControlIsPointedAtTodayInTheHistoryFolder) {
    Start();
    const PageViewer viewer = OpenViewer();
    app::ViewerControl& control = host->Controls()[static_cast<std::size_t>(viewer.ID)];
    // The control reads the history folder the fixture wrote into pb.cfg, and the slot's current
    // and requested dates both start at the control's date.
    EXPECT_EQ(control.HistoryDir(), history.Slashed());
    const app::ViewerSlot& slot = State().ViewerTable[static_cast<std::size_t>(viewer.ID)];
    EXPECT_EQ(slot.CurDate, control.Date());
    EXPECT_EQ(slot.ReqDate, slot.CurDate);
    EXPECT_EQ(slot.Key, viewer.Key);
}

// A Key tells nothing about when its viewer was opened: viewers opened in one moment get different Keys, each
// in the positive range of the field.
TEST_F(ViewerTest, KeysOfViewersOpenedTogetherDiffer) {
    // The clock stands still through all ten openings, so a Key made from the time alone would
    // repeat.
    Start();
    std::set<std::int32_t> keys;
    for (int expected = 9; expected >= 0; --expected) {
        const PageViewer viewer = OpenViewer();
        ASSERT_EQ(viewer.ID, expected);
        EXPECT_GE(viewer.Key, 1);
        EXPECT_EQ(State().ViewerTable[static_cast<std::size_t>(viewer.ID)].Key, viewer.Key);
        keys.insert(viewer.Key);
    }
    EXPECT_EQ(keys.size(), 10u);
}

// One placeholder row; expected holds the exact image body, or "404" when only the not-found
// status line is checked.
struct PlaceholderCase {
    const char* name;
    std::string target;    // "$ID" and "$KEY" stand for a live viewer's
    std::string expected;  // "404" for the not-found page
};

class Placeholder : public RouterTest, public testing::WithParamInterface<PlaceholderCase> {};

TEST_P(Placeholder, AnswersRequestsByTheViewerTheyName) {
    Start();
    const PageViewer viewer = OpenViewer();
    ASSERT_EQ(viewer.ID, 9);
    std::string target = GetParam().target;
    // Only the first occurrence of each variable is replaced, which is all a target holds.
    for (const auto& [variable, value] : {std::pair{std::string("$ID"), std::to_string(viewer.ID)},
                                          std::pair{std::string("$KEY"), std::to_string(viewer.Key)}}) {
        if (const auto at = target.find(variable); at != std::string::npos) target.replace(at, variable.size(), value);
    }
    const std::string response = Request(target);
    if (GetParam().expected == "404") {
        EXPECT_TRUE(response.starts_with("HTTP/1.0 404 Not Found\r\n")) << response;
    } else {
        EXPECT_EQ(response, kImageHead + GetParam().expected);
    }
}

// Rows whose ID and Key name no live viewer get the invalid image, and timeline.cgi gets the blank
// timeline image instead. 65545 is 65536 + 9, so cutting the ID to 16 bits would wrongly name
// viewer 9. ID 9.4 rounds to 9, the live viewer, while 9.5 rounds to even, giving 10, which is no
// viewer. An unknown .cgi of a live viewer, or a non-.cgi path, is 404.
INSTANTIATE_TEST_SUITE_P(
    Router, Placeholder,
    testing::Values(
        PlaceholderCase{"NoFields", "/nextframe.cgi", std::string(kInvalidGif)},
        PlaceholderCase{"WrongKey", "/nextframe.cgi?ID=$ID&Key=1", std::string(kInvalidGif)},
        PlaceholderCase{"FreeSlot", "/firstframe.cgi?ID=3&Key=0", std::string(kInvalidGif)},
        PlaceholderCase{"IdBeyondTable", "/nextframe.cgi?ID=11&Key=$KEY", std::string(kInvalidGif)},
        PlaceholderCase{"IdBeyondSixteenBits", "/nextframe.cgi?ID=65545&Key=$KEY", std::string(kInvalidGif)},
        PlaceholderCase{"TimelineOfNobody", "/timeline.cgi?ID=$ID&Key=7", std::string(kBlanktimeGif)},
        PlaceholderCase{"UnknownEndpointOfNobody", "/nosuch.cgi?ID=2&Key=2", std::string(kInvalidGif)},
        PlaceholderCase{"UnknownEndpointOfALiveViewer", "/nosuch.cgi?ID=$ID&Key=$KEY", "404"},
        PlaceholderCase{"FractionRoundsToTheViewer", "/nosuch.cgi?ID=9.4&Key=$KEY", "404"},
        PlaceholderCase{"HalfRoundsToEvenBeyondIt", "/nosuch.cgi?ID=9.5&Key=$KEY", std::string(kInvalidGif)},
        PlaceholderCase{"NotAnEndpoint", "/nosuch.html?ID=$ID&Key=$KEY", "404"}),
    [](const testing::TestParamInfo<PlaceholderCase>& info) { return std::string(info.param.name); });

struct ExpiryCase {
    const char* name;
    std::uint32_t start;  // the tick count when the program starts
};

class Expiry : public RouterTest, public testing::WithParamInterface<ExpiryCase> {};

// Viewers age by elapsed time, one idle tick per 100 ms: 300000 ms gives 3000 ticks. A request
// resets the count, and expiry comes after more than 600000 ms, ten minutes, without one.
TEST_P(Expiry, AfterTenMinutesWithoutARequest) {
    now = GetParam().start;
    Start();
    const PageViewer viewer = OpenViewer();
    ASSERT_EQ(viewer.ID, 9);
    const std::string nobody = "/nosuch.cgi?ID=" + std::to_string(viewer.ID) + "&Key=" + std::to_string(viewer.Key);
    const app::ViewerSlot& slot = State().ViewerTable[9];

    // Ticks that run while the clock stands still (as the waiting endpoints run them) age no one.
    for (int tick = 0; tick < 10'000; ++tick) host->TimerTick();
    ASSERT_TRUE(slot.InUse);

    now += 300'000;
    host->TimerTick();
    EXPECT_EQ(slot.IdleTicks, 3000);
    ASSERT_TRUE(Request(nobody).starts_with("HTTP/1.0 404")) << "a request of a live viewer starts its idle time again";
    // Exactly 600000 ms after the request, 6000 idle ticks, the viewer is still live.
    for (int tick = 0; tick < 6000; ++tick) {
        now += 100;
        host->TimerTick();
    }
    EXPECT_TRUE(slot.InUse);
    EXPECT_EQ(slot.IdleTicks, 6000);

    // One millisecond beyond ten minutes frees the slot on the next tick.
    now += 1;
    host->TimerTick();
    EXPECT_FALSE(slot.InUse);
    EXPECT_EQ(Request(nobody), kImageHead + std::string(kInvalidGif));
    EXPECT_EQ(OpenViewer().ID, 9) << "the freed slot is handed out again";
}

// Starting 400000 ms before the 32-bit counter wraps, the 900000 ms of this test cross the wrap,
// so the idle time must come out right after the counter passes zero.
INSTANTIATE_TEST_SUITE_P(Router, Expiry,
                         testing::Values(ExpiryCase{"MidCounter", 1'000'000},
                                         // The 32-bit tick counter wraps during the idle minutes.
                                         ExpiryCase{"AcrossTheWrap", 0xFFFFFFFFu - 400'000}),
                         [](const testing::TestParamInfo<ExpiryCase>& info) { return std::string(info.param.name); });

// Each waiting request runs extra timer ticks of its own; a burst of them must not expire a viewer that was
// opened a moment before.
TEST_F(ViewerTest, ABurstOfWaitingRequestsLeavesAnIdleViewerAlive) {
    Start();
    const PageViewer idle = OpenViewer();
    const PageViewer waiting = OpenViewer();
    const std::string timeline =
        "/timeline.cgi?ID=" + std::to_string(waiting.ID) + "&Key=" + std::to_string(waiting.Key);
    for (int request = 0; request < 10'000; ++request) {
        ASSERT_TRUE(Request(timeline).starts_with("HTTP/1.0 200 OK")) << request;
    }
    const std::string ofIdle = "/nosuch.cgi?ID=" + std::to_string(idle.ID) + "&Key=" + std::to_string(idle.Key);
    // The unknown endpoint answers 404 only for a live viewer, so this proves the idle viewer was
    // not expired.
    EXPECT_TRUE(Request(ofIdle).starts_with("HTTP/1.0 404")) << "the idle viewer is still live";
}

}  // namespace
}  // namespace router_testing
