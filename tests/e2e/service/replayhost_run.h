#pragma once

// The real replayhost started as a process, as an operator would: a fresh configuration home, no session
// runtime folder, a program folder of the test's own, and requests over loopback.

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace service_testing {

inline constexpr int kWaitMs = 15'000;

/// What a process that has ended printed.
struct Ended {
    bool finished = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// The environment a service has: the caller's, without a session runtime folder or a display, with
/// $XDG_CONFIG_HOME at `configHome` and the extra variables given.
QProcessEnvironment ServiceEnvironment(const testing_support::TempFolder& configHome,
                                       const std::map<std::string, std::string>& extra = {});

/// Runs the program to its end, at most kWaitMs; a process still running then is killed. `input`, when
/// given, is its whole standard input.
Ended RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               const std::optional<std::string>& input = std::nullopt);

/// A port nobody listens on at the moment of asking.
std::uint16_t FreePort();

/// A pb.cfg as the program writes it; `flags` is the OptionFlags word, `password` the stored form.
std::string SettingsFile(const std::string& historyDir, std::uint16_t port, const std::string& feedDir, int flags,
                         const std::string& password = "");

/// A replayhost process that the test stops with SIGTERM.
class RunningReplayhost {
public:
    RunningReplayhost(const std::string& program, const std::vector<std::string>& arguments,
                      const QProcessEnvironment& environment);
    ~RunningReplayhost();

    /// Waits until the port accepts connections; false when the program ended or time ran out.
    bool WaitUntilListening(std::uint16_t port);
    /// Sends SIGTERM and waits for the end.
    Ended Stop();

private:
    QProcess process_;
    bool stopped_ = false;
};

/// Sends `request` to 127.0.0.1:port and returns every byte of the answer, once the server has closed.
std::string Exchange(std::uint16_t port, const std::string& request);

/// Waits until `done` holds, polling; false when kWaitMs passed first.
bool PollUntil(const std::function<bool()>& done);

}  // namespace service_testing
