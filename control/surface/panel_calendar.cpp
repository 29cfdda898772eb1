// The date button's calendar.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSlider>

#include "control/panel/catalogue.h"
#include "control/panel/playback_panel.h"
#include "control/surface/calendar_dialog.h"
#include "control/surface/panel_widget.h"

namespace replaypane {

// Playback steps wait while it is open; on closing the panel takes its day, scanning a new one.
void PanelWidget::OpenCalendar() {
    panel_.SetBusy(true);
    auto* calendar =
        new CalendarDialog(panel_.GetCatalogue().SelectedDay(), panel_.HistoryDir(), panel_.KestleStyle(), this);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    connect(calendar, &QDialog::finished, this, [this, calendar] {
        const CivilDay& chosen = calendar->Chosen();
        panel_.ChooseDay(chosen.year, chosen.month, chosen.day);
        panel_.SetBusy(false);
        speedSlider_->setFocus(Qt::OtherFocusReason);
    });
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect dateBox(dateBox_->mapToGlobal(QPoint(0, 0)), dateBox_->size());
    calendar->move(CalendarDialog::PlaceBelow(dateBox, screen->availableGeometry()));
    calendar->open();
}

}  // namespace replaypane
