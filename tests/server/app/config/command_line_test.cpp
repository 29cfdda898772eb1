/*
 * Checks how the server's argument list is turned into an app folder, a headless switch, an
 * access-log path and an action, and how RunsHeadless decides from its four inputs. Each Row pairs
 * arguments with the expected fields. For a row expected to fail, only a non-empty error is
 * checked. The rows fix the order of precedence: help beats version and the settings actions,
 * while any error beats help.
 */
#include <gtest/gtest.h>

#include "server/app/config/command_line.h"

namespace {

using Action = app::CommandLine::Action;

// accessLog and action have defaults, so most rows give only the first five fields, and rows
// expecting other values add them in declaration order.
struct Row {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> appDir;
    bool headless;
    bool valid;
    std::optional<std::string> accessLog = std::nullopt;
    Action action = Action::Run;
};

class CommandLine : public testing::TestWithParam<Row> {};

TEST_P(CommandLine, Parses) {
    const Row& row = GetParam();
    const auto line = app::ParseCommandLine(row.arguments);
    // A parse counts as valid exactly when error is empty; the error text is streamed so that a
    // failing row shows why.
    EXPECT_EQ(line.error.empty(), row.valid) << line.error;
    if (!row.valid) return;
    EXPECT_EQ(line.appDir, row.appDir);
    EXPECT_EQ(line.headless, row.headless);
    EXPECT_EQ(line.accessLog, row.accessLog);
    EXPECT_EQ(line.action, row.action);
}

// An option takes its value from the next argument or after "="; a missing or empty value, an
// unknown option and a bare positional argument are all errors. --set, --password-stdin and
// --show-settings each select Settings, and a bad --set value is an error even when --help came
// first.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    testing::Values(
        Row{"Nothing", {}, std::nullopt, false, true}, Row{"Headless", {"--headless"}, std::nullopt, true, true},
        Row{"AppDirSeparate", {"--app-dir", "/srv/replay", "--headless"}, "/srv/replay", true, true},
        Row{"AppDirJoined", {"--app-dir=/srv/replay"}, "/srv/replay", false, true},
        Row{"AppDirWithoutFolder", {"--app-dir"}, std::nullopt, false, false},
        Row{"AppDirEmpty", {"--app-dir="}, std::nullopt, false, false},
        Row{"Unknown", {"--port", "80"}, std::nullopt, false, false},
        Row{"Positional", {"/srv/replay"}, std::nullopt, false, false},
        Row{"AccessLogSeparate", {"--headless", "--access-log", "-"}, std::nullopt, true, true, "-"},
        Row{"AccessLogJoined", {"--access-log=/var/log/a"}, std::nullopt, false, true, "/var/log/a"},
        Row{"AccessLogWithoutFile", {"--access-log"}, std::nullopt, false, false},
        Row{"Help", {"--headless", "--help"}, std::nullopt, true, true, std::nullopt, Action::ShowHelp},
        Row{"Version", {"--version"}, std::nullopt, false, true, std::nullopt, Action::ShowVersion},
        Row{"HelpWinsOverVersion", {"--version", "--help"}, std::nullopt, false, true, std::nullopt, Action::ShowHelp},
        Row{"ErrorWinsOverHelp", {"--help", "--bogus"}, std::nullopt, false, false},
        Row{"Set",
            {"--set", "port=4100", "--app-dir=/srv/replay"},
            "/srv/replay",
            false,
            true,
            std::nullopt,
            Action::Settings},
        Row{"PasswordStdin", {"--password-stdin"}, std::nullopt, false, true, std::nullopt, Action::Settings},
        Row{"ShowSettings", {"--show-settings"}, std::nullopt, false, true, std::nullopt, Action::Settings},
        Row{"HelpWinsOverSettings",
            {"--set=port=4100", "--help"},
            std::nullopt,
            false,
            true,
            std::nullopt,
            Action::ShowHelp},
        Row{"BadSettingWinsOverHelp", {"--help", "--set", "colour=red"}, std::nullopt, false, false}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// As the six cases show, the result is headless when asked to be (first argument true), when the
// fourth string is "offscreen", or when the second, third and fourth strings are all empty; any
// other non-empty one of them keeps the display.
TEST(RunsHeadless, WithoutDisplayOrWhenAskedOrWhenQtShowsNothing) {
    EXPECT_TRUE(app::RunsHeadless(true, ":0", "", ""));
    EXPECT_TRUE(app::RunsHeadless(false, "", "", ""));
    EXPECT_TRUE(app::RunsHeadless(false, ":0", "", "offscreen"));
    EXPECT_FALSE(app::RunsHeadless(false, ":0", "", ""));
    EXPECT_FALSE(app::RunsHeadless(false, "", "wayland-0", ""));
    EXPECT_FALSE(app::RunsHeadless(false, "", "", "xcb"));
}

}  // namespace
