// Feeds arbitrary request texts to the program's router over a real program folder (the site files), a real
// history of stills on disk and the ten playback controls created by ProgID from the built module. State
// carries over from one input to the next as in a running server: viewers open, load days, step, age and
// expire. Beyond not crashing: no answer ever holds bytes of a file outside the program and history folders,
// every answer is nothing or begins with a whole response head, and the viewer table keeps its invariants.
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "contract/playback_control_contract.h"
#include "platform/automation/connection_point.h"
#include "platform/automation/host.h"
#include "server/app/auth/password.h"
#include "server/app/endpoints/catalogue_loading.h"
#include "server/app/endpoints/endpoint_context.h"
#include "server/app/router/router.h"
#include "tests/platform/jpeg/jpeg_fixtures.h"
#include "tests/support/isolated_config_home.h"

namespace {

namespace fs = std::filesystem;

void Require(bool holds) {
    if (!holds) std::abort();
}

// Kept in files the router must never serve: one beside the program folder, one inside it that is no page.
constexpr std::string_view kSecret = "SECRET-4f1c9a-NEVER-SERVED";

void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The moment every request arrives at, apart from its tick count: 12 May 2003, a day the history holds.
platform::locale::LocalDateTime FixtureNow() {
    platform::locale::LocalDateTime now;
    now.year = 2003;
    now.month = 5;
    now.day = 12;
    now.secondsSinceMidnight = 12 * 3600;
    return now;
}

class Server {
public:
    Server() : context_{state_, controls_, [this] { Tick(); }, [] {}} {
        const fs::path root = folder_.Root();
        const fs::path program = root / "program";
        for (const auto& entry : fs::recursive_directory_iterator(REPLAY_SITE_DIR)) {
            const fs::path relative = fs::relative(entry.path(), REPLAY_SITE_DIR);
            if (!entry.is_regular_file() || *relative.begin() == "src" || relative == "CMakeLists.txt") continue;
            fs::create_directories((program / relative).parent_path());
            fs::copy_file(entry.path(), program / relative);
        }
        WriteFile(root / "secret.txt", kSecret);
        WriteFile(program / "pb.cfg", kSecret);
        WriteHistory(root / "history");

        state_.AppPath = program.string() + "/";
        state_.Config.HistoryDir = (root / "history").string() + "/";
        state_.Config.Password = app::ScramblePassword("pw");
        state_.Feeds.FeedCount = 1;
        CreateControls();
    }

    ~Server() {
        // The controls go before the sinks they call.
        for (app::ViewerControl& control : controls_) control = app::ViewerControl();
    }

    std::string Answer(std::uint8_t flags, std::uint32_t tickStep, const std::string& request) {
        state_.Config.NeedPass = (flags & 1) != 0;
        state_.Config.JavaViewer = (flags & 2) != 0 ? 1 : 0;
        state_.Config.HQAllow = (flags & 4) != 0 ? 1 : 0;
        state_.Config.ZoomAllow = (flags & 8) != 0 ? 1 : 0;
        state_.Config.InfoAllow = (flags & 16) != 0 ? 1 : 0;
        now_ += tickStep;
        const app::RequestMoment moment{now_, FixtureNow(), platform::locale::DateOrder::DayMonthYear};
        try {
            return app::Server_ProcessRequest(context_, moment, WithLiveKeys(request));
        } catch (...) {
            // The server object answers its internal-error page for whatever the router throws.
            return "HTTP/1.0 500 Internal Server Error\r\n\r\n";
        }
    }

    void CheckViewerTable() const {
        std::set<std::int32_t> keys;
        for (int i = 0; i < app::kViewerSlotCount; ++i) {
            const app::ViewerSlot& slot = state_.ViewerTable[static_cast<std::size_t>(i)];
            if (!slot.InUse) continue;
            Require(i < app::kServedSlotCount);
            Require(slot.Key >= 1 && keys.insert(slot.Key).second);
        }
    }

private:
    void WriteHistory(const fs::path& history) {
        // Stills of distinct sizes, one cut short as a recorder leaves it while writing, an empty day and a
        // day with a single still.
        const int sizes[][2] = {{40, 24}, {56, 32}, {72, 40}, {88, 48}};
        const char* names[] = {"030512070000.jpg", "030512073030.jpg", "030512120000.jpg", "030512235959.jpg"};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            WriteFile(history / "030512" / names[i], imaging_test::MakeQuadrantJpeg(sizes[i][0], sizes[i][1]));
        }
        const std::string whole = imaging_test::MakeQuadrantJpeg(64, 48);
        WriteFile(history / "030512" / "030512120100.jpg", std::string_view(whole).substr(0, whole.size() / 2));
        fs::create_directories(history / "030513");
        WriteFile(history / "030514" / "030514000000.jpg", imaging_test::MakeQuadrantJpeg(16, 8));
    }

    void CreateControls() {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            std::shared_ptr<platform::automation::Object> object;
            std::string detail;
            Require(platform::automation::CreateByProgId(contract::kProgId, REPLAYPANE_MODULE_PATH, &object, &detail) ==
                    platform::automation::kOk);
            controls_[i] = app::ViewerControl(object);
            sinks_[i] = std::make_unique<platform::automation::FunctionEventSink>(
                [this, i](platform::automation::DispId id, std::span<const platform::automation::Variant> arguments) {
                    if (id == contract::eventid::LoadingSequence && !arguments.empty()) {
                        app::OnLoadingSequence(context_, static_cast<int>(i), arguments[0].Int16());
                    }
                });
            platform::automation::ConnectionPoint::Cookie cookie = 0;
            Require(object->Events()->Advise(sinks_[i].get(), &cookie) == platform::automation::kOk);
            controls_[i].SetUseFilename(true);
        }
    }

    void Tick() {
        app::AdvanceViewers(state_, now_, [this](int slot) { app::RunLoadSteps(context_, slot); });
    }

    // Keys are drawn at random, so an input names a live viewer's Key as "@k" and the slot's digit.
    std::string WithLiveKeys(std::string request) const {
        for (auto at = request.find("@k"); at != std::string::npos; at = request.find("@k", at)) {
            const char digit = at + 2 < request.size() ? request[at + 2] : '0';
            const int slot = digit >= '0' && digit <= '9' ? digit - '0' : 0;
            const std::string key = std::to_string(state_.ViewerTable[static_cast<std::size_t>(slot)].Key);
            request.replace(at, std::min<std::size_t>(3, request.size() - at), key);
            at += key.size();
        }
        return request;
    }

    testing_support::IsolatedConfigHome home_;
    testing_support::TempFolder folder_;
    app::ServerState state_;
    app::ViewerControls controls_;
    app::EndpointContext context_;
    std::array<std::unique_ptr<platform::automation::FunctionEventSink>, 10> sinks_;
    std::uint32_t now_ = 1'000'000;
};

Server* fixture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    new QGuiApplication(appArgc, appArgv);
    fixture = new Server();
    // The fixture's folders go at the end of a run; a crash leaves them for a look.
    std::atexit([] { delete fixture; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte sets the configuration's switches, the second how far the tick count moves on (up to
    // a little over four minutes, so idle viewers expire now and then); the rest is the request.
    const std::uint8_t flags = data[0];
    const std::uint32_t tickStep = data[1] * 1000u;
    const std::string request(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string answer = fixture->Answer(flags, tickStep, request);

    // The not-found page shows the path asked for, so a request may bring the secret's text in itself.
    if (request.find(kSecret) == std::string::npos) Require(answer.find(kSecret) == std::string::npos);
    // Empty: nothing is sent (an endpoint that refuses a request without a word).
    Require(answer.empty() || (answer.starts_with("HTTP/1.0 ") && answer.find("\r\n\r\n") != std::string::npos));
    fixture->CheckViewerTable();
    return 0;
}
