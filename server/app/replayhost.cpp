/*
 * Wires the program together and runs its lifetime. The constructor links the members through
 * references and callbacks: the endpoint context, router, loading listener and window all call
 * back into this object. Load reads the settings, then starts the server, creates the controls,
 * prepares the viewer table and starts the timer, in that order. Unload saves the settings once.
 * Between the two, the timer tick drives viewer ageing, catalogue load steps and the status
 * display.
 */
#include "server/app/replayhost.h"

#include <QCoreApplication>
#include <QFile>

#include <iostream>

#include "contract/control_module.h"
#include "contract/playback_control_contract.h"
#include "server/app/config/config_storage.h"
#include "server/app/config/feed_list.h"
#include "server/app/config/program_folders.h"
#include "server/app/endpoints/catalogue_loading.h"
#include "server/app/state/startup.h"

namespace app {

namespace {

constexpr int kTimerIntervalMs = 100;

ServerState StateIn(std::string appPath) {
    ServerState state;
    state.AppPath = WithTrailingSeparator(std::move(appPath));
    return state;
}

}  // namespace

// Initialisation follows declaration order: clock_ reads tickCount_, and context_ refers to
// state_, controls_ and clips_, so all of these are declared earlier. The lambdas only capture
// this, so the members they use may be built after them.
ReplayHost::ReplayHost(std::string appPath, UserMessages& messages, TickCount tickCount)
    : messages_(messages),
      tickCount_(std::move(tickCount)),
      clock_(tickCount_),
      state_(StateIn(std::move(appPath))),
      loadingListener_([this](int slot, int state) { OnLoadingSequence(context_, slot, state); }),
      context_{state_, controls_, [this] { TimerTick(); }, [this] { window_.ShowStatusPicture(StatusPicture::Busy); },
               {},     &clips_},
      router_(context_, clock_),
      window_(state_, messages_, [this] {
          // Closing the window ends the program, shown or not.
          Unload();
          QCoreApplication::quit();
      }) {
    // The timer is configured but not started here; Load starts it only after the controls and the
    // viewer table exist.
    tickTimer_.setInterval(kTimerIntervalMs);
    QObject::connect(&tickTimer_, &QTimer::timeout, [this] { TimerTick(); });
}

bool ReplayHost::Load() {
    // With a display, a missing or unreadable settings file opens the settings dialog on the defaults.
    std::function<void()> openSettings;
    if (platform::messages::MessageBoxesAvailable()) {
        openSettings = [this] {
            state_.Config = Configuration{};
            window_.OpenSettings();
        };
    }
    auto config = LoadConfiguration(state_.AppPath, messages_, openSettings);
    if (!config) return false;
    state_.Config = std::move(*config);
    RefreshFeedList(state_, messages_);
    StartServer();
    CreateControls();
    // The viewer table is prepared only after the controls have been created.
    PrepareViewerSlots(state_.ViewerTable);
    FinishStartup(state_, tickCount_());

    // loaded_ is set only on the success path, so Unload does nothing after a failed start-up and
    // no settings file is written.
    loaded_ = true;
    tickTimer_.start();
    return true;
}

std::string ReplayHost::ControlModuleBesideProgram() {
    return contract::ControlModulePath(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

void ReplayHost::StartServer() {
    server_ = std::make_unique<server::http::HTTPServer>();
    server_->ProcessRequest = [this](const std::string& data) { return router_.ProcessRequest(data); };
    // The listener is copied at this point, so a listener set through OnAnswered after Load never
    // reaches the server.
    server_->Answered = answered_;
    // A failed Listen is only reported; Load still goes on and returns true.
    if (!server_->Listen("0.0.0.0", state_.Config.Port)) {
        messages_.Show(MessageKind::Information, kApplicationTitle, ListenFailedMessage(state_.Config.Port));
    }
}

void ReplayHost::CreateControls() {
    const std::string module = ControlModuleBesideProgram();
    const std::string failure = CreatePlaybackControls(module, &controlsWindow_, controls_);
    if (!failure.empty()) {
        // Pages are still served; every step an endpoint asks of a missing control fails and is skipped.
        std::cerr << "replayhost: cannot create the playback control " << contract::kProgId << " (module " << module
                  << "): " << failure << ". Pages are served, but viewers get no frames." << std::endl;
        return;
    }
    // The listener attaches only when creation succeeded; after a failure no loading-sequence
    // events are heard.
    loadingListener_.Listen(controls_);
}

void ReplayHost::Unload() {
    // Guarded by both flags, so repeated calls, such as one from the window's close callback and
    // one from elsewhere, save only once.
    if (!loaded_ || unloaded_) return;
    unloaded_ = true;
    tickTimer_.stop();
    SaveConfiguration(state_.AppPath, state_.Config, messages_);
}

void ReplayHost::TimerTick() {
    // The tick count is read again for the status, so the status reflects the time after the load
    // steps have run.
    AdvanceViewers(state_, tickCount_(), [this](int slot) { RunLoadStepsOf(slot); });
    window_.ShowStatus(StatusAfterTick(state_, tickCount_()));
}

void ReplayHost::RunLoadStepsOf(int slot) {
    // A timer tick must never end the program: a load step that fails is tried again on the next tick.
    try {
        RunLoadSteps(context_, slot);
    } catch (const std::exception& failure) {
        std::cerr << "replayhost: catalogue load of viewer " << slot << " failed: " << failure.what() << std::endl;
    }
}

}  // namespace app
