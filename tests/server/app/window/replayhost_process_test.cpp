/*
 * Runs the built replayhost binary headless as a separate process and checks its lifecycle from
 * outside. SIGINT and SIGTERM must end it the way closing the window does, writing the settings
 * file back. An app folder where no settings file can be created must make it exit with code 1 and
 * its messages on standard error. An unknown option must make it exit with code 2. Each run gets
 * its own app folder and configuration home.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "server/app/config/config_storage.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

// Upper bound on each wait for the process or the file, generous enough for a slow machine.
constexpr int kWaitMs = 10'000;

// A loopback port nobody listens on at the moment; ctest runs two tests at a time, and a fixed port would
// make them collide with each other and with a server running on the machine.
std::uint16_t FreePort() {
    // Binding to port 0 on loopback lets the kernel pick an unused port, read back with
    // getsockname; the probe socket is closed before the server binds that port.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    if (!bound) throw std::runtime_error("no free port");
    return ntohs(address.sin_port);
}

ino_t InodeOf(const std::filesystem::path& path) {
    struct stat info = {};
    // Returns 0 when stat fails.
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Each run registers the playback control in `configHome`, a configuration folder of its own.
void StartHeadless(QProcess& process, const std::string& appDir, const TempFolder& configHome) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome.Path("").string()));
    process.setProcessEnvironment(environment);
    // REPLAYHOST_BINARY is a macro naming the built program's path.
    process.start(REPLAYHOST_BINARY, {"--headless", "--app-dir", QString::fromStdString(appDir)});
    // An ASSERT in a void helper only returns from the helper, so the caller carries on after a
    // failed start.
    ASSERT_TRUE(process.waitForStarted(kWaitMs));
}

int CountOccurrences(const QString& text, std::string_view what) {
    return static_cast<int>(text.count(QString::fromLatin1(what.data(), static_cast<qsizetype>(what.size()))));
}

class TerminationSignal : public testing::TestWithParam<int> {};

TEST_P(TerminationSignal, EndsTheProgramLikeClosingTheWindow) {
    TempFolder folder;
    TempFolder configHome;
    const std::string port = std::to_string(FreePort());
    // The first folder lacks its trailing slash, so the start-up rewrite is visible; the chosen
    // port goes on the third line.
    folder.Write("pb.cfg", "/h\r\n 0 \r\n " + port + " \r\n 10 \r\n/f/\r\n 0 \r\n\r\n");
    const ino_t original = InodeOf(folder.Path("pb.cfg"));

    QProcess process;
    StartHeadless(process, folder.Path("").string(), configHome);
    // Start-up replaces the settings file (a new file renamed over the old one) once it has read it.
    QElapsedTimer waited;
    waited.start();
    while (InodeOf(folder.Path("pb.cfg")) == original && waited.elapsed() < kWaitMs) QThread::msleep(20);
    ASSERT_NE(InodeOf(folder.Path("pb.cfg")), original) << "start-up never rewrote pb.cfg";
    EXPECT_EQ(folder.Read("pb.cfg"), "/h/\r\n 0 \r\n " + port + " \r\n 10 \r\n/f/\r\n 0 \r\n\r\n");

    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam()), 0);
    ASSERT_TRUE(process.waitForFinished(kWaitMs));

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // At exit the option word goes from 0 to 4, and no temporary file is left behind.
    EXPECT_EQ(folder.Read("pb.cfg"), "/h/\r\n 0 \r\n " + port + " \r\n 10 \r\n/f/\r\n 4 \r\n\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("pb.cfg.tmp")));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "Interrupt" : "Terminate");
                         });

TEST(ReplayhostProcess, EndsWithTheFatalMessageWhenNoSettingsFileCanBeCreated) {
    TempFolder folder;
    TempFolder configHome;
    QProcess process;
    StartHeadless(process, folder.Slashed() + "absent", configHome);
    ASSERT_TRUE(process.waitForFinished(kWaitMs));

    EXPECT_EQ(process.exitCode(), 1);
    const QString errors = QString::fromLatin1(process.readAllStandardError());
    // The no-settings message appears five times and the cannot-create message once.
    EXPECT_EQ(CountOccurrences(errors, app::kNoSettingsMessage), 5) << errors.toStdString();
    EXPECT_EQ(CountOccurrences(errors, app::kCannotCreateMessage), 1);
}

TEST(ReplayhostProcess, RefusesAnUnknownArgument) {
    QProcess process;
    process.start(REPLAYHOST_BINARY, {"--verbose"});
    ASSERT_TRUE(process.waitForFinished(kWaitMs));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().startsWith("replayhost: unknown option '--verbose'"));
}

}  // namespace
