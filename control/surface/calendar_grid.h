#pragma once

#include <QWidget>

#include <functional>

#include "control/surface/calendar_month.h"

namespace replaypane {

// The calendar's day cells: 7 by 5 cells of 18 x 16 pixels. Recorded days are drawn bold, the others
// grey, the day the calendar opened with heavier still; a press and release on the same day picks it.
class CalendarGrid : public QWidget {
public:
    static constexpr QSize kCell{18, 16};

    CalendarGrid(std::function<void(int day)> picked, QWidget* parent);

    void Show(const CalendarMonth& month, int openedDay);
    const CalendarMonth& Month() const { return month_; }
    // Where a day's cell lies, in the grid's coordinates; empty when the day is not shown.
    QRect CellRect(int day) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int DayAt(QPoint point) const;

    std::function<void(int)> picked_;
    CalendarMonth month_;
    int openedDay_ = 0;  // 0 when the opened month is not shown
    int pressedDay_ = 0;
    int hoveredDay_ = 0;
};

}  // namespace replaypane
