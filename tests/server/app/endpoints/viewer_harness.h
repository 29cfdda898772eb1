#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/connection_point.h"
#include "server/app/endpoints/endpoint_context.h"
#include "server/http/connection/http_server.h"
#include "tests/platform/jpeg/jpeg_fixtures.h"
#include "tests/support/isolated_config_home.h"

namespace app::testing {

/// One recorded still of the fixture history: its minute and second of the day and its picture size.
struct Still {
    int minute = 0;
    int second = 0;
    int width = 0;
    int height = 0;
};

/// An answer as the browser gets it.
struct Answer {
    std::string status;       // "HTTP/1.0 200 OK"
    std::string contentType;  // "image/jpeg"
    std::string body;
    int width = 0;  // of a body that decodes as JPEG, else 0
    int height = 0;
};

/// Calendar days of the fixture history.
struct FixtureDay {
    int year = 0, month = 0, day = 0;
};
inline constexpr FixtureDay kMay12{2003, 5, 12};  // four stills of distinct sizes
inline constexpr FixtureDay kMay13{2003, 5, 13};  // a folder without stills
inline constexpr FixtureDay kMay14{2003, 5, 14};  // 600 stills: its scan takes three ticks

/// The stills of 12 May 2003, in time order. Two share minute 07:30 so the timeline has a level-2 minute.
inline const std::vector<Still> kMay12Stills = {
    {450, 0, 40, 24}, {450, 30, 56, 32}, {599, 0, 72, 40}, {605, 0, 88, 48}, {720, 0, 104, 56}};

/// A whole replay server as the browser sees it, minus the windows: a real HTTPServer on loopback, the
/// ten playback controls created by ProgID from the built module (in an isolated per-user registry), a
/// history folder of real JPEG stills and a program folder with the placeholder pictures. Requests go
/// through the program's own router, Server_ProcessRequest. Timer ticks (the viewers' part, as the main
/// window runs it) happen only when the test or a waiting endpoint runs them.
class ViewerHarness : public ::testing::Test {
protected:
    ViewerHarness();
    ~ViewerHarness() override;

    /// Opens a viewer with a playback page request; fails the test when no slot is free.
    int OpenViewer();

    /// GET of `pathAndQuery` for the viewer `id` (its ID and Key added to the query).
    Answer Request(int id, const std::string& pathAndQuery);
    /// GET of exactly `target`.
    Answer RawRequest(const std::string& target);

    /// Loads `day` into viewer `id` the way a browser does: "/dateframe.cgi" then "/postreload.cgi".
    Answer LoadDay(int id, FixtureDay day, int timecode = 0);

    /// One complete timer tick.
    void Tick();

    /// A fresh uniq for a stepping request.
    std::string NewUniq() { return std::to_string(++uniq_); }

    ViewerSlot& Slot(int id) { return state_.ViewerTable[static_cast<std::size_t>(id)]; }
    std::string PlaceholderBytes(std::string_view name) const;
    std::string StillPath(FixtureDay day, const Still& still) const;

    ::testing_support::IsolatedConfigHome home_;
    imaging_test::TempDir folders_;
    std::string appPath_;
    std::string historyDir_;
    ServerState state_;
    ViewerControls controls_;
    EndpointContext context_;
    int busyPictures_ = 0;
    server::http::HTTPServer server_;
    std::uint16_t port_ = 0;

private:
    void WriteFixtureHistory();
    void WriteProgramFolder();
    void CreateControls();

    std::array<std::unique_ptr<platform::automation::FunctionEventSink>, 10> sinks_;
    int uniq_ = 1000;
};

/// The still that the body of `answer` is, by its picture size; -1 when none matches.
int StillIndex(const Answer& answer, const std::vector<Still>& stills);

}  // namespace app::testing
