// The access log of a headless replayhost: one combined-format line per answered request, read back with a
// parser of its own and held against what the client received.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/e2e/service/replayhost_run.h"

namespace {

using namespace service_testing;
using testing_support::TempFolder;

// "hunter2" in pb.cfg's stored form, and "viewer:hunter2" in Base64.
constexpr const char* kStoredPassword = "LNMKLTMJLKMHIH";
// Sent in Authorization headers below; neither this text nor any part of it may reach the log.
constexpr const char* kCredentials = "dmfwe2KkTkq2odHztvN=";
// Flags ORed into the settings file's flags field. With them, /stats.html answers 401 without
// credentials and 200 with them.
constexpr int kNeedPassAndLoaded = 1 | 4;

// One parsed log line. The time is held in UTC, converted from the line's local time and offset,
// so it compares directly with system_clock readings.
struct LogLine {
    std::string client, identity, user;
    std::chrono::sys_seconds time;
    std::string request, status, bytes, referrer, userAgent;
};

// The combined log format; quoted fields may hold backslash escapes.
std::optional<LogLine> ParseLogLine(const std::string& line) {
    // Groups 1–3 are client, identity and user. Groups 4–9 are day, month name, year, hour, minute
    // and second, and 10–12 are the offset's sign, hours and minutes. Groups 13–17 are request,
    // status, bytes, referrer and user agent. The quoted groups accept escaped characters such as
    // \" inside them.
    static const std::regex kFormat(
        R"re(^(\S+) (\S+) (\S+) \[(\d{2})/(\w{3})/(\d{4}):(\d{2}):(\d{2}):(\d{2}) ([+-])(\d{2})(\d{2})\] )re"
        R"re("((?:[^"\\]|\\.)*)" (\d{3}|-) (\d+|-) "((?:[^"\\]|\\.)*)" "((?:[^"\\]|\\.)*)"$)re");
    std::smatch m;
    if (!std::regex_match(line, m, kFormat)) return std::nullopt;
    // Month names are found by position in this string: "May" sits at 12, and 12/3+1 gives month
    // 5. A hit off a multiple of 3, such as "anF" at 1, is refused.
    static const std::string kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const auto month = kMonths.find(m[5].str());
    if (month == std::string::npos || month % 3 != 0) return std::nullopt;
    using namespace std::chrono;
    const sys_days day = year{std::stoi(m[6])} / (static_cast<unsigned>(month / 3) + 1) / std::stoi(m[4]);
    // The sign applies to hours and minutes together: "-0130" gives minus 90 minutes.
    const auto offset = (hours{std::stoi(m[11])} + minutes{std::stoi(m[12])}) * (m[10] == "-" ? -1 : 1);
    const sys_seconds local = day + hours{std::stoi(m[7])} + minutes{std::stoi(m[8])} + seconds{std::stoi(m[9])};
    // Subtracting the offset turns local time into UTC: 10:00:00 at +0200 becomes 08:00:00.
    return LogLine{m[1], m[2], m[3], local - offset, m[13], m[14], m[15], m[16], m[17]};
}

// The status code of the answer's first line, and the bytes after its head, as a log writes them.
std::string StatusOf(const std::string& answer) {
    // Takes the second word of the status line: "HTTP/1.0 404 Not Found" gives "404".
    std::istringstream line(answer.substr(0, answer.find("\r\n")));
    std::string version, status;
    line >> version >> status;
    return status;
}
// Counts the bytes after the blank line that ends the head. An answer with no blank line counts as
// no body, and a zero count becomes "-", as the log writes an empty body.
std::string BodyBytesOf(const std::string& answer) {
    const auto head = answer.find("\r\n\r\n");
    const std::size_t body = head == std::string::npos ? 0 : answer.size() - head - 4;
    return body == 0 ? "-" : std::to_string(body);
}

// Splits on '\n'; a final newline adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The raw bytes to send and the fields that the matching log line must show.
struct Sent {
    std::string request;
    std::string expectedStatus;
    std::string requestLine, referrer, userAgent;  // as the log must show them
};

// Four cases, in order. First, a referrer and user agent passed through, the agent's quotes
// escaped as \". Then valid credentials, then a 401 without them. Last, a lowercase header name
// and a control byte in the target, which the log must write as \x01.
const std::vector<Sent> kRequests = {
    {"GET /vistrel.gif HTTP/1.0\r\nReferer: http://recorder.test/start\r\nUser-Agent: Probe/2.0 (\"x\")\r\n\r\n", "200",
     "GET /vistrel.gif HTTP/1.0", "http://recorder.test/start", R"(Probe/2.0 (\"x\"))"},
    {std::string("GET /stats.html HTTP/1.0\r\nAuthorization: Basic ") + kCredentials + "\r\n\r\n", "200",
     "GET /stats.html HTTP/1.0", "-", "-"},
    {"GET /stats.html HTTP/1.0\r\nUser-Agent: Probe/2.0\r\n\r\n", "401", "GET /stats.html HTTP/1.0", "-", "Probe/2.0"},
    {std::string("GET /missing.html?a=\x01 HTTP/1.0\r\nauthorization: Basic ") + kCredentials + "\r\n\r\n", "404",
     R"(GET /missing.html?a=\x01 HTTP/1.0)", "-", "-"},
};

enum class Destination { StandardOutput, File };

class AccessLog : public testing::TestWithParam<Destination> {};

TEST_P(AccessLog, OneCombinedLineForEachAnswerWithoutCredentials) {
    TempFolder appDir;
    TempFolder configHome;
    // The app folder gets the site's files but not its src folder or CMakeLists.txt.
    std::filesystem::copy(REPLAY_SITE_SOURCE, appDir.Root(), std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(appDir.Path("src"));
    std::filesystem::remove(appDir.Path("CMakeLists.txt"));
    const std::uint16_t port = FreePort();
    appDir.Write("pb.cfg", SettingsFile(appDir.Slashed(), port, appDir.Slashed(), kNeedPassAndLoaded, kStoredPassword));

    std::vector<std::string> arguments = {"--headless", "--app-dir", appDir.Root().string()};
    const std::string logFile = appDir.Path("access.log").string();
    // With the File destination, lines go to access.log and standard output must stay empty;
    // otherwise the lines are read from standard output.
    if (GetParam() == Destination::File) arguments.insert(arguments.end(), {"--access-log", logFile});

    // Floored to whole seconds, because log times carry none; an unfloored start could lie after a
    // line stamped in the same second.
    const auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    RunningReplayhost host(REPLAYHOST_BINARY, arguments, ServiceEnvironment(configHome));
    ASSERT_TRUE(host.WaitUntilListening(port));
    std::vector<std::string> answers;
    for (const Sent& sent : kRequests) answers.push_back(Exchange(port, sent.request));
    // Both outputs are read only after the process has ended, so the log is taken whole.
    const Ended ended = host.Stop();
    const auto after = std::chrono::system_clock::now();
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0);

    const std::string log = GetParam() == Destination::File ? appDir.Read("access.log") : ended.out;
    if (GetParam() == Destination::File) {
        EXPECT_EQ(ended.out, "");
    }
    // "uthorization" catches the header name whatever the case of its first letter, and "dmlld2Vy"
    // is a leading part of kCredentials.
    for (const char* secret : {"hunter2", kCredentials, "dmlld2Vy", "viewer", "uthorization"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in the log:\n" << log;
    }

    // The probe connections that found the port listening sent nothing and got no answer: no lines.
    const std::vector<std::string> lines = Lines(log);
    // Line i belongs to request i, because each Exchange waits for its answer before the next
    // request is sent.
    ASSERT_EQ(lines.size(), kRequests.size()) << log;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto parsed = ParseLogLine(lines[i]);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(StatusOf(answers[i]), kRequests[i].expectedStatus);
        EXPECT_EQ(parsed->client, "127.0.0.1");
        EXPECT_EQ(parsed->identity, "-");
        EXPECT_EQ(parsed->user, "-");
        EXPECT_GE(parsed->time, before);
        EXPECT_LE(parsed->time, after);
        EXPECT_EQ(parsed->request, kRequests[i].requestLine);
        EXPECT_EQ(parsed->status, StatusOf(answers[i]));
        EXPECT_EQ(parsed->bytes, BodyBytesOf(answers[i]));
        EXPECT_EQ(parsed->referrer, kRequests[i].referrer);
        EXPECT_EQ(parsed->userAgent, kRequests[i].userAgent);
    }
}

// Names the two instances "StandardOutput" and "File".
INSTANTIATE_TEST_SUITE_P(Destinations, AccessLog, testing::Values(Destination::StandardOutput, Destination::File),
                         [](const testing::TestParamInfo<Destination>& info) {
                             return std::string(info.param == Destination::File ? "File" : "StandardOutput");
                         });

}  // namespace
