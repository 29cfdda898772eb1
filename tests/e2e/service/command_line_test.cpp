// The command line as an operator meets it: help and version on standard output with status 0, and a
// command line that cannot be used reported in one line on standard error with status 2.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/service/replayhost_run.h"

namespace {

using service_testing::RunToEnd;

// Counts newline characters, so a message without a final newline counts as zero lines and fails
// the one-line check.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The whole of standard output is compared, trailing newline included, and standard error must be
// empty.
TEST(CommandLine, VersionIsTheWindowsVersionLine) {
    const auto ended = RunToEnd(REPLAYHOST_BINARY, {"--version"});
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(ended.out, "replayhost Version 1.0 Build 11\n");
    EXPECT_EQ(ended.err, "");
}

TEST(CommandLine, HelpNamesEveryOptionAndStartsNothing) {
    // --help wins wherever it stands, even after --headless or --version. Each run must print
    // usage and exit 0 with nothing on standard error.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"--headless", "--help"}, {"--version", "--help"}}) {
        const auto ended = RunToEnd(REPLAYHOST_BINARY, arguments);
        ASSERT_TRUE(ended.finished);
        EXPECT_EQ(ended.exitCode, 0);
        EXPECT_EQ(ended.err, "");
        EXPECT_TRUE(ended.out.starts_with("Usage: replayhost [OPTION]...\n")) << ended.out;
        // Each option and setting name must appear somewhere in the usage text; the order and the
        // wording around them are not checked.
        for (const char* option :
             {"--app-dir DIR", "--headless", "--access-log FILE", "--help", "--version", "--set NAME=VALUE",
              "--password-stdin", "--show-settings", "port=N", "max-viewers=N", "history=DIR", "feed-folder=DIR",
              "password=TEXT", "require-password=yes|no", "viewer=javascript|java", "quality=high|low",
              "allow-high-quality=yes|no", "allow-info=yes|no", "allow-zoom=yes|no"}) {
            EXPECT_NE(ended.out.find(option), std::string::npos) << option;
        }
    }
}

// One refused command line. Its name becomes the test instance's name.
struct Refused {
    const char* name;
    std::vector<std::string> arguments;
    const char* expected;  // the whole of standard error
};

class RefusedCommandLine : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLine, OneLineOnStandardErrorAndStatusTwo) {
    const auto ended = RunToEnd(REPLAYHOST_BINARY, GetParam().arguments);
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 2);
    EXPECT_EQ(ended.out, "");
    // Checked apart from the exact text, so that a failure shows whether extra lines were written.
    EXPECT_EQ(LineCount(ended.err), 1) << ended.err;
    EXPECT_EQ(ended.err, GetParam().expected);
}

// An unknown option is reported even when --help follows it, and an empty value after
// "--access-log=" counts as no file.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandLine,
    testing::Values(
        Refused{"UnknownOption", {"--verbose"}, "replayhost: unknown option '--verbose' (see replayhost --help)\n"},
        Refused{"UnknownBeforeHelp",
                {"--port=80", "--help"},
                "replayhost: unknown option '--port=80' (see replayhost --help)\n"},
        Refused{"Positional", {"srv"}, "replayhost: unexpected argument 'srv' (see replayhost --help)\n"},
        Refused{"AppDirWithoutFolder",
                {"--headless", "--app-dir"},
                "replayhost: option '--app-dir' needs a folder (see replayhost --help)\n"},
        Refused{"AccessLogWithoutFile",
                {"--access-log="},
                "replayhost: option '--access-log' needs a file (see replayhost --help)\n"}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });

}  // namespace
