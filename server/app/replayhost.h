#pragma once

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/app/endpoints/endpoint_context.h"
#include "server/app/messages/user_messages.h"
#include "server/app/router/request_clock.h"
#include "server/app/router/router.h"
#include "server/app/state/server_state.h"
#include "server/app/viewers/playback_controls.h"
#include "server/app/window/mainfrm.h"
#include "server/http/connection/http_server.h"

namespace app {

/// The program assembled: the server state, the ten playback controls, the server object and the router it
/// hands requests to, the 100 ms timer, and the status window. A request travels socket -> server object ->
/// router -> endpoints and back; the window only shows what the timer tick reports.
class ReplayHost {
public:
    /// The millisecond tick counter the program reads (32 bits, wraps).
    using TickCount = std::function<std::uint32_t()>;

    /// `appPath` is the program's folder, where "pb.cfg", the templates and the help page lie.
    ReplayHost(std::string appPath, UserMessages& messages, TickCount tickCount);

    /// The frame cache's limit in bytes (0: no cache and no look-ahead); set before Load.
    void SetFrameCacheLimit(std::size_t bytes) { context_.frameCache.SetLimit(bytes); }

    /// Start-up: reads the settings (recovering with defaults), lists the feeds, starts listening, creates
    /// the playback controls, prepares the viewer table and starts the 100 ms timer. False when no settings
    /// file can be created: the program must end. A port that cannot be listened on, or a control module
    /// that cannot be loaded, is reported and the program runs on without it.
    bool Load();

    /// Shutdown: writes "pb.cfg" from the current values, once, and only after a successful start-up.
    void Unload();

    /// The 100 ms timer's tick: every slot's load steps and ageing, then the status display. The endpoints
    /// that wait for a catalogue load run it directly as well.
    void TimerTick();

    ServerState& State() { return state_; }
    /// The server object; there is none before start-up.
    server::http::HTTPServer* Server() { return server_.get(); }
    ViewerControls& Controls() { return controls_; }
    /// The hidden window that holds the controls' panels.
    QWidget& ControlsWindow() { return controlsWindow_; }
    Mainfrm& Window() { return window_; }

    /// The module the playback controls come from when their ProgID is not registered: the one that lies
    /// beside the executable, or in an installed program's module folder (not in the program folder, which
    /// --app-dir may move).
    static std::string ControlModuleBesideProgram();

    /// Who hears of each answered request once its connection has ended (the access log); set before Load.
    void OnAnswered(server::http::HTTPServer::AnsweredEvent listener) { answered_ = std::move(listener); }

private:
    void StartServer();
    void CreateControls();
    void RunLoadStepsOf(int slot);

    UserMessages& messages_;
    TickCount tickCount_;
    MachineRequestClock clock_;
    ServerState state_;
    // Never shown: the parent of the controls' panels. Made before the controls, so it ends after them.
    QWidget controlsWindow_;
    ViewerControls controls_;
    // Declared after the controls it listens to, so it stops listening before they go.
    LoadingSequenceListener loadingListener_;
    ClipExports clips_;
    EndpointContext context_;
    Router router_;
    server::http::HTTPServer::AnsweredEvent answered_;
    std::unique_ptr<server::http::HTTPServer> server_;
    Mainfrm window_;
    QTimer tickTimer_;
    bool loaded_ = false;
    bool unloaded_ = false;
};

}  // namespace app
