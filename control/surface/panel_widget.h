#pragma once

#include <QWidget>

#include <vector>

#include "control/panel/minute_index.h"
#include "control/panel/surface_port.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace replaypane {

class UpDownButtons;
class MotionStrip;
class PlaybackPanel;

// The playback panel: the control's visible surface. It keeps only layout and focus; every action
// goes to the PlaybackPanel, which shows its state back through the SurfacePort calls.
class PanelWidget : public QWidget, public SurfacePort {
public:
    PanelWidget(PlaybackPanel& panel, QWidget* parent);
    ~PanelWidget() override;

    // SurfacePort
    void SetControlsEnabled(bool enabled) override;
    void ShowTimePosition(int minute) override;
    void ShowTimeDisplay(int minute) override;
    void RememberTimePosition(int minute) override { rememberedMinute_ = minute; }
    bool IsDraggingTimeSlider() const override { return dragging_; }
    void ShowSpeedPosition(int position) override;
    void ShowLoopLength(int32_t loopImages) override;
    void ShowDate(int day, int month, int year) override;
    void LayOutForMode(bool looping) override;
    void SetMarkerButtonsVisible(bool visible) override;
    void RepaintPanel() override;
    void RepaintTimelineStrip() override;

    // The panel's template, 210 x 61 dialog units, in pixels.
    static constexpr QSize kTemplateSize{315, 99};
    QSize sizeHint() const override { return kTemplateSize; }

    // The focus ring's place of the focused control: 0 time slider (loop-length box while looping),
    // 1 speed slider, 2 Refresh, 3 back, 4 forward, 5 date button; -1 outside the panel.
    int FocusIndex() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeControls();
    void ConnectControls();
    void ShowPanelState();
    void PlaceStripRow(int width);
    void PlaceNormal();
    void PlaceLooping();
    std::vector<QWidget*> FocusRing() const;
    void GiveFocusToHost(bool next);

    // Time slider notifications (panel_time_slider.cpp).
    void OnTimeSliderAction(int action);
    void OnTimeSliderReleased();
    void EndTimeSliderMovement(int minute, SearchDirection direction);
    bool TimeSliderKey(QKeyEvent* event);

    void GoToEnteredTime();
    void StepLoopLength(int delta);
    void OpenCalendar();

    PlaybackPanel& panel_;
    bool looping_ = false;
    bool dragging_ = false;
    int dragStart_ = 0;
    int rememberedMinute_ = 0;
    // Left or Right held on the time slider repeats its line step: after 1000 ms, then every 250 ms.
    QTimer* lineRepeat_ = nullptr;
    int repeatedAction_ = 0;

    MotionStrip* motionStrip_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QSlider* timeSlider_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QLabel* dateBox_ = nullptr;
    QPushButton* calendarButton_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QSlider* speedSlider_ = nullptr;
    QLabel* slowerLabel_ = nullptr;
    QLabel* fasterLabel_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLineEdit* hoursBox_ = nullptr;
    QLabel* timeSeparator_ = nullptr;
    QLineEdit* minutesBox_ = nullptr;
    QPushButton* goToButton_ = nullptr;
    QPushButton* startMarkerButton_ = nullptr;
    QPushButton* endMarkerButton_ = nullptr;
    QLabel* loopLabel_ = nullptr;
    QLineEdit* loopLengthBox_ = nullptr;
    UpDownButtons* loopUpDown_ = nullptr;
};

}  // namespace replaypane
