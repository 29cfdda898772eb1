// Loading a day into a viewer's control by timer ticks, and the endpoints that start a load or wait for one.
#include <gtest/gtest.h>

#include <QImage>

#include "server/app/timeline/timeline_gif.h"
#include "tests/server/app/endpoints/viewer_harness.h"
#include "tests/support/loopback_client.h"

namespace app::testing {
namespace {

// Each test gets one viewer, opened in SetUp, and addresses that viewer's slot through id.
class LoadingTest : public ViewerHarness {
protected:
    // SetUp runs after the harness constructor, so the controls and the server already exist.
    // OpenViewer gives -1, after a failed expectation, when the page carries no ID.
    void SetUp() override { id = OpenViewer(); }

    // A fresh uniq on every call makes each dateframe count as a new request, not a repeat. With
    // empty fields the target becomes "/dateframe.cgi?&uniq=…".
    std::string DateQuery(const std::string& fields) { return "/dateframe.cgi?" + fields + "&uniq=" + NewUniq(); }

    int id = -1;
};

// Dateframe only records the requested day and minute and answers the waiting picture. Postreload
// then waits for the load and serves the frame for the requested minute.
TEST_F(LoadingTest, DateThenPostReloadLandsOnTheFirstStillAtOrAfterTheMinute) {
    const Answer pleaseWait = Request(id, DateQuery("day=12&month=5&year=2003&timecode=600"));
    EXPECT_EQ(pleaseWait.contentType, "image/gif");
    EXPECT_EQ(pleaseWait.body, PlaceholderBytes("icons/pleasewait.gif"));
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Requested);
    EXPECT_EQ(Slot(id).ReqTime, 600);
    // busyPictures_ grows through the context's busy-picture hook. A positive count shows the hook
    // ran while the request was being answered.
    EXPECT_GT(busyPictures_, 0);

    const Answer frame = Request(id, "/postreload.cgi?uniq=" + NewUniq());
    EXPECT_EQ(frame.contentType, "image/jpeg");
    EXPECT_EQ(StillIndex(frame, kMay12Stills), 3) << "10:05, the first still at or after 10:00";
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Loaded);
    EXPECT_FALSE(Slot(id).Busy) << "cleared by the end-of-scan report";
    EXPECT_EQ(Slot(id).CurDate, Slot(id).ReqDate);
}

// May 12 has few stills, so a single Tick takes the slot from Requested to Loaded. Firstframe then
// serves index 0.
TEST_F(LoadingTest, OneTickLoadsASmallDayFromStateOneToFive) {
    Request(id, DateQuery("day=12&month=5&year=2003"));
    Tick();
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Loaded);
    EXPECT_EQ(StillIndex(Request(id, "/firstframe.cgi"), kMay12Stills), 0);
}

TEST_F(LoadingTest, AnOpenScanAnswersPleaseWaitForNextAndNoMoreForPrev) {
    Request(id, DateQuery("day=14&month=5&year=2003"));
    Tick();
    ASSERT_EQ(Slot(id).LoadState, app::LoadState::Reading) << "600 stills take three ticks of 250";
    EXPECT_TRUE(Slot(id).Busy);

    // While the scan is open, nextframe answers the pleasewait bytes under a JPEG type and leaves
    // AtEnd false. Prevframe answers nomore and sets AtStart.
    const Answer next = Request(id, "/nextframe.cgi?uniq=" + NewUniq());
    EXPECT_EQ(next.contentType, "image/jpeg");
    EXPECT_EQ(next.body, PlaceholderBytes("icons/pleasewait.gif"));
    EXPECT_FALSE(Slot(id).AtEnd);
    const Answer prev = Request(id, "/prevframe.cgi?uniq=" + NewUniq());
    EXPECT_EQ(prev.body, PlaceholderBytes("icons/nomore.gif"));
    EXPECT_TRUE(Slot(id).AtStart);

    // The second tick leaves the slot Reading; only the third turns it Loaded and clears Busy.
    Tick();
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Reading);
    Tick();
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Loaded);
    EXPECT_FALSE(Slot(id).Busy);
    // With AtStart set, the next step returns to the first still rather than going past it. Width
    // 16 is the size of every May 14 still.
    const Answer first = Request(id, "/nextframe.cgi?uniq=" + NewUniq());
    EXPECT_EQ(first.width, 16) << "back from the start: the first still";
}

// A uniq equal to the viewer's last one is treated as a repeat. Reload then answers pleasewait
// without going back to Requested, and dateframe records the new ReqDate without starting a load.
TEST_F(LoadingTest, ARepeatedUniqDoesNotRestartALoad) {
    LoadDay(id, kMay12);
    ASSERT_EQ(Slot(id).LoadState, app::LoadState::Loaded);
    const std::string uniq = NewUniq();
    // The first use of this uniq does restart the load: the state goes to Requested, and one Tick
    // loads May 12 again.
    Request(id, "/reload.cgi?uniq=" + uniq);
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Requested);
    Tick();
    ASSERT_EQ(Slot(id).LoadState, app::LoadState::Loaded);

    const Answer again = Request(id, "/reload.cgi?uniq=" + uniq);
    EXPECT_EQ(again.body, PlaceholderBytes("icons/pleasewait.gif"));
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Loaded);
    Request(id, "/dateframe.cgi?day=14&month=5&year=2003&uniq=" + uniq);
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Loaded) << "the day is asked for, but not loaded";
    EXPECT_NE(Slot(id).ReqDate, Slot(id).CurDate);
}

// After a load at minute 700, reload sets ReqDate to the current day and ReqTime to 0, so
// postreload lands on index 0.
TEST_F(LoadingTest, ReloadKeepsTheDayAndGoesBackToItsStart) {
    LoadDay(id, kMay12, 700);
    const std::int16_t day = Slot(id).CurDate;
    Request(id, "/reload.cgi?uniq=" + NewUniq());
    EXPECT_EQ(Slot(id).ReqDate, day);
    EXPECT_EQ(Slot(id).ReqTime, 0);
    EXPECT_EQ(StillIndex(Request(id, "/postreload.cgi?uniq=" + NewUniq()), kMay12Stills), 0);
}

// One set of dateframe fields, and whether the date they name must become the new request.
struct DateCase {
    const char* name;
    const char* fields;
    bool accepted;
};

// Each DateCase runs as its own test, with LoadingTest's SetUp giving it a fresh viewer.
class DateFrameTest : public LoadingTest, public ::testing::WithParamInterface<DateCase> {};

// Every case answers pleasewait and moves to Requested. Accepted fields change ReqDate; refused
// ones leave both ReqDate and ReqTime as they were after the load at 700.
TEST_P(DateFrameTest, AnswersPleaseWaitAndAsksForTheDayOnlyWhenItExists) {
    LoadDay(id, kMay12, 700);
    const ViewerSlot before = Slot(id);
    const Answer answer = Request(id, DateQuery(GetParam().fields));
    EXPECT_EQ(answer.body, PlaceholderBytes("icons/pleasewait.gif"));
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Requested);
    if (GetParam().accepted) {
        EXPECT_NE(Slot(id).ReqDate, before.ReqDate);
    } else {
        EXPECT_EQ(Slot(id).ReqDate, before.ReqDate);
        EXPECT_EQ(Slot(id).ReqTime, before.ReqTime);
    }
}

// Empty fields and a non-numeric day still count as a date. Months outside 1 to 12 and the 2100
// case are refused. The lambda turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Fields, DateFrameTest,
                         ::testing::Values(DateCase{"valid", "day=13&month=5&year=2003", true},
                                           DateCase{"defaults_to_1970", "", true},
                                           DateCase{"not_a_number_keeps_default", "day=x&month=5&year=2003", true},
                                           DateCase{"month_13", "day=1&month=13&year=2003", false},
                                           DateCase{"month_0", "day=1&month=0&year=2003", false},
                                           DateCase{"negative_month", "day=1&month=-4&year=2003", false},
                                           DateCase{"past_the_day_count", "day=1&month=1&year=2100", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ReqTime is preset to 700 to show that a dateframe with no timecode resets it to 0 rather than
// keeping the earlier minute.
TEST_F(LoadingTest, DateFrameWithoutTimecodeStartsAtMinuteZero) {
    Slot(id).ReqTime = 700;
    Request(id, DateQuery("day=12&month=5&year=2003"));
    EXPECT_EQ(Slot(id).ReqTime, 0);
    EXPECT_EQ(StillIndex(Request(id, "/postreload.cgi?uniq=" + NewUniq()), kMay12Stills), 0);
}

// May 13 has a folder but no stills, so postreload answers the nomore bytes, still typed
// image/jpeg.
TEST_F(LoadingTest, PostReloadOnADayWithoutStillsAnswersNoMore) {
    const Answer answer = LoadDay(id, kMay13);
    EXPECT_EQ(answer.contentType, "image/jpeg");
    EXPECT_EQ(answer.body, PlaceholderBytes("icons/nomore.gif"));
}

// The default control refuses every call, so the load never leaves Reading. Postreload stops
// waiting at its limit, answers nomore and leaves WaitTicks at 0.
TEST_F(LoadingTest, PostReloadGivesUpAfterItsLimitWhenTheLoadCannotFinish) {
    controls_[static_cast<std::size_t>(id)] = ViewerControl();  // a control that refuses every call
    Request(id, DateQuery("day=12&month=5&year=2003"));
    const Answer answer = Request(id, "/postreload.cgi?uniq=" + NewUniq());
    EXPECT_EQ(answer.body, PlaceholderBytes("icons/nomore.gif"));
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Reading);
    EXPECT_EQ(Slot(id).WaitTicks, 0);
}

/// The day's timeline as the control builds it: "0" plus the stills of each minute.
std::string May12TimeLine() {
    // There is one character per minute of the day, starting at '0' and raised once per still. For
    // example, two stills at minute 450 make that character '2'.
    std::string text(1440, '0');
    for (const Still& still : kMay12Stills) ++text[static_cast<std::size_t>(still.minute)];
    return text;
}

// Timeline, asked while the load is only Requested, drives the load before answering. Its body
// must equal MakeTimelineGif of the day's counts byte for byte and decode as a 90 by 16 GIF.
TEST_F(LoadingTest, TimelineWaitsForTheLoadAndDrawsTheDay) {
    Request(id, DateQuery("day=12&month=5&year=2003"));
    const Answer answer = Request(id, "/timeline.cgi?uniq=" + NewUniq());
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Loaded);
    EXPECT_EQ(answer.status, "HTTP/1.0 200 OK");
    EXPECT_EQ(answer.contentType, "image/gif");
    ASSERT_EQ(answer.body.size(), 1904u);
    EXPECT_EQ(answer.body, app::MakeTimelineGif(May12TimeLine()));

    QImage picture;
    ASSERT_TRUE(picture.loadFromData(reinterpret_cast<const uchar*>(answer.body.data()),
                                     static_cast<int>(answer.body.size()), "GIF"));
    ASSERT_EQ(picture.width(), 90);
    ASSERT_EQ(picture.height(), 16);
    // This counts pure-red pixels down one column, which gives a bar's height including its base
    // row.
    const auto redRows = [&](int x) {
        int rows = 0;
        for (int y = 0; y < 16; ++y) rows += picture.pixelColor(x, y) == QColor(255, 0, 0);
        return rows;
    };
    // Minute 450 (two stills, the busiest) lies in column 27, minutes 599 and 605 (one each) in column 36,
    // minute 720 in column 43; bars stand at x = column + 1.
    EXPECT_EQ(redRows(28), 12) << "highest level: rows 2 to 13";
    EXPECT_EQ(redRows(37), 7) << "half the highest: 5.5 rounds to 6, rows 7 to 13";
    EXPECT_EQ(redRows(44), 7);
    EXPECT_EQ(redRows(10), 1) << "an empty column shows its base row only";
    EXPECT_EQ(picture.pixelColor(28, 1), QColor(0, 0, 0)) << "inner frame";
    EXPECT_EQ(picture.pixelColor(0, 5), QColor(66, 66, 66));
}

// A new viewer starts Requested for today. The harness wrote one still at minute 0 of today, so
// the expected string has '1' at index 0.
TEST_F(LoadingTest, TimelineRightAfterANewViewerWaitsForTodaysScan) {
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Requested);
    const Answer answer = Request(id, "/timeline.cgi");
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Loaded);
    std::string today(1440, '0');
    today[0] = '1';
    EXPECT_EQ(answer.body, app::MakeTimelineGif(today));
}

// Postreload waits by running ticks, and each tick advances every viewer. The other viewer's
// 600-still load needs three ticks, so it stays Reading. IdleTicks stays 0 because the harness
// always passes tick count 0.
TEST_F(LoadingTest, WaitsEndByTheirOwnViewerAndAgeNoOne) {
    const int other = OpenViewer();
    Request(other, DateQuery("day=14&month=5&year=2003"));
    Request(id, DateQuery("day=12&month=5&year=2003"));
    Request(id, "/postreload.cgi?uniq=" + NewUniq());
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Loaded);
    EXPECT_EQ(Slot(other).LoadState, app::LoadState::Reading)
        << "one extra tick ran: a third of the other viewer's scan";
    EXPECT_EQ(Slot(other).IdleTicks, 0) << "the extra tick ran at the same tick count: no time passed";
}

// A request that arrives while a tick begins a viewer's load (the load lets events run to show the busy
// picture) is served inside that tick. When it waits for the same viewer's load, the load it drives must
// be of the requested day, not the day the control had before.
TEST_F(LoadingTest, AWaitNestedInTheStartOfALoadGetsTheRequestedDay) {
    // May 13 is loaded first so that the control holds a different day from the one requested
    // next.
    LoadDay(id, kMay13);
    Request(id, DateQuery("day=12&month=5&year=2003&timecode=600"));

    // The postreload request goes out without its closing blank line, so the server holds it
    // unfinished.
    server::http::testing::LoopbackClient client(port_);
    client.Send("GET /postreload.cgi?ID=" + std::to_string(id) + "&Key=" + std::to_string(Slot(id).Key) +
                "&uniq=" + NewUniq() + " HTTP/1.0\r\n");
    // This waits until the server reports received bytes for the partial request.
    ASSERT_TRUE(server::http::testing::WaitFor([&] { return server_.ReceiveBuffer(1).size() > 0; }));
    // The busy-picture hook now finishes the request, so the request becomes whole only while Tick
    // starts the load, and it is served inside that tick.
    context_.showBusyPicture = [&] { client.Send("\r\n"); };
    Tick();
    ASSERT_TRUE(client.WaitUntilClosed());
    // The body is whatever follows the first blank line of the raw response.
    const auto body = client.Received().substr(client.Received().find("\r\n\r\n") + 4);
    const auto decoded = imaging_test::DecodeJpeg(body.data(), body.size());
    EXPECT_EQ(decoded.width, kMay12Stills[3].width) << "the still at 10:05 of the requested day";
    EXPECT_EQ(Slot(id).LoadState, app::LoadState::Loaded);
}

}  // namespace
}  // namespace app::testing
