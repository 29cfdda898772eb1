// The playback page's date inputs follow the user's locale: replayhost runs as a child process with the
// locale set in its environment.

#include <QProcess>

#include "server/app/pages/playback_page.h"
#include "tests/server/app/router/router_fixture.h"

namespace router_testing {
namespace {

struct DateOrderCase {
    const char* name;
    const char* locale;
    platform::locale::DateOrder order;
};

class DateOrder : public testing::TestWithParam<DateOrderCase> {};

// The locale reaches the program only through the child process's environment, so the program runs
// as a separate process on its own temp folders and a port that was free just before.
TEST_P(DateOrder, FollowsTheUserLocale) {
    testing_support::TempFolder app;
    testing_support::TempFolder history;
    testing_support::TempFolder configHome;
    const std::uint16_t port = FreePort();
    WriteSite(app, history.Slashed(), {.Port = port});

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The locale variables inherited from the test runner are removed so that only the case's
    // LC_ALL decides the date order.
    for (const char* name : {"LANG", "LANGUAGE", "LC_TIME", "LC_ALL"}) environment.remove(name);
    environment.insert("LC_ALL", GetParam().locale);
    // XDG_CONFIG_HOME points at an empty temp folder, so the child finds no configuration of the
    // user running the tests.
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome.Path("").string()));
    QProcess replayhost;
    replayhost.setProcessEnvironment(environment);
    replayhost.start(REPLAYHOST_BINARY, {"--headless", "--app-dir", QString::fromStdString(app.Slashed())});
    ASSERT_TRUE(replayhost.waitForStarted());

    // The child may still be starting, so the GET is retried; a time-out gives an empty page,
    // which the size assertion below then rejects.
    const std::string page = BodyOf(GetOnceListening(port, "/playback.html"));
    replayhost.terminate();
    ASSERT_TRUE(replayhost.waitForFinished());
    EXPECT_EQ(replayhost.exitCode(), 0);

    const std::string pattern = app::DatePattern(GetParam().order);
    // The fixture playback template ends "|$DATEFORM|$DATEFORM|$DATEBLOCK|", so only this tail
    // depends on the locale; the earlier fields (feed, ID, Key) are left unchecked.
    const std::string expectedTail = "|" + pattern + "|" + pattern + "|" + app::DateInputs(GetParam().order) + "|";
    ASSERT_GE(page.size(), expectedTail.size()) << page;
    EXPECT_EQ(page.substr(page.size() - expectedTail.size()), expectedTail) << page;
}

INSTANTIATE_TEST_SUITE_P(
    Router, DateOrder,
    testing::Values(DateOrderCase{"UnitedStates", "en_US.UTF-8", platform::locale::DateOrder::MonthDayYear},
                    DateOrderCase{"Britain", "en_GB.UTF-8", platform::locale::DateOrder::DayMonthYear},
                    DateOrderCase{"Sweden", "sv_SE.UTF-8", platform::locale::DateOrder::YearMonthDay}),
    [](const testing::TestParamInfo<DateOrderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace router_testing
