#pragma once

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/app/endpoints/endpoint_context.h"
#include "server/app/messages/user_messages.h"
#include "server/app/state/server_state.h"
#include "server/app/viewers/playback_controls.h"
#include "server/http/connection/http_server.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace app {

inline constexpr std::string_view kMainCaption = "Vistrel Remote Playback Server";

/// The main window: it is the program. It holds the settings and the run-time state, shows how many
/// viewers are active and whether the server is working, and saves the settings when it closes.
class Mainfrm : public QWidget {
public:
    /// The millisecond tick counter the window reads (32 bits, wraps).
    using TickCount = std::function<std::uint32_t()>;

    /// `appPath` is the program's folder, where "pb.cfg", the templates and the help page lie.
    Mainfrm(std::string appPath, UserMessages& messages, TickCount tickCount, QWidget* parent = nullptr);

    /// Start-up: reads the settings (recovering with defaults), lists the feeds, starts listening, creates
    /// the playback controls, prepares the viewer table and starts the 100 ms timer. False when no settings
    /// file can be created: the program must end. A port that cannot be listened on, or a control module
    /// that cannot be loaded, is reported and the program runs on without it.
    bool Load();

    /// Shutdown: writes "pb.cfg" from the current values, once, and only after a successful start-up.
    void Unload();

    ServerState& State() { return state_; }
    /// The server object; there is none before start-up.
    server::http::HTTPServer* Server() { return Server_.get(); }
    ViewerControls& Controls() { return controls_; }

    /// The 100 ms timer's tick: every slot's load steps and ageing, then the status display. The endpoints
    /// that wait for a catalogue load run it directly as well.
    void Timer1_Timer();

    /// The module the playback controls come from when their ProgID is not registered: the one that lies
    /// beside the executable (not in the program folder, which --app-dir may move).
    static std::string ControlModuleBesideProgram();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void StartServer();
    void CreateControls();
    std::string Server_ProcessRequest(const std::string& data);
    void RunLoadStepsOf(int slot);
    void ShowStatus(const StatusDisplay& display);
    void ShowStatusPicture(StatusPicture picture);
    void Command2_Click();
    void Command3_Click();

    ServerState state_;
    ViewerControls controls_;
    // Declared after the controls it listens to, so it stops listening before they go.
    LoadingSequenceListener loadingListener_;
    EndpointContext context_;
    std::unique_ptr<server::http::HTTPServer> Server_;
    UserMessages& messages_;
    TickCount tickCount_;
    bool loaded_ = false;
    bool unloaded_ = false;

    QLabel* AppVersion_ = nullptr;
    QLabel* Conns_ = nullptr;
    QProgressBar* ConnBar_ = nullptr;
    QLabel* StatusImage_ = nullptr;
    QLabel* BusyImage_ = nullptr;
    QLabel* CoastingImage_ = nullptr;
    QLabel* IdleImage_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QTimer Timer1_;
};

}  // namespace app
