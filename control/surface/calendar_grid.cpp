/*
 * CalendarGrid draws one CalendarMonth as a grid of day cells and reports a picked day through the
 * `picked` callback. Show stores the month and the opened day, then repaints. CellRect maps a day
 * to its cell, DayAt maps a point back to a day, and both go through the month's dayInCell table.
 * Mouse moves track the hovered day for the highlight, and a left press and release on the same
 * day calls `picked`.
 */
#include "control/surface/calendar_grid.h"

#include <QMouseEvent>
#include <QPainter>

namespace replaypane {

CalendarGrid::CalendarGrid(std::function<void(int day)> picked, QWidget* parent)
    : QWidget(parent), picked_(std::move(picked)) {
    // Seven columns by five rows of kCell make a grid of 126 x 80 pixels.
    setFixedSize(kCell.width() * 7, kCell.height() * 5);
    // Without tracking, move events arrive only while a button is held, and the hover highlight
    // would not follow the pointer.
    setMouseTracking(true);
}

void CalendarGrid::Show(const CalendarMonth& month, int openedDay) {
    month_ = month;
    openedDay_ = openedDay;
    update();
}

QRect CalendarGrid::CellRect(int day) const {
    const int cell = month_.CellOfDay(day);
    if (cell < 0) return {};
    // Cells run left to right, then top to bottom: cell 9 is column 2, row 1, at (36, 16).
    return {QPoint(cell % 7 * kCell.width(), cell / 7 * kCell.height()), kCell};
}

int CalendarGrid::DayAt(QPoint point) const {
    // A point outside the grid gives 0, the same as an empty cell, so callers treat both as no
    // day.
    if (!rect().contains(point)) return 0;
    // For example, (40, 20) gives row 1 and column 2, which is cell 9. The largest point inside,
    // (125, 79), gives cell 34.
    const int cell = point.y() / kCell.height() * 7 + point.x() / kCell.width();
    return month_.dayInCell[static_cast<size_t>(cell)];
}

void CalendarGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QFont dayFont = font();
    dayFont.setPointSizeF(8.5);
    painter.setFont(dayFont);
    for (int day = 1; day <= month_.days; ++day) {
        const QRect cell = CellRect(day);
        const bool hovered = day == hoveredDay_;
        painter.fillRect(cell, palette().color(hovered ? QPalette::Highlight : QPalette::Base));
        painter.setPen(Qt::black);
        // The cell is shrunk by one pixel so the outline's right and bottom edges are drawn inside
        // the cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        const bool recorded = month_.recorded[static_cast<size_t>(day)];
        const QColor text = hovered    ? palette().color(QPalette::HighlightedText)
                            : recorded ? palette().color(QPalette::WindowText)
                                       : palette().color(QPalette::Disabled, QPalette::Text);
        painter.setPen(text);
        // Bold by overdrawing one pixel to the right; the opened day once more.
        const int strokes = (recorded ? 2 : 1) + (day == openedDay_ ? 1 : 0);
        for (int stroke = 0; stroke < strokes; ++stroke)
            painter.drawText(cell.translated(stroke, 0), Qt::AlignCenter, QString::number(day));
    }
}

void CalendarGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedDay_ = DayAt(event->position().toPoint());
}

void CalendarGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int day = DayAt(event->position().toPoint());
    // A press on one day and a release on another day or on an empty cell picks nothing.
    const bool same = day != 0 && day == pressedDay_;
    // Cleared so that a later release without a fresh press cannot match an old press.
    pressedDay_ = 0;
    if (same) picked_(day);
}

void CalendarGrid::mouseMoveEvent(QMouseEvent* event) {
    const int day = DayAt(event->position().toPoint());
    // Only a change of hovered day causes a repaint.
    if (day == hoveredDay_) return;
    hoveredDay_ = day;
    update();
}

void CalendarGrid::leaveEvent(QEvent* event) {
    // Clears the highlight when the pointer leaves the grid.
    hoveredDay_ = 0;
    update();
}

}  // namespace replaypane
