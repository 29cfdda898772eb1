// A headless start outside a login session (no $XDG_RUNTIME_DIR, as under a service manager or in a
// container) prints nothing on standard error, from start to a SIGTERM stop.

#include <gtest/gtest.h>

#include "tests/e2e/service/replayhost_run.h"

namespace {

using namespace service_testing;
using testing_support::TempFolder;

TEST(QuietStart, HeadlessStartAndStopWriteNothingToStandardError) {
    TempFolder appDir;
    TempFolder configHome;
    const std::uint16_t port = FreePort();
    appDir.Write("pb.cfg", SettingsFile(appDir.Slashed(), port, appDir.Slashed(), 4));

    RunningReplayhost host(REPLAYHOST_BINARY, {"--headless", "--app-dir", appDir.Root().string()},
                           ServiceEnvironment(configHome));
    ASSERT_TRUE(host.WaitUntilListening(port));
    const Ended ended = host.Stop();

    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(ended.err, "");
}

}  // namespace
