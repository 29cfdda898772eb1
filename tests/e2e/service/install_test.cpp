// `cmake --install` of this build into a fresh prefix, then the installed program started the way its
// service unit starts it: headless, on a state folder that starts empty, with a configuration home of its
// own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/service/replayhost_run.h"

namespace {

using namespace service_testing;
using testing_support::TempFolder;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One installation for the whole suite: installing is the slow part.
class Installed : public testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new TempFolder;
        const Ended installed = RunToEnd(CMAKE_COMMAND, {"--install", REPLAY_BUILD_DIR, "--prefix", Prefix().string()});
        installLog_ = installed.out + installed.err;
        installOk_ = installed.finished && installed.exitCode == 0;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installOk_) << installLog_; }

    static fs::path Prefix() { return prefix_->Path("prefix"); }
    static std::string Program() { return (Prefix() / "bin" / "replayhost").string(); }

    static TempFolder* prefix_;
    static bool installOk_;
    static std::string installLog_;
};

TempFolder* Installed::prefix_ = nullptr;
bool Installed::installOk_ = false;
std::string Installed::installLog_;

TEST_F(Installed, LaysOutTheProgramTheModuleTheSiteAndTheUnit) {
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "bin" / "replayhost"));
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "lib" / "replay" / "libreplaypane.so"));
    EXPECT_FALSE(fs::exists(Prefix() / "bin" / "libreplaypane.so"));
    for (const char* file : {"playback.html", "stats.html", "notfound.html", "icons/nomore.gif", "vistrel.gif"}) {
        EXPECT_EQ(ReadFile(Prefix() / "share" / "replay" / file), ReadFile(fs::path(REPLAY_SITE_SOURCE) / file))
            << file;
    }
    EXPECT_FALSE(fs::exists(Prefix() / "share" / "replay" / "src"));

    const std::string unit = ReadFile(Prefix() / "lib" / "systemd" / "system" / "replayhost.service");
    EXPECT_NE(unit.find("ExecStart=" + Program() + " --headless"), std::string::npos) << unit;
}

TEST_F(Installed, UnitPassesTheServiceManagersCheck) {
    const fs::path unit = Prefix() / "lib" / "systemd" / "system" / "replayhost.service";
    if (!fs::exists(SYSTEMD_ANALYZE)) GTEST_SKIP() << "systemd-analyze is not installed";
    const Ended verified = RunToEnd(SYSTEMD_ANALYZE, {"verify", unit.string()});
    ASSERT_TRUE(verified.finished);
    EXPECT_EQ(verified.exitCode, 0) << verified.out << verified.err;
    EXPECT_EQ(verified.err, "");
}

TEST_F(Installed, FirstStartFillsAnEmptyStateFolderThenServesPlayback) {
    TempFolder state;
    TempFolder configHome;
    const fs::path appDir = state.Path("replayhost");

    // The port first, as an operator sets it before a first start (a fixed one could be taken while tests
    // run side by side): only pb.cfg is written, in a folder not there yet.
    const std::uint16_t firstPort = FreePort();
    const Ended set = RunToEnd(Program(), {"--app-dir", appDir.string(), "--set", "port=" + std::to_string(firstPort)},
                               ServiceEnvironment(configHome));
    ASSERT_TRUE(set.finished);
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const std::string portLine = " " + std::to_string(firstPort) + " \r\n";
    EXPECT_EQ(ReadFile(appDir / "pb.cfg"), "/\r\n 0 \r\n" + portLine + " 10 \r\n\r\n 4 \r\n\r\n");
    EXPECT_FALSE(fs::exists(appDir / "playback.html"));

    // First start: the site files arrive, pb.cfg is written again, SIGTERM saves it again.
    {
        RunningReplayhost host(Program(), {"--app-dir", appDir.string(), "--headless"}, ServiceEnvironment(configHome));
        ASSERT_TRUE(host.WaitUntilListening(firstPort));
        const Ended ended = host.Stop();
        ASSERT_TRUE(ended.finished);
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
    }
    EXPECT_EQ(ReadFile(appDir / "pb.cfg"), "/\r\n 0 \r\n" + portLine + " 10 \r\n/\r\n 4 \r\n\r\n");
    for (const char* file : {"playback.html", "stats.html", "icons/nomore.gif", "pleasewait.gif"}) {
        EXPECT_EQ(ReadFile(appDir / file), ReadFile(fs::path(REPLAY_SITE_SOURCE) / file)) << file;
    }

    // Second start, on a port of the test's, with a page edited by hand: it is kept.
    const std::uint16_t port = FreePort();
    const std::string history = state.Slashed();
    std::ofstream(appDir / "pb.cfg", std::ios::binary) << SettingsFile(history, port, history, 4);
    std::ofstream(appDir / "notfound.html", std::ios::binary) << "edited by hand: [url]";
    RunningReplayhost host(Program(), {"--app-dir", appDir.string(), "--headless"}, ServiceEnvironment(configHome));
    ASSERT_TRUE(host.WaitUntilListening(port));
    const std::string page = Exchange(port, "GET /playback.html HTTP/1.0\r\n\r\n");
    const std::string missing = Exchange(port, "GET /absent.html HTTP/1.0\r\n\r\n");
    const Ended ended = host.Stop();

    EXPECT_TRUE(page.starts_with("HTTP/1.0 200 OK\r\n")) << page.substr(0, 200);
    EXPECT_NE(page.find("nextframe.cgi"), std::string::npos);
    EXPECT_NE(missing.find("edited by hand: /absent.html"), std::string::npos) << missing;
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(ended.err.find("cannot create the playback control"), std::string::npos) << ended.err;
    // The control was registered from the installed module folder, with no step by hand.
    const std::string registry = ReadFile(configHome.Path("replay/classes.ini"));
    EXPECT_NE(registry.find((Prefix() / "lib" / "replay" / "libreplaypane.so").string()), std::string::npos)
        << registry;
}

struct DefaultFolder {
    const char* name;
    std::map<std::string, std::string> environment;  // relative to the test's temporary folder
    const char* expected;                            // the program folder, likewise
};

class InstalledDefault : public Installed, public testing::WithParamInterface<DefaultFolder> {};

TEST_P(InstalledDefault, ProgramFolderWithoutAppDir) {
    TempFolder root;
    TempFolder configHome;
    std::map<std::string, std::string> environment;
    for (const auto& [name, value] : GetParam().environment) environment[name] = root.Slashed() + value;
    const fs::path expected = root.Path(GetParam().expected);
    fs::create_directories(expected);
    const std::uint16_t port = FreePort();
    std::ofstream(expected / "pb.cfg", std::ios::binary) << SettingsFile(root.Slashed(), port, root.Slashed(), 4);

    RunningReplayhost host(Program(), {"--headless"}, ServiceEnvironment(configHome, environment));
    ASSERT_TRUE(host.WaitUntilListening(port));
    const Ended ended = host.Stop();
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_TRUE(fs::exists(expected / "playback.html"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, InstalledDefault,
    testing::Values(DefaultFolder{"ServiceStateDirectory",
                                  {{"STATE_DIRECTORY", "service"}, {"XDG_STATE_HOME", "xdg"}, {"HOME", "home"}},
                                  "service"},
                    DefaultFolder{"StateHome", {{"XDG_STATE_HOME", "xdg"}, {"HOME", "home"}}, "xdg/replayhost"},
                    DefaultFolder{"Home", {{"HOME", "home"}}, "home/.local/state/replayhost"}),
    [](const testing::TestParamInfo<DefaultFolder>& info) { return info.param.name; });

}  // namespace
