#include "control/surface/motion_strip.h"

#include <QPainter>

#include "control/panel/catalogue.h"
#include "control/panel/playback_panel.h"
#include "control/surface/strip_columns.h"

namespace replaypane {

MotionStrip::MotionStrip(const PlaybackPanel& panel, QWidget* parent) : QFrame(parent), panel_(panel) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setToolTip(QStringLiteral("Motion timeline"));
}

// The bars use the strip's whole width and height, so a column's x is the same number the day's
// minutes map to; the sunken edge is drawn first and a full bar covers it.
void MotionStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    drawFrame(&painter);
    // A scan in progress has counted only part of the day: no bars until it ends.
    if (panel_.ScanInProgress()) return;
    const int w = width();
    const int h = height();
    painter.setPen(QColor(255, 0, 0));
    for (const StripBar& bar : StripBars(panel_.GetCatalogue().Counts().PerMinute(), w, h))
        painter.drawLine(bar.x, bar.top, bar.x, h - 1);
    painter.setPen(QColor(0, 0, 255));
    for (const int minute : {panel_.StartMarkerMinute(), panel_.StopMarkerMinute()}) {
        if (minute < 0) continue;
        const int x = StripColumnOf(minute, w);
        painter.drawLine(x, 0, x, h - 1);
    }
}

}  // namespace replaypane
