/*
 * Connects a PaneControl to Qt widgets. The control reports frames, loading states, errors, play
 * and stop, and marker changes through PaneEvents callbacks. The window turns these into the
 * picture in FrameView, the status line, the title and the state of its buttons. A folder choice
 * runs through OpenHistory, which remembers it and goes to OpenDay, which hands the day to the
 * control and reloads it. The buttons take no focus, so key presses start at the picture and the
 * arrows, Home, End and Space are handled by keyPressEvent. A 100 ms timer drives PollExport while
 * an export job exists.
 */
#include "replayview/player_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/shell/shell.h"
#include "replayview/export_job.h"
#include "replayview/history_days.h"
#include "replayview/pane_control.h"
#include "replayview/view_settings.h"

namespace replayview {

namespace {

constexpr const char* kTitle = "replayview";
// Speed steps of the control from the slowest (7) to the fastest (0), as the person reads them.
constexpr const char* kPeriods[] = {"2 s", "1 s", "750 ms", "500 ms", "200 ms", "100 ms", "50 ms", "10 ms"};
// An index into kPeriods is kSlowestStep minus the control's speed: control speed 7 is index 0 ("2
// s"), and speed 5 is index 2 ("750 ms").
constexpr int kSlowestStep = 7;

// Reads bytes in the local 8-bit file name encoding through QFile::decodeName, so folder and still
// names show as the file system spells them.
QString Local(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The parent owns the new button and deletes it with itself.
QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // The keys belong to the picture: Space plays and pauses there, whatever was clicked last.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

PlayerWindow::PlayerWindow(const std::string& modulePath, QWidget* parent) : QWidget(parent) {
    frame_ = new FrameView(this);
    status_ = new QLabel(this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    // The row must exist before BuildControl runs, because that method sets play_ when the control
    // fails and speed_ when it succeeds.
    layout->addWidget(BuildButtonRow());
    layout->addWidget(frame_, 1);
    BuildControl(modulePath);
    // surface_ stays null when the control could not be created or offers no surface. The surface
    // then goes between the picture and the export row.
    if (surface_) layout->addWidget(surface_);
    layout->addWidget(BuildExportRow());
    layout->addWidget(status_);
    // The window's own day, step, speed and marker widgets show only when there is no control
    // surface, which includes a failed control.
    ownControls_->setVisible(surface_ == nullptr);
    resize(800, 640);
    UpdateTitle();
    frame_->setFocus();

    exportPoll_.setInterval(100);
    connect(&exportPoll_, &QTimer::timeout, this, [this] { PollExport(); });

    // An empty string means no folder is remembered. When the control failed, OpenHistory stores
    // the folder and returns, so the status keeps the control's error.
    const std::string remembered = RememberedHistoryDir();
    if (!remembered.empty()) {
        OpenHistory(remembered);
    } else if (control_) {
        SetStatus("Choose a history folder to look through its stills.");
    }
}

PlayerWindow::~PlayerWindow() {
    job_.reset();  // an export still running is cancelled and its thread waited for
    // The control is reset before the surface is deleted, so the control may take its surface down
    // itself. surface_ is a QPointer and then reads null, which makes the delete below do nothing.
    control_.reset();
    // A surface the control left behind must not outlive the control it shows.
    delete surface_.data();
}

void PlayerWindow::BuildControl(const std::string& modulePath) {
    PaneEvents events;
    // Each callback captures this. The destructor resets control_ before the child widgets go, so
    // no callback runs into a destroyed window.
    events.updateImage = [this](const std::string& path) { ShowFrame(path); };
    events.loadingSequence = [this](int state) { ShowLoading(state); };
    // The code is ignored. The picture is cleared and the status names the day and the folder that
    // gave no stills.
    events.error = [this](int) {
        frame_->Clear();
        SetStatus(QString("No stills on %1 in %2.").arg(day_.toString("dd/MM/yyyy"), Local(historyDir_)));
    };
    // Play and stop events set the button text, so TogglePlay only starts or stops the control.
    events.play = [this] { play_->setText("Pause"); };
    events.stop = [this] { play_->setText("Play"); };
    events.markerChanged = [this](int, const std::string&) { ShowMarkers(); };

    std::string error;
    // On failure Create returns null and writes the reason into error.
    control_ = PaneControl::Create(modulePath, std::move(events), &error);
    // Without a control only play_ is disabled. The other buttons stay live but check control_
    // before acting.
    if (!control_) {
        controlError_ = Local(error);
        SetStatus(controlError_);
        play_->setEnabled(false);
        return;
    }
    control_->SetNamingAsRecorded();
    // Steps by key and button announce their frame like playback does, so one handler shows them all.
    control_->SetUpdateOnSeek(true);
    control_->SetMarkerButtonsVisible(true);
    surface_ = control_->CreateView(this);
    // Control speed 3 selects index 4, "200 ms".
    speed_->setCurrentIndex(kSlowestStep - control_->Speed());
}

QWidget* PlayerWindow::BuildButtonRow() {
    auto* row = new QWidget(this);
    auto* folder = Button("Folder...", row);
    connect(folder, &QPushButton::clicked, this, [this] { ChooseFolder(); });

    ownControls_ = new QWidget(row);
    dayEdit_ = new QDateEdit(ownControls_);
    dayEdit_->setCalendarPopup(true);
    dayEdit_->setDisplayFormat("dd/MM/yyyy");
    // Each date picked here opens that day. ShowLoading blocks this signal when it follows the
    // control's own date.
    connect(dayEdit_, &QDateEdit::dateChanged, this, [this](const QDate& day) { OpenDay(day); });
    auto* back = Button("<", ownControls_);
    // Gives a width of 1.5 times the hinted height: a 30-pixel height gives 45 pixels.
    back->setFixedWidth(back->sizeHint().height() * 3 / 2);
    back->setFixedWidth(back->sizeHint().height() * 3 / 2);
    back->setToolTip("Go back one frame");
    connect(back, &QPushButton::clicked, this, [this] {
        // SetUpdateOnSeek makes the control announce the new frame through updateImage, so
        // ShowFrame draws it.
        if (control_) control_->GotoFrame(-1);
    });
    auto* forward = Button(">", ownControls_);
    forward->setFixedWidth(back->width());
    forward->setFixedWidth(back->width());
    forward->setToolTip("Go forward one frame");
    connect(forward, &QPushButton::clicked, this, [this] {
        if (control_) control_->GotoFrame(1);
    });
    speed_ = new QComboBox(ownControls_);
    // Like the buttons, the speed box takes no focus.
    speed_->setFocusPolicy(Qt::NoFocus);
    speed_->setToolTip("Time between frames");
    // The items follow kPeriods, so index 0 is the slowest step.
    for (const char* period : kPeriods) speed_->addItem(period);
    // activated fires only on a choice by the person, not on the setCurrentIndex call in
    // BuildControl, so the control's own speed is not written back to it.
    connect(speed_, &QComboBox::activated, this, [this](int index) {
        if (control_) control_->SetSpeed(kSlowestStep - index);
    });
    auto* markStart = Button("Mark start", ownControls_);
    connect(markStart, &QPushButton::clicked, this, [this] {
        if (control_) control_->SetStartMarker();
    });
    auto* markStop = Button("Mark end", ownControls_);
    connect(markStop, &QPushButton::clicked, this, [this] {
        if (control_) control_->SetStopMarker();
    });
    auto* own = new QHBoxLayout(ownControls_);
    own->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget :
         {static_cast<QWidget*>(dayEdit_), static_cast<QWidget*>(back), static_cast<QWidget*>(forward),
          static_cast<QWidget*>(speed_), static_cast<QWidget*>(markStart), static_cast<QWidget*>(markStop)}) {
        own->addWidget(widget);
    }

    play_ = Button("Play", row);
    play_->setObjectName("play");
    connect(play_, &QPushButton::clicked, this, [this] { TogglePlay(); });
    saveVideo_ = Button("Save video...", row);
    saveVideo_->setObjectName("saveVideo");
    // Saving stays off until ShowMarkers sees both markers set and no job running.
    saveVideo_->setEnabled(false);
    connect(saveVideo_, &QPushButton::clicked, this, [this] { AskForExport(); });
    markers_ = new QLabel(row);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(folder);
    layout->addWidget(play_);
    layout->addWidget(ownControls_);
    layout->addStretch(1);
    layout->addWidget(markers_);
    layout->addWidget(saveVideo_);
    return row;
}

void PlayerWindow::OpenHistory(const std::string& folder, std::optional<QDate> day) {
    // Appends a "/" when missing: "/data/hist" becomes "/data/hist/". An empty folder stays empty,
    // which OpenDay treats as no folder.
    historyDir_ = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // The folder is remembered even without a control. A false result, meaning the name could not
    // be kept, is ignored.
    RememberHistoryDir(historyDir_);
    if (!control_) return;
    control_->SetHistoryDir(historyDir_);
    // With no day given, the newest recorded day is used. No recorded day at all clears the
    // picture, drops the day from the title and reports it.
    if (!day) day = NewestRecordedDay(historyDir_);
    if (!day) {
        frame_->Clear();
        day_ = QDate();
        UpdateTitle();
        SetStatus(QString("No recorded days in %1.").arg(Local(historyDir_)));
        return;
    }
    OpenDay(*day);
}

void PlayerWindow::OpenDay(const QDate& day) {
    // Returns without effect when there is no control, no folder or an invalid date, so
    // dateChanged from an empty editor does nothing.
    if (!control_ || historyDir_.empty() || !day.isValid()) return;
    day_ = day;
    control_->SetDate(DayNumber(day));
    // Results arrive later through the loadingSequence, updateImage and error callbacks.
    control_->Reload();
}

void PlayerWindow::ChooseFolder() {
    const std::string chosen = platform::shell::BrowseForFolder("History folder", historyDir_);
    // An empty answer leaves the current folder open.
    if (!chosen.empty()) OpenHistory(chosen);
}

void PlayerWindow::TogglePlay() {
    if (!control_) return;
    if (control_->IsPlaying()) {
        control_->Stop();
    } else {
        control_->Play();
    }
}

// Without a control every key goes to QWidget. Keys not handled below also go there.
void PlayerWindow::keyPressEvent(QKeyEvent* event) {
    if (!control_) return QWidget::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Left: control_->GotoFrame(-1); break;
        case Qt::Key_Right: control_->GotoFrame(1); break;
        case Qt::Key_Home:
        case Qt::Key_End:
            // Placing by position raises no event: show the frame it lands on here.
            control_->SeekFrame(0, event->key() == Qt::Key_End);
            ShowFrame(control_->CurrentFrame());
            break;
        case Qt::Key_Space: TogglePlay(); break;
        default: return QWidget::keyPressEvent(event);
    }
}

void PlayerWindow::ShowFrame(const std::string& framePath) {
    // An empty path is reported as the end of the day's stills, and the last picture stays on
    // screen.
    if (framePath.empty()) {
        SetStatus("End of the day's stills.");
        return;
    }
    // Frame paths are relative to historyDir_, which ends in "/".
    QImageReader reader(Local(historyDir_ + framePath));
    QImage still = reader.read();
    // An unreadable still clears the picture and reports the reader's error beside the path.
    if (still.isNull()) {
        frame_->Clear();
        SetStatus(QString("Cannot read %1: %2").arg(Local(framePath), reader.errorString()));
        return;
    }
    frame_->Show(std::move(still));
    // Shows day, still time, path and the still's size, for example "(800 x 600)".
    SetStatus(QString("%1 %2    %3  (%4 x %5)")
                  .arg(day_.toString("dd/MM/yyyy"), Local(StillTimeText(framePath)), Local(framePath))
                  .arg(frame_->Still().width())
                  .arg(frame_->Still().height()));
}

void PlayerWindow::ShowLoading(int state) {
    // State 0 only sets the status. Any state other than 2 stops here.
    if (state == 0) SetStatus("Looking for stills...");
    if (state != 2) return;
    // The control's own calendar may have chosen the day: follow it.
    day_ = DateOfDayNumber(control_->Date());
    // Keeps setDate from emitting dateChanged, which would call OpenDay and reload the control a
    // second time.
    const QSignalBlocker quiet(dayEdit_);
    dayEdit_->setDate(day_);
    UpdateTitle();
    ShowMarkers();
}

void PlayerWindow::ShowMarkers() {
    const std::string start = control_->StartMarkerTime();
    const std::string stop = control_->StopMarkerTime();
    // A missing marker shows as "-". With no marker at all the label is empty.
    auto shown = [](const std::string& marker) { return marker.empty() ? QString("-") : Local(StillTimeText(marker)); };
    markers_->setText(start.empty() && stop.empty() ? QString()
                                                    : QString("Marked %1 to %2").arg(shown(start), shown(stop)));
    // Saving needs both markers and no export already running.
    saveVideo_->setEnabled(!start.empty() && !stop.empty() && !job_);
}

QString PlayerWindow::StatusText() const {
    return status_->text();
}

void PlayerWindow::SetStatus(const QString& text) {
    status_->setText(text);
}

void PlayerWindow::UpdateTitle() {
    QString title = kTitle;
    // The title grows with the folder and then the day, each only when known.
    if (!historyDir_.empty()) title += " - " + Local(historyDir_);
    if (day_.isValid()) title += " - " + day_.toString("dd/MM/yyyy");
    setWindowTitle(title);
}

}  // namespace replayview
