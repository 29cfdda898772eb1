#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "server/app/replayhost.h"
#include "tests/server/app/recorded_messages.h"
#include "tests/server/app/router/http_exchange.h"
#include "tests/support/isolated_config_home.h"
#include "tests/support/temp_folder.h"

namespace router_testing {

/// What the fixture's "pb.cfg" holds.
struct SiteSettings {
    int MaxConnections = 10;
    int OptionFlags = 0;     // the stored option word
    std::string Password{};  // typed form; stored scrambled
    std::uint16_t Port = 0;  // 0: any free port
};

/// The bytes of the fixture's data files, as the tests expect them back.
inline constexpr std::string_view kInvalidGif = "GIF89a-invalid";
inline constexpr std::string_view kBlanktimeGif = "GIF89a-blanktime";
inline constexpr std::string_view kNoAuthPage = "<p>noauth</p>";
inline constexpr std::string_view kBusyPage = "<p>busy</p>";
inline const std::string kAppletBytes = std::string("\xCA\xFE\xBA\xBE\0\x01\xFF", 7);

/// A program folder of small templates that hold every variable, and a settings file.
void WriteSite(const testing_support::TempFolder& app, const std::string& historyDir, const SiteSettings& settings);

/// The ID and Key a filled fixture playback page carries ("ID=n;" and "KEY=n;").
struct PageViewer {
    int ID = -1;
    std::int32_t Key = -1;
};
PageViewer ViewerOfPage(const std::string& response);

/// The program in this process, started on the fixture site, answering on a loopback port. The test
/// owns the clock: `now` is the tick count the program reads.
class RouterTest : public testing::Test {
protected:
    void Start(const SiteSettings& settings = {});
    std::string Request(const std::string& target, const std::string& headerLines = "") {
        return Get(port, target, headerLines);
    }
    /// Opens a playback page and returns the viewer it created.
    PageViewer OpenViewer();
    app::ServerState& State() { return host->State(); }

    testing_support::IsolatedConfigHome configHome;
    testing_support::TempFolder app;
    testing_support::TempFolder history;
    testing_support::RecordedMessages messages;
    std::uint32_t now = 1'000'000;
    std::unique_ptr<app::ReplayHost> host;
    std::uint16_t port = 0;
};

}  // namespace router_testing
