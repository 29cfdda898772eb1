/*
 * Helpers that start replayhost as a child process for end-to-end tests. RunToEnd runs a program
 * to its exit, optionally feeding standard input. RunningReplayhost keeps one running until
 * WaitUntilListening sees its port accept a connection, and Stop ends it with SIGTERM. Both give
 * back an Ended holding whether the process exited normally in time, its status and both output
 * streams. FreePort and SettingsFile supply a port and a pb.cfg text, ServiceEnvironment supplies
 * the environment, and Exchange sends one request and returns the whole answer; every wait is
 * bounded by kWaitMs.
 */
#include "tests/e2e/service/replayhost_run.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>

#include <stdexcept>

#include "tests/support/loopback_client.h"

namespace service_testing {

// Starts from the test's environment and drops the display, runtime-folder and state-folder
// variables, so the child sees no session and no state folder. It then points XDG_CONFIG_HOME at
// the given folder. The extra names come last and may set removed variables again.
QProcessEnvironment ServiceEnvironment(const testing_support::TempFolder& configHome,
                                       const std::map<std::string, std::string>& extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "STATE_DIRECTORY", "XDG_STATE_HOME"}) {
        environment.remove(name);
    }
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome.Root().string()));
    for (const auto& [name, value] : extra) {
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    return environment;
}

namespace {

QStringList Arguments(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return list;
}

Ended Collect(QProcess& process, bool finished) {
    Ended ended;
    // True only when the wait ended in time and the process exited rather than crashed; a process
    // killed after a timeout counts as not finished.
    ended.finished = finished && process.exitStatus() == QProcess::NormalExit;
    ended.exitCode = process.exitCode();
    ended.out = process.readAllStandardOutput().toStdString();
    ended.err = process.readAllStandardError().toStdString();
    return ended;
}

}  // namespace

Ended RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
               const QProcessEnvironment& environment, const std::optional<std::string>& input) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), Arguments(arguments));
    // A program that cannot start gives a value-initialised Ended.
    if (!process.waitForStarted(kWaitMs)) return {};
    if (input) {
        process.write(input->data(), static_cast<qint64>(input->size()));
        // Closing the write channel sends end-of-file, which a program reading its input to the
        // end needs in order to go on.
        process.closeWriteChannel();
    }
    const bool finished = process.waitForFinished(kWaitMs);
    // A program still running after kWaitMs is killed, then waited for, so no child outlives the
    // call.
    if (!finished) {
        process.kill();
        process.waitForFinished(kWaitMs);
    }
    return Collect(process, finished);
}

// Binding to port 0 lets the system pick an unused loopback port, read back with getsockname. The
// socket closes at once, so the port is likely, not certain, to be free when the program binds it.
std::uint16_t FreePort() {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    if (descriptor < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(descriptor);
    if (!bound) throw std::runtime_error("no free port");
    return ntohs(address.sin_port);
}

// Lines end in CRLF. For example, ("/h/", 8080, "/f/", 4) with an empty password gives "/h/\r\n 0
// \r\n 8080 \r\n 10 \r\n/f/\r\n 4 \r\n\r\n".
std::string SettingsFile(const std::string& historyDir, std::uint16_t port, const std::string& feedDir, int flags,
                         const std::string& password) {
    return historyDir + "\r\n 0 \r\n " + std::to_string(port) + " \r\n 10 \r\n" + feedDir + "\r\n " +
           std::to_string(flags) + " \r\n" + password + "\r\n";
}

RunningReplayhost::RunningReplayhost(const std::string& program, const std::vector<std::string>& arguments,
                                     const QProcessEnvironment& environment) {
    process_.setProcessEnvironment(environment);
    process_.start(QString::fromStdString(program), Arguments(arguments));
}

RunningReplayhost::~RunningReplayhost() {
    // After Stop, or once the process has exited, there is nothing to do; otherwise the child is
    // killed so no test leaves one running.
    if (stopped_ || process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(kWaitMs);
}

bool RunningReplayhost::WaitUntilListening(std::uint16_t port) {
    if (!process_.waitForStarted(kWaitMs)) return false;
    // The poll ends as soon as a loopback connection opens or the process exits. The state check
    // after it turns an exit into false.
    return PollUntil([&] {
               if (process_.state() == QProcess::NotRunning) return true;
               try {
                   server::http::testing::LoopbackClient probe(port);
                   return true;
               } catch (const std::runtime_error&) {
                   return false;
               }
           }) &&
           process_.state() != QProcess::NotRunning;
}

Ended RunningReplayhost::Stop() {
    // Set first so the destructor leaves this process alone, whatever happens below.
    stopped_ = true;
    // SIGTERM lets the program shut down by itself, as a service manager would stop it; only if it
    // does not end within kWaitMs is it killed.
    if (process_.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    const bool finished = process_.waitForFinished(kWaitMs);
    if (!finished) {
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
    return Collect(process_, finished);
}

std::string Exchange(std::uint16_t port, const std::string& request) {
    server::http::testing::LoopbackClient client(port);
    client.Send(request);
    // The answer is complete only once the server closes the connection; one still open after
    // kWaitMs makes this throw.
    if (!client.WaitUntilClosed(std::chrono::milliseconds(kWaitMs))) throw std::runtime_error("no answer in time");
    return client.Received();
}

// Calls done every 20 ms until it returns true. Once more than kWaitMs have passed it gives up
// with false; done always runs at least once.
bool PollUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > kWaitMs) return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace service_testing
