#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <string>

#include "control/panel/day_number.h"

class QComboBox;
class QLineEdit;

namespace replaypane {

class CalendarGrid;

// The date button's pop-up calendar: month list, year box, the day grid, "Today" and "Close". It
// closes on the same day chosen twice within 2 s, on "Close", or when it loses activation; Chosen()
// is then the day to take.
class CalendarDialog : public QDialog {
public:
    static constexpr QSize kSize{137, 152};

    CalendarDialog(const CivilDay& day, const std::string& historyDir, bool kestleStyle, QWidget* parent);

    const CivilDay& Chosen() const { return chosen_; }
    // Where it opens: left at the date box's left edge, just below it, or above it where the work area
    // ends. `dateBox` is in global coordinates.
    static QPoint PlaceBelow(const QRect& dateBox, const QRect& workArea);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowMonth(int year, int month);
    void PickDay(int day);
    void YearTyped(const QString& text);

    std::string historyDir_;
    bool kestleStyle_;
    CivilDay opened_;
    CivilDay chosen_;
    QElapsedTimer sinceLastChoice_;
    QComboBox* monthList_ = nullptr;
    QLineEdit* yearBox_ = nullptr;
    CalendarGrid* dayGrid_ = nullptr;
};

}  // namespace replaypane
