#pragma once

#include <QDialog>

#include <string>

#include "server/app/config/configuration.h"
#include "server/app/config/settings_rules.h"
#include "server/app/messages/user_messages.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace app {

inline constexpr std::string_view kHistoryBrowserTitle = "Select History Folder:";
inline constexpr std::string_view kSuiteBrowserTitle = "Select Vistrel folder:";

/// The settings dialog: edits the configuration the server runs on while it runs. Not modal; OK and
/// Cancel close and delete it, so the next opening fills it afresh from the configuration. Applied values
/// reach the next request at once; the port waits for the next start.
class Settings : public QDialog {
public:
    /// `config` and `messages` must outlive the dialog.
    Settings(Configuration& config, UserMessages& messages, QWidget* parent = nullptr);

    /// Shows page `index`: 0 "Server", 1 "History", 2 "Toolbar".
    void ShowTab(int index);

    /// Checks and applies the values of the pages; false when a check refused them (its message shown).
    bool Apply();

    /// The operator has edited the port box since the dialog was filled.
    bool PortChanged() const { return portChanged_; }

    /// OK: applies, then closes whether or not the values were taken.
    void accept() override;
    /// Cancel: closes; values applied before stay.
    void reject() override;

private:
    QWidget* BuildServerPage();
    QWidget* BuildHistoryPage();
    QWidget* BuildToolbarPage();
    void Fill();
    ProposedSettings Proposed() const;
    void HighQualityClicked(bool checked);
    void BrowseHistoryClicked();
    void SuiteFoldersClicked();
    void ShowHistoryFolder(const std::string& folder);

    Configuration& config_;
    UserMessages& messages_;
    bool portChanged_ = false;
    bool applied_ = false;
    std::string suiteFolder_;

    QTabWidget* Tabs_ = nullptr;
    QLineEdit* Port_ = nullptr;
    QLineEdit* Conns_ = nullptr;
    QCheckBox* NeedPassC_ = nullptr;
    QLineEdit* Password_ = nullptr;
    QLineEdit* ConfirmPassword_ = nullptr;
    QRadioButton* javaScriptOption_ = nullptr;
    QRadioButton* javaOption_ = nullptr;
    QLineEdit* HistoryText_ = nullptr;
    QLabel* historyNote_ = nullptr;
    QPushButton* HistoryButton_ = nullptr;
    QPushButton* ConsoleSet_ = nullptr;
    QCheckBox* ZoomAllow_ = nullptr;
    QCheckBox* InfoAllow_ = nullptr;
    QCheckBox* HQAllow_ = nullptr;
    QRadioButton* HQByDef_ = nullptr;
    QRadioButton* LQByDef_ = nullptr;
};

}  // namespace app
