#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string_view>

#include "server/app/messages/user_messages.h"
#include "server/app/state/server_state.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace app {

class HyperLink;
class Settings;

inline constexpr std::string_view kMainCaption = "Vistrel Remote Playback Server";

/// The link on the main window, "for more information": the project's README beside the program.
inline constexpr std::string_view kMoreInformationCaption = "replay README";
inline constexpr std::string_view kMoreInformationFile = "README.md";

/// The main window: it shows how many viewers are active and whether the server is working, opens this
/// server in a browser, the settings dialog, the help page and the project's README, and ends the program
/// when it closes. It is not on the path of a request; the settings dialog it opens changes the
/// configuration the next request reads.
class Mainfrm : public QWidget {
public:
    /// `onClose` runs when the window closes (the program's shutdown); `state` and `messages` must outlive
    /// the window, and `state.AppPath` must be set.
    Mainfrm(ServerState& state, UserMessages& messages, std::function<void()> onClose, QWidget* parent = nullptr);

    /// Opens the settings dialog on its first page without waiting for it, or brings the open one
    /// forward; the settings count as loaded from then on.
    void OpenSettings();
    /// The settings dialog while it is open.
    Settings* OpenSettingsDialog() const;

    /// The status display after a timer tick: active viewers and the status picture.
    void ShowStatus(const StatusDisplay& display);
    void ShowStatusPicture(StatusPicture picture);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void BrowseClicked();
    void HelpClicked();

    ServerState& state_;
    UserMessages& messages_;
    std::function<void()> onClose_;
    QPointer<Settings> settings_;

    QLabel* AppVersion_ = nullptr;
    QLabel* Conns_ = nullptr;
    QProgressBar* ConnBar_ = nullptr;
    QLabel* StatusImage_ = nullptr;
    QLabel* BusyImage_ = nullptr;
    QLabel* CoastingImage_ = nullptr;
    QLabel* IdleImage_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QPushButton* settingsButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    HyperLink* moreInformationLink_ = nullptr;
};

}  // namespace app
