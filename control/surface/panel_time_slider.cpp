// The time slider's notifications. Directions follow the user's movement: towards later minutes
// searches forwards, towards earlier ones backwards.
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>

#include "control/panel/frame_entry.h"
#include "control/panel/playback_panel.h"
#include "control/surface/panel_widget.h"

namespace replaypane {

void PanelWidget::OnTimeSliderAction(int action) {
    const int position = timeSlider_->sliderPosition();
    ShowTimeDisplay(position);
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub: {
            // A line step is a whole movement: one minute on from where the panel last stood.
            const bool forwards = action == QAbstractSlider::SliderSingleStepAdd;
            dragging_ = true;
            const int minute = std::clamp(rememberedMinute_ + (forwards ? 1 : -1), 0, kMinutesPerDay - 1);
            EndTimeSliderMovement(minute, forwards ? SearchDirection::Forwards : SearchDirection::Backwards);
            break;
        }
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub:
        case QAbstractSlider::SliderToMinimum:
        case QAbstractSlider::SliderToMaximum:
            // A click in the groove or Home/End: the slider has moved; no end-of-track comes for these.
            dragging_ = true;
            EndTimeSliderMovement(
                position, action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderToMaximum
                              ? SearchDirection::Forwards
                              : SearchDirection::Backwards);
            break;
        default:  // thumb tracking: the movement ends on release
            break;
    }
}

// Left and Right step the time slider at the panel's own pace, not the keyboard's repeat rate.
bool PanelWidget::TimeSliderKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) return false;
    if (event->isAutoRepeat()) return true;
    if (event->type() == QEvent::KeyRelease) {
        lineRepeat_->stop();
        return true;
    }
    repeatedAction_ =
        event->key() == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    timeSlider_->triggerAction(static_cast<QAbstractSlider::SliderAction>(repeatedAction_));
    lineRepeat_->start(1000);
    return true;
}

void PanelWidget::OnTimeSliderReleased() {
    const int position = timeSlider_->sliderPosition();
    EndTimeSliderMovement(position, position >= dragStart_ ? SearchDirection::Forwards : SearchDirection::Backwards);
}

void PanelWidget::EndTimeSliderMovement(int minute, SearchDirection direction) {
    const int shown = panel_.EndTimeSliderMovement(minute, direction);
    rememberedMinute_ = shown;
    {
        const QSignalBlocker quiet(timeSlider_);
        timeSlider_->setSliderPosition(shown);
        timeSlider_->setValue(shown);
    }
    ShowTimeDisplay(shown);
    dragging_ = false;
}

}  // namespace replaypane
