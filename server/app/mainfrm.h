#pragma once

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "server/app/server_state.h"
#include "server/app/user_messages.h"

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

    /// Start-up: reads the settings (recovering with defaults), lists the feeds, prepares the viewer
    /// table and starts the 100 ms timer. False when no settings file can be created: the program must end.
    bool Load();

    /// Shutdown: writes "pb.cfg" from the current values, once, and only after a successful start-up.
    void Unload();

    ServerState& State() { return state_; }

    /// The 100 ms timer's tick; the endpoints that wait for a catalogue load run it directly as well.
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void ShowStatus(const StatusDisplay& display);
    void Command2_Click();
    void Command3_Click();

    ServerState state_;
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
