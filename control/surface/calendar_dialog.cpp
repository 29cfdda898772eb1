/*
 * A frameless modal date picker with a month list, a year box with up/down buttons, a day grid,
 * and Today and Close buttons. Every month or year change ends in ShowMonth, the one place that
 * sets the shown month in chosen_ and redraws the grid, trimming the day to fit. The dialog
 * accepts on Close, on picking the same day twice within two seconds, or when it loses activation.
 * PlaceBelow works out where to open it, using the date box and the work area.
 */
#include "control/surface/calendar_dialog.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "control/surface/calendar_grid.h"
#include "control/surface/calendar_month.h"
#include "control/surface/up_down_buttons.h"

namespace replaypane {

namespace {

constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2100;
// The window within which picking the same day again accepts the dialog.
constexpr qint64 kSecondChoiceMs = 2000;
constexpr QPoint kGridAt(4, 42);

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

}  // namespace

CalendarDialog::CalendarDialog(const CivilDay& day, const std::string& historyDir, bool kestleStyle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      historyDir_(historyDir),
      kestleStyle_(kestleStyle),
      opened_(day),
      chosen_(day) {
    setModal(true);
    setFixedSize(kSize);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    monthList_ = new QComboBox(this);
    monthList_->setObjectName(QStringLiteral("monthList"));
    for (const char* name : kMonthNames) monthList_->addItem(QString::fromLatin1(name));
    monthList_->setGeometry(4, 4, 72, 20);
    yearBox_ = new QLineEdit(this);
    yearBox_->setObjectName(QStringLiteral("yearBox"));
    yearBox_->setMaxLength(4);
    yearBox_->setGeometry(80, 4, 38, 20);
    auto* yearUpDown = new UpDownButtons(
        [this](int delta) {
            // The year stays within 1970..2100: going up from 2100 stays at 2100.
            const int year = std::clamp(chosen_.year + delta, kFirstYear, kLastYear);
            yearBox_->setText(QString::number(year));
            ShowMonth(year, chosen_.month);
        },
        this);
    yearUpDown->setGeometry(118, 4, 14, 20);

    const char* const weekdays[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int column = 0; column < 7; ++column) {
        auto* header = new QLabel(QString::fromLatin1(weekdays[column]), this);
        header->setAlignment(Qt::AlignCenter);
        // The headers share the grid's cell width and x origin, so each letter sits over its
        // column.
        header->setGeometry(kGridAt.x() + column * CalendarGrid::kCell.width(), 27, CalendarGrid::kCell.width(), 14);
    }
    dayGrid_ = new CalendarGrid([this](int picked) { PickDay(picked); }, this);
    dayGrid_->setObjectName(QStringLiteral("dayGrid"));
    dayGrid_->move(kGridAt);

    auto* today = new QPushButton(QStringLiteral("Today"), this);
    today->setObjectName(QStringLiteral("todayButton"));
    today->setGeometry(4, 126, 62, 22);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setGeometry(71, 126, 62, 22);

    connect(monthList_, &QComboBox::activated, this, [this](int index) { ShowMonth(chosen_.year, index + 1); });
    connect(yearBox_, &QLineEdit::textEdited, this, [this](const QString& text) { YearTyped(text); });
    // The day is set before ShowMonth, which keeps it unless the month is shorter.
    connect(today, &QPushButton::clicked, this, [this] {
        const QDate now = QDate::currentDate();
        chosen_.day = now.day();
        yearBox_->setText(QString::number(now.year()));
        ShowMonth(now.year(), now.month());
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    yearBox_->setText(QString::number(day.year));
    ShowMonth(day.year, day.month);
    sinceLastChoice_.start();  // opening counts as choosing the day it shows
}

// The same day number in the new month; a day the month does not have becomes its last day.
void CalendarDialog::ShowMonth(int year, int month) {
    const CalendarMonth shown = MakeCalendarMonth(year, month, historyDir_, kestleStyle_);
    // For example, day 31 while showing February 2004, which has 29 days, becomes 29.
    chosen_ = {year, month, std::min(chosen_.day, shown.days)};
    monthList_->setCurrentIndex(month - 1);
    // The opened day is marked only in its own month; every other month gets 0.
    dayGrid_->Show(shown, year == opened_.year && month == opened_.month ? opened_.day : 0);
}

void CalendarDialog::PickDay(int day) {
    // A second pick of the same day within 2000 ms accepts. Opening starts the clock, so clicking
    // the shown day right after opening accepts too.
    const bool again = day == chosen_.day && sinceLastChoice_.elapsed() <= kSecondChoiceMs;
    chosen_.day = day;
    sinceLastChoice_.restart();
    if (again) accept();
}

// The box is read as typed; a year outside the calendar's range leaves the month shown as it is.
void CalendarDialog::YearTyped(const QString& text) {
    bool number = false;
    const int year = text.toInt(&number);
    // A partial entry such as "20" falls outside the range and is ignored until a full year is
    // typed.
    if (!number || year < kFirstYear || year > kLastYear) return;
    ShowMonth(year, chosen_.month);
}

void CalendarDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Clicking outside the dialog deactivates it, which accepts it with the day chosen so far.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) accept();
}

QPoint CalendarDialog::PlaceBelow(const QRect& dateBox, const QRect& workArea) {
    const int below = dateBox.top() + 16;
    // QRect's bottom is its last row, so bottom() + 1 is the edge. The dialog opens 16 pixels
    // below the box's top when it fits there; otherwise it ends at that top.
    if (below + kSize.height() <= workArea.bottom() + 1) return {dateBox.left(), below};
    return {dateBox.left(), dateBox.top() - kSize.height()};
}

}  // namespace replaypane
