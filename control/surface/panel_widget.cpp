/*
 * PanelWidget builds the panel's controls, connects them to the PlaybackPanel, and provides the
 * Show and Set calls through which the panel updates what is displayed. The constructor runs in
 * order: MakeControls creates the widgets, ConnectControls wires them, and ShowPanelState copies
 * the panel's current state. The Show calls block the widgets' signals while setting values, so
 * displaying state does not come back to the panel as user input. Only the focus-ring controls
 * take Tab focus, and the panel steps through them itself.
 */
#include "control/surface/panel_widget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <cstdlib>

#include "control/panel/catalogue.h"
#include "control/panel/playback_engine.h"
#include "control/panel/playback_panel.h"
#include "control/surface/motion_strip.h"
#include "control/surface/up_down_buttons.h"

namespace replaypane {

namespace {

QPushButton* GlyphButton(const char* glyph, const char* tip, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(glyph), parent);
    QFont glyphFont = button->font();
    // The glyphs use 10 points, larger than the panel's 8-point font.
    glyphFont.setPointSize(10);
    button->setFont(glyphFont);
    button->setToolTip(QString::fromLatin1(tip));
    return button;
}

// A horizontal slider from 0 to `maximum` that steps one at a time.
QSlider* TickedSlider(int maximum, int tickInterval, int pageStep, const char* tip, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, maximum);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickInterval);
    slider->setPageStep(pageStep);
    // A single step of 1 means a line step moves one position, which is one minute on the time
    // slider.
    slider->setSingleStep(1);
    slider->setToolTip(QString::fromLatin1(tip));
    return slider;
}

QLabel* SunkenBox(QWidget* parent) {
    auto* box = new QLabel(parent);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Filling with the Base role gives the label the look of an entry box.
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Base);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A time box's number: up to two characters, the leading digits, 0 when there are none.
int LeadingNumber(const QString& text, int maxChars) {
    // atoi stops at the first non-digit. "7a" gives 7, and "123" with maxChars 2 reads "12" and
    // gives 12.
    return std::atoi(text.left(maxChars).toLatin1().constData());
}

}  // namespace

PanelWidget::PanelWidget(PlaybackPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    QFont small = font();
    small.setPointSize(8);
    // The font is set before the controls are made, so they are created with the 8-point font.
    setFont(small);
    MakeControls();
    ConnectControls();
    // The widget is sized before ShowPanelState, because the layout it triggers uses width() for
    // the strip row.
    resize(sizeHint());
    ShowPanelState();
}

PanelWidget::~PanelWidget() {
    // Detaches from the panel by attaching a null surface before this widget goes away.
    panel_.AttachSurface(nullptr);
}

void PanelWidget::MakeControls() {
    motionStrip_ = new MotionStrip(panel_, this);
    backButton_ = GlyphButton("\u25C0", "Go back one frame", this);
    forwardButton_ = GlyphButton("\u25B6", "Go forward one frame", this);

    // There is one position per minute of the day, with ticks and page steps every 30 minutes.
    timeSlider_ = TickedSlider(kMinutesPerDay - 1, 30, 30, "Time position indicator", this);

    dateLabel_ = new QLabel(QStringLiteral("Date"), this);
    dateBox_ = SunkenBox(this);
    // This placeholder is replaced by ShowDate when ShowPanelState runs in the constructor.
    dateBox_->setText(QStringLiteral("Static"));
    calendarButton_ = GlyphButton("\u25BC", "Select date", this);

    speedLabel_ = new QLabel(QStringLiteral("Speed"), this);
    // The panel's speed is kSlowestSpeed minus the position, so moving right, towards "Faster",
    // lowers the number passed to SetSpeed.
    speedSlider_ = TickedSlider(PlaybackEngine::kSlowestSpeed, 1, 2, "Adjust playback speed", this);
    slowerLabel_ = new QLabel(QStringLiteral("Slower"), this);
    fasterLabel_ = new QLabel(QStringLiteral("Faster"), this);

    refreshButton_ = new QPushButton(QStringLiteral("Refresh"), this);
    refreshButton_->setToolTip(QStringLiteral("Re-scan for images"));

    timeLabel_ = new QLabel(QStringLiteral("Time"), this);
    hoursBox_ = new QLineEdit(QStringLiteral("00"), this);
    timeSeparator_ = new QLabel(QStringLiteral(":"), this);
    minutesBox_ = new QLineEdit(QStringLiteral("00"), this);
    for (QLineEdit* box : {hoursBox_, minutesBox_}) box->setAlignment(Qt::AlignCenter);
    goToButton_ = new QPushButton(QStringLiteral("Go To"), this);
    goToButton_->setToolTip(QStringLiteral("Go to new timecode"));

    startMarkerButton_ = GlyphButton("\u21E4", "Set video start marker", this);
    endMarkerButton_ = GlyphButton("\u21E5", "Set video end marker", this);

    loopLabel_ = new QLabel(QStringLiteral("Loop               stills"), this);
    loopLengthBox_ = new QLineEdit(QStringLiteral("5"), this);
    // Eight characters matches the length LeadingNumber reads for this box.
    loopLengthBox_->setMaxLength(8);
    loopUpDown_ = new UpDownButtons([this](int delta) { StepLoopLength(delta); }, this);

    // Named for what they do, so a host's diagnostics and tests can find them.
    const std::pair<QWidget*, const char*> names[] = {{motionStrip_, "motionStrip"},
                                                      {backButton_, "backButton"},
                                                      {forwardButton_, "forwardButton"},
                                                      {timeSlider_, "timeSlider"},
                                                      {dateBox_, "dateBox"},
                                                      {calendarButton_, "calendarButton"},
                                                      {speedSlider_, "speedSlider"},
                                                      {refreshButton_, "refreshButton"},
                                                      {hoursBox_, "hoursBox"},
                                                      {minutesBox_, "minutesBox"},
                                                      {goToButton_, "goToButton"},
                                                      {startMarkerButton_, "startMarkerButton"},
                                                      {endMarkerButton_, "endMarkerButton"},
                                                      {loopLabel_, "loopLabel"},
                                                      {loopLengthBox_, "loopLengthBox"},
                                                      {loopUpDown_, "loopUpDown"},
                                                      {dateLabel_, "dateLabel"}};
    for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));

    // Only the ring's controls take the focus from Tab; the panel itself steps through them.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setFocusPolicy(Qt::ClickFocus);
    // The date box takes no focus at all. The event filter passes its clicks to the date button
    // instead.
    dateBox_->setFocusPolicy(Qt::NoFocus);
    for (QWidget* ringMember : {static_cast<QWidget*>(timeSlider_), static_cast<QWidget*>(speedSlider_),
                                static_cast<QWidget*>(refreshButton_), static_cast<QWidget*>(backButton_),
                                static_cast<QWidget*>(forwardButton_), static_cast<QWidget*>(calendarButton_),
                                static_cast<QWidget*>(loopLengthBox_)})
        ringMember->setFocusPolicy(Qt::StrongFocus);
    // The panel itself takes no focus, so Tab always lands on one of its ring controls.
    setFocusPolicy(Qt::NoFocus);
}

void PanelWidget::ConnectControls() {
    connect(backButton_, &QPushButton::clicked, this, [this] { panel_.GotoFrame(-1); });
    connect(forwardButton_, &QPushButton::clicked, this, [this] { panel_.GotoFrame(1); });
    connect(refreshButton_, &QPushButton::clicked, this, [this] {
        panel_.Reload();
        // After a reload the focus returns to the speed slider, as it does after the calendar
        // closes.
        speedSlider_->setFocus(Qt::OtherFocusReason);
    });
    connect(calendarButton_, &QPushButton::clicked, this, [this] { OpenCalendar(); });
    connect(goToButton_, &QPushButton::clicked, this, [this] { GoToEnteredTime(); });
    connect(startMarkerButton_, &QPushButton::clicked, this, [this] { panel_.SetStartMarker(); });
    connect(endMarkerButton_, &QPushButton::clicked, this, [this] { panel_.SetStopMarker(); });
    connect(speedSlider_, &QSlider::valueChanged, this,
            [this](int position) { panel_.SetSpeed(static_cast<int16_t>(PlaybackEngine::kSlowestSpeed - position)); });
    connect(loopLengthBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { panel_.SetLoopImages(static_cast<int16_t>(LeadingNumber(text, 8))); });
    connect(timeSlider_, &QSlider::actionTriggered, this, [this](int action) { OnTimeSliderAction(action); });
    lineRepeat_ = new QTimer(this);
    connect(lineRepeat_, &QTimer::timeout, this, [this] {
        // TimeSliderKey starts the timer at 1000 ms for the first repeat. Each timeout then sets
        // 250 ms, so a held key steps once a second at first and four times a second after that.
        lineRepeat_->setInterval(250);
        timeSlider_->triggerAction(static_cast<QAbstractSlider::SliderAction>(repeatedAction_));
    });
    // The filter sends the slider's key events to TimeSliderKey and catches presses on the date
    // box.
    timeSlider_->installEventFilter(this);
    dateBox_->installEventFilter(this);
    connect(timeSlider_, &QSlider::sliderPressed, this, [this] {
        dragging_ = true;
        // The start position is kept so that OnTimeSliderReleased can tell whether the drag went
        // to later or earlier minutes.
        dragStart_ = timeSlider_->sliderPosition();
    });
    connect(timeSlider_, &QSlider::sliderReleased, this, [this] { OnTimeSliderReleased(); });
}

// A surface attached to a panel that already has state shows it at once.
void PanelWidget::ShowPanelState() {
    const CivilDay& day = panel_.GetCatalogue().SelectedDay();
    ShowDate(day.day, day.month, day.year);
    // This turns the panel's speed back into a slider position, the reverse of the valueChanged
    // handler.
    ShowSpeedPosition(PlaybackEngine::kSlowestSpeed - panel_.Speed());
    ShowLoopLength(panel_.LoopImages());
    // The time entry keeps its "00" : "00" until there is a frame to show.
    if (panel_.GetCatalogue().Current() != kNoFrame) ShowTimePosition(panel_.Time());
    LayOutForMode(panel_.Looping());
    // The controls stay disabled while a scan is still running.
    SetControlsEnabled(!panel_.ScanInProgress());
}

bool PanelWidget::eventFilter(QObject* watched, QEvent* event) {
    // A press on the date box takes the focus to the date button, its place in the focus ring.
    if (watched == dateBox_ && event->type() == QEvent::MouseButtonPress)
        calendarButton_->setFocus(Qt::MouseFocusReason);
    if (watched == timeSlider_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return TimeSliderKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void PanelWidget::GoToEnteredTime() {
    // Hours "1" and minutes "5x" give minute 65.
    const int minute = LeadingNumber(hoursBox_->text(), 2) * 60 + LeadingNumber(minutesBox_->text(), 2);
    panel_.GoToTime(minute);
}

// The up-down buttons take no focus of their own: the box they step does.
void PanelWidget::StepLoopLength(int delta) {
    loopLengthBox_->setFocus(Qt::MouseFocusReason);
    // The length stays within 1..30: "30" plus 1 stays 30, and an empty box minus 1 gives 1.
    const int length = std::clamp(LeadingNumber(loopLengthBox_->text(), 8) + delta, 1, 30);
    panel_.SetLoopImages(static_cast<int16_t>(length));
}

// --- SurfacePort -----------------------------------------------------------------------------------

void PanelWidget::SetControlsEnabled(bool enabled) {
    // The time boxes, the loop-length box and the date box are not in this list and keep their
    // enabled state.
    for (QWidget* control : {static_cast<QWidget*>(refreshButton_), static_cast<QWidget*>(backButton_),
                             static_cast<QWidget*>(forwardButton_), static_cast<QWidget*>(calendarButton_),
                             static_cast<QWidget*>(speedSlider_), static_cast<QWidget*>(startMarkerButton_),
                             static_cast<QWidget*>(endMarkerButton_), static_cast<QWidget*>(goToButton_),
                             static_cast<QWidget*>(timeSlider_)})
        control->setEnabled(enabled);
}

void PanelWidget::ShowTimePosition(int minute) {
    // This minute is the base that a line step in OnTimeSliderAction moves from.
    rememberedMinute_ = minute;
    // Blocking the slider's signals keeps setValue from emitting them while the panel's own
    // position is shown.
    const QSignalBlocker quiet(timeSlider_);
    timeSlider_->setValue(minute);
    ShowTimeDisplay(minute);
}

void PanelWidget::ShowTimeDisplay(int minute) {
    hoursBox_->setText(QString::number(minute / 60));
    // Minute 605 shows as "10" and "05": the hours are not padded, the minutes always have two
    // digits.
    minutesBox_->setText(QStringLiteral("%1").arg(minute % 60, 2, 10, QLatin1Char('0')));
}

void PanelWidget::ShowSpeedPosition(int position) {
    // Blocking valueChanged keeps the shown position from calling SetSpeed back.
    const QSignalBlocker quiet(speedSlider_);
    speedSlider_->setValue(position);
}

void PanelWidget::ShowLoopLength(int32_t loopImages) {
    loopLengthBox_->setText(QString::number(loopImages));
}

void PanelWidget::ShowDate(int day, int month, int year) {
    // The day comes first and the day and month are padded to two digits, followed by a four-digit
    // year.
    dateBox_->setText(QString::asprintf("%02d/%02d/%04d", day, month, year));
}

void PanelWidget::SetMarkerButtonsVisible(bool visible) {
    startMarkerButton_->setVisible(visible);
    endMarkerButton_->setVisible(visible);
}

void PanelWidget::RepaintPanel() {
    update();
    // The strip is asked to repaint as well as the panel.
    motionStrip_->update();
}

void PanelWidget::RepaintTimelineStrip() {
    // Only the strip is repainted. The other controls are left as they are.
    motionStrip_->update();
}

}  // namespace replaypane
