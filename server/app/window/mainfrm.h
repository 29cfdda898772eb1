#pragma once

#include <QWidget>

#include <functional>
#include <string_view>

#include "server/app/state/server_state.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace app {

inline constexpr std::string_view kMainCaption = "Vistrel Remote Playback Server";

/// The main window: it shows how many viewers are active and whether the server is working, opens this
/// server in a browser and the help page, and ends the program when it closes. It reads the server's state
/// but is not on the path of a request.
class Mainfrm : public QWidget {
public:
    /// `onClose` runs when the window closes (the program's shutdown); `state` must outlive the window.
    Mainfrm(const ServerState& state, std::function<void()> onClose, QWidget* parent = nullptr);

    /// The status display after a timer tick: active viewers and the status picture.
    void ShowStatus(const StatusDisplay& display);
    void ShowStatusPicture(StatusPicture picture);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void BrowseClicked();
    void HelpClicked();

    const ServerState& state_;
    std::function<void()> onClose_;

    QLabel* AppVersion_ = nullptr;
    QLabel* Conns_ = nullptr;
    QProgressBar* ConnBar_ = nullptr;
    QLabel* StatusImage_ = nullptr;
    QLabel* BusyImage_ = nullptr;
    QLabel* CoastingImage_ = nullptr;
    QLabel* IdleImage_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

}  // namespace app
