/*
 * Builds the main window's widgets once and then updates them through ShowStatus. The visible
 * status picture is set by copying the pixmap and tooltip of one of three hidden labels. The
 * buttons open a browser on this server, the settings dialog and the help page, and closing the
 * window runs onClose before the close is accepted.
 */
#include "server/app/window/mainfrm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "server/app/hyperlink/hyper_link.h"
#include "server/app/settings/settings.h"
#include "server/app/viewers/viewers.h"
#include "server/app/window/shell_open.h"
#include "server/app/window/status_pictures.h"
#include "server/app/window/version.h"

namespace app {

namespace {

// The window's start size, 5080 x 1860 twips at 15 twips to the pixel.
constexpr int kWidthPixels = 339;
// 1860 / 15 = 124 exactly; the width, 5080 / 15 = 338.67, is rounded up to 339.
constexpr int kHeightPixels = 124;

// Maps each byte to one character as Latin-1, so the text is not decoded as UTF-8.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The label gets its picture and tooltip but stays hidden; it only serves as a source that
// ShowStatusPicture copies from.
QLabel* HiddenPicture(QWidget* parent, const char* name, StatusPicture picture, const char* toolTip) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(StatusPixmap(picture));
    label->setToolTip(toolTip);
    label->hide();
    return label;
}

}  // namespace

Mainfrm::Mainfrm(ServerState& state, UserMessages& messages, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), state_(state), messages_(messages), onClose_(std::move(onClose)) {
    setObjectName("Mainfrm");
    setWindowTitle(Latin1(kMainCaption));
    BuildWidgets();
    resize(kWidthPixels, kHeightPixels);
}

void Mainfrm::BuildWidgets() {
    AppVersion_ = new QLabel(Latin1(VersionLine()), this);
    AppVersion_->setObjectName("AppVersion");

    auto* connectionsLabel = new QLabel("Connections:", this);
    // This placeholder is replaced by ShowStatus at the end of BuildWidgets.
    Conns_ = new QLabel("0/10", this);
    Conns_->setObjectName("Conns");

    ConnBar_ = new QProgressBar(this);
    ConnBar_->setObjectName("ConnBar");
    // The bar's maximum is the number of served slots, so ten active viewers fill it.
    ConnBar_->setRange(0, kServedSlotCount);
    ConnBar_->setValue(0);
    ConnBar_->setTextVisible(false);
    ConnBar_->setToolTip("Indicates the current number of active playback connections");

    BusyImage_ = HiddenPicture(this, "BusyImage", StatusPicture::Busy, "Server is busy processing images");
    // The coasting picture has an empty tooltip, so the status label shows no tooltip while
    // coasting.
    CoastingImage_ = HiddenPicture(this, "CoastingImage", StatusPicture::Coasting, "");
    IdleImage_ = HiddenPicture(this, "IdleImage", StatusPicture::Idle, "Server is idle and awaiting connections");
    StatusImage_ = new QLabel(this);
    StatusImage_->setObjectName("StatusImage");

    browseButton_ = new QPushButton("Browse", this);
    browseButton_->setObjectName("BrowseButton");
    browseButton_->setToolTip("View this playback server in a browser");
    connect(browseButton_, &QPushButton::clicked, this, &Mainfrm::BrowseClicked);

    settingsButton_ = new QPushButton("Settings", this);
    settingsButton_->setObjectName("SettingsButton");
    settingsButton_->setToolTip("Adjust settings for the playback server");
    connect(settingsButton_, &QPushButton::clicked, this, &Mainfrm::OpenSettings);

    helpButton_ = new QPushButton("Help", this);
    helpButton_->setObjectName("HelpButton");
    connect(helpButton_, &QPushButton::clicked, this, &Mainfrm::HelpClicked);

    // The link's properties as the form stores them.
    PropertyBag linkProperties;
    linkProperties.Write("Caption", std::string(kMoreInformationCaption));
    linkProperties.Write("AutoSize", true);
    // AppPath is joined directly to the file name with no separator added.
    linkProperties.Write("URL", state_.AppPath + std::string(kMoreInformationFile));
    QFont linkFont = font();  // the form's font, underlined when the link was placed on it
    linkFont.setUnderline(true);
    // The font goes into the bag as Qt's text description of the font, converted to Latin-1 bytes.
    linkProperties.Write("Font", linkFont.toString().toLatin1().toStdString());
    moreInformationLink_ = new HyperLink(this);
    moreInformationLink_->setObjectName("MoreInformationLink");
    // The link applies the bag's values the way it reads stored properties, with the window's own
    // font given alongside.
    moreInformationLink_->ReadProperties(linkProperties, font());

    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(moreInformationLink_);
    linkRow->addWidget(new QLabel("for more information", this));
    linkRow->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(browseButton_);
    buttons->addWidget(settingsButton_);
    buttons->addWidget(helpButton_);

    auto* layout = new QGridLayout(this);
    // The status picture spans rows 0 and 1 of column 0, beside the count and its bar; column 1
    // takes any extra width.
    layout->addWidget(StatusImage_, 0, 0, 2, 1);
    layout->addWidget(connectionsLabel, 0, 1);
    layout->addWidget(Conns_, 0, 2);
    layout->addWidget(ConnBar_, 1, 1, 1, 2);
    layout->addLayout(buttons, 2, 0, 1, 3);
    layout->addLayout(linkRow, 3, 0, 1, 3);
    layout->addWidget(AppVersion_, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    // Shows a default display so the count and picture are filled in before the first status
    // arrives.
    ShowStatus({});
}

void Mainfrm::closeEvent(QCloseEvent* event) {
    // onClose runs before the event is accepted, so shutdown starts while the window still exists.
    if (onClose_) onClose_();
    event->accept();
}

void Mainfrm::ShowStatus(const StatusDisplay& display) {
    // The count is always shown out of 10, matching the bar's range.
    Conns_->setText(QString::number(display.activeViewers) + "/10");
    ConnBar_->setValue(display.activeViewers);
    ShowStatusPicture(display.picture);
}

void Mainfrm::ShowStatusPicture(StatusPicture picture) {
    // Any picture other than Busy or Coasting shows the idle image.
    const QLabel* source = picture == StatusPicture::Busy       ? BusyImage_
                           : picture == StatusPicture::Coasting ? CoastingImage_
                                                                : IdleImage_;
    StatusImage_->setPixmap(source->pixmap());
    StatusImage_->setToolTip(source->toolTip());
}

void Mainfrm::BrowseClicked() {
    // Opens the loopback address on the configured port, so the browser reaches this machine's
    // server.
    ShellOpen(LoopbackAddress(state_.Config.Port), kShowNormal);
}

void Mainfrm::OpenSettings() {
    // The QPointer turns null once the dialog, which deletes itself on close, is gone, so a closed
    // dialog is created anew here.
    if (settings_) {
        settings_->raise();
        settings_->activateWindow();
    } else {
        settings_ = new Settings(state_.Config, messages_, this);
        settings_->setAttribute(Qt::WA_DeleteOnClose);
        settings_->show();
    }
    // This runs for a new and an already open dialog alike, so every opening returns to the first
    // tab.
    settings_->ShowTab(0);
    // The flag is set on every opening, even when the dialog is then closed without changes.
    state_.Config.SettingsLoaded = true;
}

Settings* Mainfrm::OpenSettingsDialog() const {
    // Returns null once the dialog has closed and deleted itself.
    return settings_.data();
}

void Mainfrm::HelpClicked() {
    // Opens the help page found from the program's folder.
    ShellOpen(HelpPagePath(state_.AppPath), kShowNormal);
}

}  // namespace app
