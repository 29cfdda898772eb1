// Where the panel's controls sit in each mode, and the focus ring through them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include "control/panel/playback_panel.h"
#include "control/surface/motion_strip.h"
#include "control/surface/panel_widget.h"
#include "control/surface/up_down_buttons.h"

namespace replaypane {

namespace {

// Sizes of the controls' templates, in pixels.
constexpr QSize kFrameButton(15, 16);
constexpr QSize kDateBox(66, 15);
constexpr QSize kCalendarButton(18, 15);
constexpr QSize kSpeedSlider(90, 20);
constexpr QSize kRefresh(50, 18);
constexpr QSize kTimeBox(20, 16);
constexpr QSize kGoTo(38, 18);
constexpr QSize kMarkerButton(30, 18);
constexpr QSize kLoopBox(22, 18);
constexpr QSize kUpDownButtons(13, 18);
constexpr int kStripHeight = 18;

void Place(QWidget* widget, int x, int y, QSize size) {
    widget->setGeometry(x, y, size.width(), size.height());
}

void PlaceLabel(QLabel* label, int x, int y) {
    label->adjustSize();
    label->move(x, y);
}

}  // namespace

void PanelWidget::LayOutForMode(bool looping) {
    looping_ = looping;
    for (QWidget* normalOnly :
         {static_cast<QWidget*>(motionStrip_), static_cast<QWidget*>(backButton_),
          static_cast<QWidget*>(forwardButton_), static_cast<QWidget*>(timeSlider_), static_cast<QWidget*>(goToButton_),
          static_cast<QWidget*>(dateLabel_), static_cast<QWidget*>(dateBox_), static_cast<QWidget*>(calendarButton_),
          static_cast<QWidget*>(refreshButton_)})
        normalOnly->setVisible(!looping);
    for (QWidget* loopingOnly :
         {static_cast<QWidget*>(loopLabel_), static_cast<QWidget*>(loopLengthBox_), static_cast<QWidget*>(loopUpDown_)})
        loopingOnly->setVisible(looping);
    SetMarkerButtonsVisible(!looping && panel_.AVIControlsVisible());
    if (looping)
        PlaceLooping();
    else
        PlaceNormal();
    update();
}

// The row that follows the panel's width: back button, strip, forward button and the time slider.
void PanelWidget::PlaceStripRow(int width) {
    Place(backButton_, 7, 7, kFrameButton);
    motionStrip_->setGeometry(22, 6, width - 44, kStripHeight);
    Place(forwardButton_, width - 22, 7, kFrameButton);
    timeSlider_->setGeometry(16, 25, width - 32, 18);
}

void PanelWidget::PlaceNormal() {
    PlaceStripRow(width());
    PlaceLabel(dateLabel_, 7, 52);
    Place(dateBox_, 34, 51, kDateBox);
    Place(calendarButton_, 104, 51, kCalendarButton);
    PlaceLabel(speedLabel_, 128, 52);
    Place(speedSlider_, 160, 51, kSpeedSlider);
    PlaceLabel(slowerLabel_, 163, 73);
    PlaceLabel(fasterLabel_, 215, 73);
    Place(refreshButton_, 256, 72, kRefresh);
    PlaceLabel(timeLabel_, 7, 73);
    Place(hoursBox_, 34, 71, kTimeBox);
    PlaceLabel(timeSeparator_, 55, 71);
    Place(minutesBox_, 60, 71, kTimeBox);
    Place(goToButton_, 84, 71, kGoTo);
    Place(startMarkerButton_, 256, 52, kMarkerButton);
    Place(endMarkerButton_, 291, 52, kMarkerButton);
}

// The loop-length box sits in the gap its label leaves between "Loop" and "stills". Where the font is
// wider than the layout was drawn for, its letters close up so "stills" still ends before "Speed".
void PanelWidget::PlaceLooping() {
    constexpr int kLoopLabelRoom = 91;
    QFont labelFont = font();
    const QString text = loopLabel_->text();
    const int natural = QFontMetrics(labelFont).horizontalAdvance(text);
    if (natural > kLoopLabelRoom)
        labelFont.setLetterSpacing(QFont::AbsoluteSpacing, -double(natural - kLoopLabelRoom) / text.size());
    loopLabel_->setFont(labelFont);
    PlaceLabel(loopLabel_, 7, 7);
    Place(loopLengthBox_, 34, 3, kLoopBox);
    Place(loopUpDown_, 34 + kLoopBox.width(), 3, kUpDownButtons);
    PlaceLabel(speedLabel_, 100, 7);
    Place(speedSlider_, 131, 3, kSpeedSlider);
    PlaceLabel(slowerLabel_, 133, 23);
    PlaceLabel(fasterLabel_, 184, 23);
    PlaceLabel(timeLabel_, 222, 7);
    Place(hoursBox_, 249, 3, kTimeBox);
    PlaceLabel(timeSeparator_, 270, 7);
    Place(minutesBox_, 275, 3, kTimeBox);
}

void PanelWidget::resizeEvent(QResizeEvent* event) {
    PlaceStripRow(width());
    update();
}

void PanelWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (looping_) painter.fillRect(QRect(QPoint(21, 38), QPoint(107, 46)), palette().color(QPalette::Button));
}

// --- focus ring ------------------------------------------------------------------------------------

std::vector<QWidget*> PanelWidget::FocusRing() const {
    if (looping_) return {loopLengthBox_, speedSlider_};
    return {timeSlider_, speedSlider_, refreshButton_, backButton_, forwardButton_, calendarButton_};
}

int PanelWidget::FocusIndex() const {
    const std::vector<QWidget*> ring = FocusRing();
    QWidget* focused = QApplication::focusWidget();
    if (focused == dateBox_) focused = calendarButton_;
    for (size_t i = 0; i < ring.size(); ++i) {
        if (ring[i] == focused) return static_cast<int>(i);
    }
    return -1;
}

// Tab and Shift+Tab from any control of the panel land here (Qt passes them up to the parent).
bool PanelWidget::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> ring = FocusRing();
    const int at = FocusIndex();
    int to = at < 0 ? (next ? 0 : static_cast<int>(ring.size()) - 1) : at + (next ? 1 : -1);
    // Disabled members (during a scan) are passed over.
    while (to >= 0 && to < static_cast<int>(ring.size()) && !ring[static_cast<size_t>(to)]->isEnabled())
        to += next ? 1 : -1;
    if (to < 0 || to >= static_cast<int>(ring.size())) {
        GiveFocusToHost(next);
        return true;
    }
    ring[static_cast<size_t>(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// The next widget of the host's window that takes Tab, outside the panel; the window itself when the
// panel is all it holds.
void PanelWidget::GiveFocusToHost(bool next) {
    QWidget* from = next ? FocusRing().back() : FocusRing().front();
    for (QWidget* candidate = next ? from->nextInFocusChain() : from->previousInFocusChain(); candidate != from;
         candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        if (candidate == this || isAncestorOf(candidate)) continue;
        if ((candidate->focusPolicy() & Qt::TabFocus) && candidate->isVisible() && candidate->isEnabled()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
    window()->setFocus(Qt::OtherFocusReason);
}

}  // namespace replaypane
