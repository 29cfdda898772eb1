/*
 * Builds the non-modal settings dialog from three tab pages, fills the widgets from the
 * configuration through ProposalOf, and on Apply or OK reads them back into a ProposedSettings
 * that ApplySettings checks. The configuration is always replaced by the one ApplySettings
 * returns, and only the refusal text decides between the message and the success path. The two
 * history-page buttons write a folder into the text box; the suite-folder button also writes the
 * configuration directly. portChanged_ is set only by typing in the port box and decides whether a
 * successful apply adds the restart notice.
 */
#include "server/app/settings/settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/shell/shell.h"
#include "server/app/config/feed_list.h"
#include "server/app/config/settings_options.h"
#include "server/app/settings/profiles.h"
#include "server/app/settings/widget_text.h"

namespace app {

namespace {

// Forwards the constructor arguments unchanged; a widget made without a parent is owned by Qt once
// the layout it is added to is installed on a widget.
template <typename Widget, typename... Arguments>
Widget* Named(const char* name, Arguments&&... arguments) {
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(name);
    return widget;
}

// Has no parent of its own; it is reparented when its layout is installed on the dialog or page.
QLabel* WrappedLabel(const char* text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

}  // namespace

Settings::Settings(Configuration& config, UserMessages& messages, QWidget* parent)
    : QDialog(parent), config_(config), messages_(messages) {
    setObjectName("Settings");
    setWindowTitle("Settings");
    // Non-modal so that the main window and the server keep working while settings are edited.
    setModal(false);

    auto* title = Named<QLabel>("SettingsTitle", "Settings", this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The title is 1.4 times the default size, e.g. 9 points becomes 12.6.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    auto* explanation = WrappedLabel(
        "From here you can adjust the settings that Vistrel Web Playback Server will use to serve playback "
        "content to internet clients.");

    Tabs_ = Named<QTabWidget>("Tabs", this);
    Tabs_->addTab(BuildServerPage(), "Server");
    Tabs_->addTab(BuildHistoryPage(), "History");
    Tabs_->addTab(BuildToolbarPage(), "Toolbar");

    auto* okButton = Named<QPushButton>("OkButton", "&OK");
    auto* cancelButton = Named<QPushButton>("CancelButton", "&Cancel");
    auto* applyButton = Named<QPushButton>("Apply", "&Apply");
    okButton->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(okButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    buttons->addButton(applyButton, QDialogButtonBox::ApplyRole);
    connect(okButton, &QPushButton::clicked, this, &Settings::accept);
    connect(cancelButton, &QPushButton::clicked, this, &Settings::reject);
    // The boolean from Apply is dropped here, since a refusal has already shown its message.
    connect(applyButton, &QPushButton::clicked, this, [this] { Apply(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(explanation);
    layout->addWidget(Tabs_, 1);
    layout->addWidget(buttons);
    // Never smaller than its pages need, at any scale: the password boxes must keep their height.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // Fill must come after the Build functions, because it writes into the widgets they created.
    Fill();
    // Filling the port box is not an edit; only the operator's typing counts.
    connect(Port_, &QLineEdit::textEdited, this, [this] { portChanged_ = true; });
}

QWidget* Settings::BuildServerPage() {
    auto* page = Named<QWidget>("ServerPage");
    Port_ = Named<QLineEdit>("Port");
    Conns_ = Named<QLineEdit>("Conns");
    auto* numbers = new QFormLayout;
    numbers->addRow("Server Port:", Port_);
    numbers->addRow("Maximum Connections:", Conns_);

    auto* passwordFrame = Named<QGroupBox>("PFrame");
    NeedPassC_ = Named<QCheckBox>("NeedPassC", "Require HTTP Password");
    Password_ = Named<QLineEdit>("Password");
    ConfirmPassword_ = Named<QLineEdit>("ConfirmPassword");
    Password_->setEchoMode(QLineEdit::Password);
    ConfirmPassword_->setEchoMode(QLineEdit::Password);
    auto* passwordRows = new QFormLayout(passwordFrame);
    passwordRows->addRow(NeedPassC_);
    passwordRows->addRow("Password:", Password_);
    passwordRows->addRow("Confirm Password:", ConfirmPassword_);

    auto* viewerFrame = Named<QGroupBox>("PreferredViewer", "Preferred Viewer");
    javaScriptOption_ = Named<QRadioButton>("JavaScriptViewer", "JavaScript");
    javaOption_ = Named<QRadioButton>("JavaViewer", "Java");
    // The two radio buttons share this group box as parent, so Qt keeps them mutually exclusive
    // without a button group.
    auto* viewerRow = new QHBoxLayout(viewerFrame);
    viewerRow->addWidget(javaScriptOption_);
    viewerRow->addWidget(javaOption_);
    viewerRow->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(numbers);
    layout->addWidget(passwordFrame);
    layout->addWidget(viewerFrame);
    layout->addStretch();
    return page;
}

QWidget* Settings::BuildHistoryPage() {
    auto* page = Named<QWidget>("HistoryPage");
    auto* explanation = WrappedLabel(
        "The Vistrel history directory is where the feed images are stored. They are used for playing back via "
        "the web. Please set the directory below to the location of the history/stills directory within your "
        "Vistrel directory by clicking on the button to the right.");
    HistoryText_ = Named<QLineEdit>("HistoryText");
    HistoryButton_ = Named<QPushButton>("HistoryButton", "...");
    // Without auto-default, giving this button the focus does not take Enter away from OK.
    HistoryButton_->setAutoDefault(false);
    historyNote_ = Named<QLabel>("HistoryNote");
    historyNote_->setWordWrap(true);
    // Stays hidden until ShowHistoryFolder finds the chosen folder unreadable.
    historyNote_->hide();
    ConsoleSet_ = Named<QPushButton>("ConsoleSet", "Determine working Folders from Vistrel settings");
    ConsoleSet_->setAutoDefault(false);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(HistoryText_, 1);
    folderRow->addWidget(HistoryButton_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(explanation);
    layout->addWidget(new QLabel("History Directory:"));
    layout->addLayout(folderRow);
    layout->addWidget(historyNote_);
    layout->addWidget(ConsoleSet_, 0, Qt::AlignLeft);
    layout->addStretch();

    connect(HistoryButton_, &QPushButton::clicked, this, &Settings::BrowseHistoryClicked);
    connect(ConsoleSet_, &QPushButton::clicked, this, &Settings::SuiteFoldersClicked);
    // The note speaks of the folder the browser gave; once the operator types, it no longer applies.
    connect(HistoryText_, &QLineEdit::textEdited, historyNote_, &QLabel::hide);
    return page;
}

QWidget* Settings::BuildToolbarPage() {
    auto* page = Named<QWidget>("ToolbarPage");
    ZoomAllow_ = Named<QCheckBox>("ZoomAllow", "Allow Image Zoom window");
    InfoAllow_ = Named<QCheckBox>("InfoAllow", "Allow Information window");
    HQAllow_ = Named<QCheckBox>("HQAllow", "Allow High Quality Images");
    HQByDef_ = Named<QRadioButton>("HQByDef", "High Quality by default");
    LQByDef_ = Named<QRadioButton>("LQByDef", "Low Quality by default");
    // The group keeps the two default-quality options exclusive as a pair, apart from the three
    // check boxes on the same page.
    auto* quality = new QButtonGroup(page);
    quality->addButton(HQByDef_);
    quality->addButton(LQByDef_);

    auto* layout = new QVBoxLayout(page);
    for (QWidget* widget :
         {static_cast<QWidget*>(ZoomAllow_), static_cast<QWidget*>(InfoAllow_), static_cast<QWidget*>(HQAllow_),
          static_cast<QWidget*>(HQByDef_), static_cast<QWidget*>(LQByDef_)})
        layout->addWidget(widget);
    layout->addStretch();

    // clicked fires only for the operator's clicks, not for setChecked in Fill, which is why Fill
    // sets HQByDef_'s enabled state itself.
    connect(HQAllow_, &QCheckBox::clicked, this, &Settings::HighQualityClicked);
    return page;
}

void Settings::Fill() {
    const ProposedSettings shown = ProposalOf(config_);
    HistoryText_->setText(Latin1(shown.HistoryDir));
    Port_->setText(Latin1(shown.Port));
    Conns_->setText(Latin1(shown.MaxConnections));
    Password_->setText(Latin1(shown.Password));
    ConfirmPassword_->setText(Latin1(shown.ConfirmPassword));
    NeedPassC_->setChecked(shown.NeedPass);
    // A fresh fill counts as not yet applied.
    applied_ = false;
    (shown.JavaViewer ? javaOption_ : javaScriptOption_)->setChecked(true);
    HQAllow_->setChecked(shown.HQAllow);
    // Repeats what HighQualityClicked does, because filling does not emit clicked.
    HQByDef_->setEnabled(shown.HQAllow);
    (shown.LQByDef ? LQByDef_ : HQByDef_)->setChecked(true);
    InfoAllow_->setChecked(shown.InfoAllow);
    ZoomAllow_->setChecked(shown.ZoomAllow);
}

// Every text box is read back as bytes through Latin-1, mirroring Fill, so the values round-trip
// unchanged.
ProposedSettings Settings::Proposed() const {
    ProposedSettings proposed;
    proposed.Port = Bytes(Port_->text());
    proposed.MaxConnections = Bytes(Conns_->text());
    proposed.HistoryDir = Bytes(HistoryText_->text());
    proposed.NeedPass = NeedPassC_->isChecked();
    proposed.Password = Bytes(Password_->text());
    proposed.ConfirmPassword = Bytes(ConfirmPassword_->text());
    proposed.JavaViewer = javaOption_->isChecked();
    proposed.HQAllow = HQAllow_->isChecked();
    proposed.LQByDef = LQByDef_->isChecked();
    proposed.InfoAllow = InfoAllow_->isChecked();
    proposed.ZoomAllow = ZoomAllow_->isChecked();
    return proposed;
}

void Settings::ShowTab(int index) {
    Tabs_->setCurrentIndex(index);
}

bool Settings::Apply() {
    // The returned configuration is taken before the refusal is looked at, so it replaces config_
    // whether or not the proposal was refused.
    AppliedSettings result = ApplySettings(config_, Proposed());
    config_ = std::move(result.Config);
    if (!result.Refusal.empty()) {
        messages_.Show(MessageKind::Information, kApplicationTitle, result.Refusal);
        return false;
    }
    applied_ = true;
    // portChanged_ is not cleared after the notice, so each later successful Apply in the same
    // dialog shows it again.
    if (portChanged_) messages_.Show(MessageKind::Information, kApplicationTitle, kPortRestartMessage);
    return true;
}

void Settings::accept() {
    // A refused proposal shows its message here, and the dialog still closes.
    Apply();
    QDialog::accept();
}

void Settings::reject() {
    // Only the flag is reset; anything applied earlier, or written by the suite-folder button,
    // stays in the configuration.
    applied_ = false;
    QDialog::reject();
}

void Settings::HighQualityClicked(bool checked) {
    // Disallowing high quality forces the low-quality default and greys out the other option;
    // allowing it again re-enables the option without changing the selection.
    if (!checked) LQByDef_->setChecked(true);
    HQByDef_->setEnabled(checked);
}

void Settings::BrowseHistoryClicked() {
    // The browser opens at the folder the box holds; an empty answer means it was cancelled, and
    // the box and note stay as they were.
    const std::string folder = platform::shell::BrowseForFolder(kHistoryBrowserTitle, Bytes(HistoryText_->text()));
    if (!folder.empty()) ShowHistoryFolder(folder);
}

void Settings::SuiteFoldersClicked() {
    // suiteFolder_ starts empty and remembers the last choice for as long as this dialog lives.
    const std::string answer = platform::shell::BrowseForFolder(kSuiteBrowserTitle, suiteFolder_);
    if (answer.empty()) return;
    suiteFolder_ = WithTrailingSeparator(answer);
    std::string chosen;
    {
        // Scoped so the picker is destroyed before its answer is used; e.g. "C:/Suite" lists
        // "C:/Suite/Profiles/", and when no profile is clicked the answer is "C:/Suite/" itself.
        Profiles profiles(suiteFolder_ + "Profiles/", suiteFolder_, this);
        // WorkingDir is read however the picker was closed, so closing it without clicking still
        // takes the suite folder.
        profiles.exec();
        chosen = profiles.WorkingDir();
    }
    // Both folders are taken at once, without Apply: Cancel does not bring them back.
    config_.HistoryDir = chosen;
    // The feed folder always follows the history folder here.
    config_.FeedDir = config_.HistoryDir;
    ShowHistoryFolder(config_.HistoryDir);
}

void Settings::ShowHistoryFolder(const std::string& folder) {
    HistoryText_->setText(Latin1(folder));
    // The folder is taken as it is; the operator hears now, not from an empty viewer later.
    const bool readable = FolderReadable(folder);
    // The text is cleared when the folder is readable, so a stale warning never shows.
    historyNote_->setText(readable ? QString() : Latin1(UnreadableFolderNote(folder)));
    historyNote_->setVisible(!readable);
}

}  // namespace app
