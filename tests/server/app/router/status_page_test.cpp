// The status page as a browser gets it: counters, running time and the connection table.

#include "server/app/pages/status_page.h"
#include "tests/server/app/router/router_fixture.h"

namespace router_testing {
namespace {

using StatusPageTest = RouterTest;

TEST_F(StatusPageTest, ShowsTheCountersRunningTimeAndConnections) {
    Start({.MaxConnections = 3});
    OpenViewer();
    OpenViewer();
    State().ImagesServed = 130;
    now = State().StartTick + 3903'000 + 999;  // 3903 whole seconds

    const std::string expectedTable =
        app::ConnectionTable({false, true, true, false, false, false, false, false, false, false});
    const std::string page = BodyOf(Request("/stats.html"));
    EXPECT_EQ(page,
              "feeds=1;started=2;feed=None;active=2;served=130;up=0 days 1 hours 5 minutes 3 seconds.;"
              "perminute=2;table=" +
                  expectedTable + ";again=$sfcons");
    EXPECT_EQ(State().ImagesPerMinute, 2u);
    // The table has a heading row and one row per slot, whatever the connection limit.
    const std::string cell = "<td width=\"200\"><font face=\"arial\" size=\"3\" color=\"#000000\">";
    EXPECT_NE(page.find("<center>2</center></font></td>" + cell + "Connected</font></td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<center>9</center></font></td>" + cell + "Not Connected</font></td></tr></table>"),
              std::string::npos);
}

TEST_F(StatusPageTest, RunningTimeSurvivesTheWrapOfTheTickCounter) {
    now = 0xFFFF'FF00u;
    Start();
    now = 90061'000 - 0x100;  // the counter wrapped; 90061 seconds have passed
    const std::string page = BodyOf(Request("/stats.html"));
    EXPECT_NE(page.find("up=1 days 1 hours 1 minutes 1 seconds.;"), std::string::npos) << page;
}

TEST_F(StatusPageTest, WithinTheFirstSecondImagesPerMinuteIsSixtyTimesTheImages) {
    Start();
    State().ImagesServed = 7;
    now += 400;
    const std::string page = BodyOf(Request("/stats.html"));
    EXPECT_NE(page.find("perminute=420;"), std::string::npos) << page;
    EXPECT_NE(page.find("active=0;"), std::string::npos);
}

}  // namespace
}  // namespace router_testing
