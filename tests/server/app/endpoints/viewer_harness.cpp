/*
 * Builds scratch program and history folders, creates an automation playback control with an event
 * sink for each viewer slot, and serves the app's request handler over a loopback HTTP server.
 * Tests open viewers through the playback page, address them by ID and Key, and drive loads with
 * Tick, which advances every viewer once at tick count 0. Each answer is split into status,
 * content type and body, and its body is decoded as JPEG so StillIndex can match its size against
 * the fixture stills. The folders and state are set before the controls are created and before the
 * server listens.
 */
#include "tests/server/app/endpoints/viewer_harness.h"

#include <turbojpeg.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "contract/playback_control_contract.h"
#include "platform/automation/host.h"
#include "platform/locale/locale.h"
#include "server/app/endpoints/catalogue_loading.h"
#include "server/app/router/router.h"
#include "server/app/state/viewer_creation.h"
#include "server/http/bodies/read_file_bytes.h"
#include "tests/support/loopback_client.h"

namespace app::testing {

namespace {

// Pads 0 to 9 with a leading zero; for example, 5 gives "05".
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

/// The folder of a day as the control names it in the recorder's short style: yymmdd.
std::string DayFolder(FixtureDay day) {
    // 12 May 2003 gives "030512".
    return TwoDigits(day.year % 100) + TwoDigits(day.month) + TwoDigits(day.day);
}

// On May 12, minute 605 and second 0 give "030512100500.jpg".
std::string StillName(FixtureDay day, int minute, int second) {
    return DayFolder(day) + TwoDigits(minute / 60) + TwoDigits(minute % 60) + TwoDigits(second) + ".jpg";
}

// Parent folders are created first. A failed write throws, since the stream itself reports
// nothing.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// The local date, used for the one still a new viewer's first load can find.
FixtureDay Today() {
    const platform::locale::LocalDateTime now = platform::locale::LocalNow();
    return {now.year, now.month, now.day};
}

// With no blank line the Answer stays empty. The content type is read only from an exact
// "Content-Type: " header, whose length is 14. Every body is decoded as JPEG, so placeholders are
// compared by bytes instead.
Answer Parse(const std::string& response) {
    Answer answer;
    const auto headerEnd = response.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return answer;
    const std::string head = response.substr(0, headerEnd);
    answer.status = head.substr(0, head.find("\r\n"));
    if (const auto type = head.find("Content-Type: "); type != std::string::npos) {
        const auto start = type + 14;
        answer.contentType = head.substr(start, head.find("\r\n", start) - start);
    }
    answer.body = response.substr(headerEnd + 4);
    const auto decoded = imaging_test::DecodeJpeg(answer.body.data(), answer.body.size());
    answer.width = decoded.width;
    answer.height = decoded.height;
    return answer;
}

}  // namespace

ViewerHarness::ViewerHarness()
    : appPath_(folders_.Path() + "/program/"),
      historyDir_(folders_.Path() + "/history/"),
      context_{state_, controls_, [this] { Tick(); }, [this] { ++busyPictures_; }} {
    WriteFixtureHistory();
    WriteProgramFolder();
    state_.AppPath = appPath_;
    state_.Config.HistoryDir = historyDir_;
    state_.Feeds.FeedCount = 1;
    CreateControls();
    // Port 0 lets the system pick a free port, which is then read back from the listening socket.
    EXPECT_TRUE(server_.Listen("127.0.0.1", 0));
    port_ = server_.Host(server::http::HTTPServer::kListeningSocket).LocalPort();
    server_.ProcessRequest = [this](const std::string& request) {
        // Every request is handled at tick count 0, with the current local time and the user's
        // date order.
        const RequestMoment moment{0, platform::locale::LocalNow(), platform::locale::UserDateOrder()};
        return Server_ProcessRequest(context_, moment, request);
    };
}

ViewerHarness::~ViewerHarness() {
    // The controls go before the sinks they call.
    for (ViewerControl& control : controls_) control = ViewerControl();
}

// Each May 12 still is written as a JPEG of its own size, so answers are identified by their
// dimensions. May 13 gets an empty folder. May 14 gets 600 stills of 16 by 8, six a minute at
// seconds 0 to 50 over minutes 0 to 99; for example, i = 599 gives minute 99, second 50.
void ViewerHarness::WriteFixtureHistory() {
    const std::filesystem::path history = historyDir_;
    for (const Still& still : kMay12Stills) {
        WriteFile(StillPath(kMay12, still), imaging_test::MakeQuadrantJpeg(still.width, still.height));
    }
    std::filesystem::create_directories(history / DayFolder(kMay13));
    const std::string small = imaging_test::MakeQuadrantJpeg(16, 8);
    for (int i = 0; i < 600; ++i) WriteFile(history / DayFolder(kMay14) / StillName(kMay14, i / 6, i % 6 * 10), small);
    // Today holds one still, so a new viewer's first load has something to find.
    WriteFile(history / DayFolder(Today()) / StillName(Today(), 0, 0), small);
}

void ViewerHarness::WriteProgramFolder() {
    // A playback page request opens a viewer; the page tells its ID.
    WriteFile(std::filesystem::path(appPath_) / "playback.html", "ID=$ID;");
    WriteFile(std::filesystem::path(appPath_) / "busy.html", "busy");
    WriteFile(std::filesystem::path(appPath_) / "notfound.html", "[url] is not here");
    // Placeholders are plain text starting with "GIF89a", and tests compare them only by bytes.
    for (const char* name : {"nomore", "pleasewait", "invalid", "blanktime"}) {
        WriteFile(std::filesystem::path(appPath_) / "icons" / (std::string(name) + ".gif"),
                  std::string("GIF89a placeholder ") + name);
    }
}

// Each slot's control is created from the module path. Its sink forwards LoadingSequence events to
// OnLoadingSequence for that slot, with the first argument as Int16. A failed ASSERT ends this
// function early.
void ViewerHarness::CreateControls() {
    const std::string module = REPLAYPANE_MODULE_PATH;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        std::shared_ptr<platform::automation::Object> object;
        std::string detail;
        ASSERT_EQ(platform::automation::CreateByProgId(contract::kProgId, module, &object, &detail),
                  platform::automation::kOk)
            << detail;
        controls_[i] = ViewerControl(object);
        sinks_[i] = std::make_unique<platform::automation::FunctionEventSink>(
            [this, i](platform::automation::DispId id, std::span<const platform::automation::Variant> arguments) {
                if (id == contract::eventid::LoadingSequence && !arguments.empty()) {
                    OnLoadingSequence(context_, static_cast<int>(i), arguments[0].Int16());
                }
            });
        platform::automation::ConnectionPoint::Cookie cookie = 0;
        ASSERT_EQ(object->Events()->Advise(sinks_[i].get(), &cookie), platform::automation::kOk);
        controls_[i].SetKestleStyle(true);
        controls_[i].SetUseFilename(true);
        controls_[i].SetUpdateOnSeek(false);
    }
}

// The ID is parsed from the digits after "ID=", and stoi stops at the ';'.
int ViewerHarness::OpenViewer() {
    const Answer page = RawRequest("/playback.html");
    const auto id = page.body.find("ID=");
    EXPECT_NE(id, std::string::npos) << "no free viewer slot: " << page.body;
    return id == std::string::npos ? -1 : std::stoi(page.body.substr(id + 3));
}

void ViewerHarness::Tick() {
    // The harness's tick count stands at 0, as its requests' moments do.
    AdvanceViewers(state_, 0, [this](int slot) { RunLoadSteps(context_, slot); });
}

// Each request uses its own connection, sends HTTP/1.0 and reads until the server closes.
Answer ViewerHarness::RawRequest(const std::string& target) {
    server::http::testing::LoopbackClient client(port_);
    client.Send("GET " + target + " HTTP/1.0\r\n\r\n");
    // Generous: a waiting endpoint runs thousands of ticks, several times slower in the sanitizer build.
    EXPECT_TRUE(client.WaitUntilClosed(std::chrono::seconds(60))) << target;
    return Parse(client.Received());
}

// The Key is read from the slot at call time, so a test that changes it affects the next request.
Answer ViewerHarness::Request(int id, const std::string& pathAndQuery) {
    const ViewerSlot& slot = Slot(id);
    const char separator = pathAndQuery.find('?') == std::string::npos ? '?' : '&';
    return RawRequest(pathAndQuery + separator + "ID=" + std::to_string(id) + "&Key=" + std::to_string(slot.Key));
}

// Sends dateframe with the day and timecode, then postreload, and returns postreload's answer: the
// frame for that minute, or nomore.
Answer ViewerHarness::LoadDay(int id, FixtureDay day, int timecode) {
    Request(id, "/dateframe.cgi?day=" + std::to_string(day.day) + "&month=" + std::to_string(day.month) + "&year=" +
                    std::to_string(day.year) + "&timecode=" + std::to_string(timecode) + "&uniq=" + NewUniq());
    return Request(id, "/postreload.cgi?uniq=" + NewUniq());
}

// The name is taken relative to the program folder, such as "icons/nomore.gif".
std::string ViewerHarness::PlaceholderBytes(std::string_view name) const {
    std::string bytes;
    server::http::ReadFileBytes(appPath_ + std::string(name), bytes);
    return bytes;
}

// For example, the history folder plus "030512/030512100500.jpg".
std::string ViewerHarness::StillPath(FixtureDay day, const Still& still) const {
    return historyDir_ + DayFolder(day) + "/" + StillName(day, still.minute, still.second);
}

// Returns the first still whose width and height both match, so two stills of the same size would
// give the lower index. Returns -1 when none matches.
int StillIndex(const Answer& answer, const std::vector<Still>& stills) {
    for (std::size_t i = 0; i < stills.size(); ++i) {
        if (stills[i].width == answer.width && stills[i].height == answer.height) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace app::testing
