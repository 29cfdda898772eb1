#include "server/app/window/mainfrm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <iostream>

#include "platform/locale/locale.h"
#include "server/app/config/config_storage.h"
#include "server/app/config/feed_list.h"
#include "server/app/endpoints/catalogue_loading.h"
#include "server/app/router/router.h"
#include "server/app/state/startup.h"
#include "server/app/window/shell_open.h"
#include "server/app/window/status_pictures.h"
#include "server/app/window/version.h"

namespace app {

namespace {

// The window's start size, 5080 x 1860 twips at 15 twips to the pixel.
constexpr int kWidthPixels = 339;
constexpr int kHeightPixels = 124;
constexpr int kTimerIntervalMs = 100;

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* HiddenPicture(QWidget* parent, const char* name, StatusPicture picture, const char* toolTip) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(StatusPixmap(picture));
    label->setToolTip(toolTip);
    label->hide();
    return label;
}

}  // namespace

Mainfrm::Mainfrm(std::string appPath, UserMessages& messages, TickCount tickCount, QWidget* parent)
    : QWidget(parent),
      loadingListener_([this](int slot, int state) { OnLoadingSequence(context_, slot, state); }),
      context_{state_, controls_, [this] { Timer1_Timer(); }, [this] { ShowStatusPicture(StatusPicture::Busy); }},
      messages_(messages),
      tickCount_(std::move(tickCount)) {
    state_.AppPath = WithTrailingSeparator(std::move(appPath));
    setObjectName("Mainfrm");
    setWindowTitle(Latin1(kMainCaption));
    BuildWidgets();
    Timer1_.setInterval(kTimerIntervalMs);
    connect(&Timer1_, &QTimer::timeout, this, &Mainfrm::Timer1_Timer);
}

void Mainfrm::BuildWidgets() {
    AppVersion_ = new QLabel(this);
    AppVersion_->setObjectName("AppVersion");

    auto* connectionsLabel = new QLabel("Connections:", this);
    Conns_ = new QLabel("0/10", this);
    Conns_->setObjectName("Conns");

    ConnBar_ = new QProgressBar(this);
    ConnBar_->setObjectName("ConnBar");
    ConnBar_->setRange(0, kServedSlotCount);
    ConnBar_->setValue(0);
    ConnBar_->setTextVisible(false);
    ConnBar_->setToolTip("Indicates the current number of active playback connections");

    BusyImage_ = HiddenPicture(this, "BusyImage", StatusPicture::Busy, "Server is busy processing images");
    CoastingImage_ = HiddenPicture(this, "CoastingImage", StatusPicture::Coasting, "");
    IdleImage_ = HiddenPicture(this, "IdleImage", StatusPicture::Idle, "Server is idle and awaiting connections");
    StatusImage_ = new QLabel(this);
    StatusImage_->setObjectName("StatusImage");

    Command2_ = new QPushButton("Browse", this);
    Command2_->setObjectName("Command2");
    Command2_->setToolTip("View this playback server in a browser");
    connect(Command2_, &QPushButton::clicked, this, &Mainfrm::Command2_Click);

    Command3_ = new QPushButton("Help", this);
    Command3_->setObjectName("Command3");
    connect(Command3_, &QPushButton::clicked, this, &Mainfrm::Command3_Click);

    auto* layout = new QGridLayout(this);
    layout->addWidget(StatusImage_, 0, 0, 2, 1);
    layout->addWidget(connectionsLabel, 0, 1);
    layout->addWidget(Conns_, 0, 2);
    layout->addWidget(ConnBar_, 1, 1, 1, 2);
    layout->addWidget(Command2_, 0, 3);
    layout->addWidget(Command3_, 1, 3);
    layout->addWidget(AppVersion_, 2, 0, 1, 4);

    ShowStatus({});
}

bool Mainfrm::Load() {
    AppVersion_->setText(Latin1(VersionLine()));

    auto config = LoadConfiguration(state_.AppPath, messages_);
    if (!config) return false;
    state_.Config = std::move(*config);
    RefreshFeedList(state_, messages_);
    StartServer();
    CreateControls();
    PrepareViewerSlots(state_.ViewerTable);
    resize(kWidthPixels, kHeightPixels);
    FinishStartup(state_, tickCount_());

    loaded_ = true;
    Timer1_.start();
    return true;
}

std::string Mainfrm::ControlModuleBesideProgram() {
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/libreplaypane.so";
}

void Mainfrm::StartServer() {
    Server_ = std::make_unique<server::http::HTTPServer>();
    Server_->ProcessRequest = [this](const std::string& data) { return Server_ProcessRequest(data); };
    if (!Server_->Listen("0.0.0.0", state_.Config.Port)) {
        messages_.Show(MessageKind::Information, kApplicationTitle, ListenFailedMessage(state_.Config.Port));
    }
}

void Mainfrm::CreateControls() {
    const std::string module = ControlModuleBesideProgram();
    const std::string failure = CreatePlaybackControls(module, controls_);
    if (!failure.empty()) {
        // Pages are still served; every step an endpoint asks of a missing control fails and is skipped.
        std::cerr << "replayhost: cannot create the playback control " << kPlaybackControlProgId << " (module "
                  << module << "): " << failure << ". Pages are served, but viewers get no frames." << std::endl;
        return;
    }
    loadingListener_.Listen(controls_);
}

std::string Mainfrm::Server_ProcessRequest(const std::string& data) {
    const RequestMoment moment{tickCount_(), platform::locale::LocalNow(), platform::locale::UserDateOrder()};
    return app::Server_ProcessRequest(context_, moment, data);
}

void Mainfrm::Unload() {
    if (!loaded_ || unloaded_) return;
    unloaded_ = true;
    Timer1_.stop();
    SaveConfiguration(state_.AppPath, state_.Config, messages_);
}

void Mainfrm::closeEvent(QCloseEvent* event) {
    Unload();
    event->accept();
    QCoreApplication::quit();
}

void Mainfrm::Timer1_Timer() {
    AdvanceViewers(state_, [this](int slot) { RunLoadStepsOf(slot); });
    ShowStatus(StatusAfterTick(state_, tickCount_()));
}

void Mainfrm::RunLoadStepsOf(int slot) {
    // A timer tick must never end the program: a load step that fails is tried again on the next tick.
    try {
        RunLoadSteps(context_, slot);
    } catch (const std::exception& failure) {
        std::cerr << "replayhost: catalogue load of viewer " << slot << " failed: " << failure.what() << std::endl;
    }
}

void Mainfrm::ShowStatus(const StatusDisplay& display) {
    Conns_->setText(QString::number(display.activeViewers) + "/10");
    ConnBar_->setValue(display.activeViewers);
    ShowStatusPicture(display.picture);
}

void Mainfrm::ShowStatusPicture(StatusPicture picture) {
    const QLabel* source = picture == StatusPicture::Busy       ? BusyImage_
                           : picture == StatusPicture::Coasting ? CoastingImage_
                                                                : IdleImage_;
    StatusImage_->setPixmap(source->pixmap());
    StatusImage_->setToolTip(source->toolTip());
}

void Mainfrm::Command2_Click() {
    ShellOpen(LoopbackAddress(state_.Config.Port), kShowNormal);
}

void Mainfrm::Command3_Click() {
    ShellOpen(HelpPagePath(state_.AppPath), kShowNormal);
}

}  // namespace app
