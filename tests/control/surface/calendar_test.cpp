// The date button's calendar: its month layout, the days it marks, and how choosing a day ends.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>

#include <gtest/gtest.h>

#include "contract/playback_control_contract.h"
#include "control/surface/calendar_dialog.h"
#include "control/surface/calendar_grid.h"
#include "control/surface/calendar_month.h"
#include "tests/control/module/day_folder.h"
#include "tests/control/surface/hosted_panel.h"

namespace replaypane::testing_support {
namespace {

using Events = std::vector<std::string>;

// Days are read from the recorded flags by their 1-based number, so index 0 is never read and the
// flags need at least days + 1 entries.
std::vector<int> RecordedDays(const CalendarMonth& month) {
    std::vector<int> days;
    for (int day = 1; day <= month.days; ++day) {
        if (month.recorded[static_cast<size_t>(day)]) days.push_back(day);
    }
    return days;
}

TEST(CalendarMonthLayout, DaysStartOnTheWeekdayOfTheFirstAndWrapIntoTheFirstRow) {
    // {year, month, day, cell}: 1 January 1970 was a Thursday; August 2003 needs a sixth row.
    const int cases[][4] = {{1970, 1, 1, 4},   {2003, 5, 1, 4},  {2003, 5, 31, 34}, {2003, 8, 1, 5},
                            {2003, 8, 30, 34}, {2003, 8, 31, 0}, {2004, 2, 1, 0},   {2004, 2, 29, 28}};
    // The cell is the first's weekday cell (Sunday is 0) plus day − 1, wrapping past the last of
    // 35 cells; August 2003 starts in cell 5, so the 31st is 5 + 30 = 35 and lands in cell 0.
    for (const auto& [year, month, day, cell] : cases)
        EXPECT_EQ(MakeCalendarMonth(year, month, "", false).CellOfDay(day), cell) << year << "-" << month << "-" << day;
    // A day past the month's end has no cell and gives -1.
    EXPECT_EQ(MakeCalendarMonth(2004, 2, "", false).CellOfDay(30), -1);
    // 2003 is not a leap year, so February has 28 days.
    EXPECT_EQ(MakeCalendarMonth(2003, 2, "", false).days, 28);
}

// Only folders named for a day of the asked month count; the last argument switches to
// six-character names such as 030514, which then replace the eight-character ones.
TEST(CalendarMonthLayout, DaysWithADayFolderAreRecorded) {
    ::testing_support::TempFolder history;
    for (const char* folder : {"20030503", "20030512", "20030531", "030514", "20030612"})
        std::filesystem::create_directories(history.Path(folder));
    std::ofstream(history.Path("20030520")).put('x');  // a file, not a day folder
    // June's folder and the plain file named for 20 May are left out.
    EXPECT_EQ(RecordedDays(MakeCalendarMonth(2003, 5, history.Root().string(), false)), (std::vector<int>{3, 12, 31}));
    EXPECT_EQ(RecordedDays(MakeCalendarMonth(2003, 5, history.Root().string(), true)), (std::vector<int>{14}));
    EXPECT_EQ(RecordedDays(MakeCalendarMonth(2003, 4, history.Root().string(), false)), (std::vector<int>{}));
}

TEST(CalendarPlacement, OpensBelowTheDateBoxUnlessTheWorkAreaEnds) {
    const QRect workArea(0, 0, 1024, 740);
    // The dialog opens one pixel under the box: y = 200 + 15 + 1 = 216.
    EXPECT_EQ(CalendarDialog::PlaceBelow(QRect(100, 200, 66, 15), workArea), QPoint(100, 216));
    // At 572 the dialog's top is 588 and its bottom 739, the last row of the 740-high work area,
    // so the dialog is 152 high.
    EXPECT_EQ(CalendarDialog::PlaceBelow(QRect(100, 572, 66, 15), workArea), QPoint(100, 588));  // ends at 739
    // At 573 the dialog would end at 740, past the work area, so it opens above the box instead:
    // 573 − 152 = 421.
    EXPECT_EQ(CalendarDialog::PlaceBelow(QRect(100, 573, 66, 15), workArea), QPoint(100, 421));
}

// A day the new month lacks would be no date at all: the calendar keeps to the month's last day.
TEST(CalendarDialogMonths, ADayTheNewMonthLacksBecomesItsLastDay) {
    // Typing replaces the selected year one key at a time; only the complete 2003 is a year the
    // calendar takes, and 29 February 2003 does not exist.
    CalendarDialog calendar({2004, 2, 29}, "", false, nullptr);
    calendar.show();
    auto* yearBox = calendar.findChild<QLineEdit*>("yearBox");
    yearBox->selectAll();
    QTest::keyClicks(yearBox, "2003");
    EXPECT_EQ(std::tuple(calendar.Chosen().year, calendar.Chosen().month, calendar.Chosen().day),
              std::tuple(2003, 2, 28));
}

// Before each test, 12 May is scanned with one still and 14 May has a folder of its own, so May
// shows two recorded days.
class CalendarTest : public testing::Test {
protected:
    void SetUp() override {
        WriteStills(host.history / "20030514", {"20030514080000.jpg"});
        host.ScanDay({May12Still(7, 0)});
    }

    // The dialog is found as a child of the panel; waiting until it is exposed lets clicks reach
    // its grid.
    CalendarDialog* Open() {
        QTest::mouseClick(host.Find<QPushButton>("calendarButton"), Qt::LeftButton);
        auto* calendar = host.panel->findChild<CalendarDialog*>();
        EXPECT_NE(calendar, nullptr);
        if (calendar) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(calendar));
        }
        return calendar;
    }

    void ClickDay(CalendarDialog* calendar, int day) {
        auto* grid = calendar->findChild<CalendarGrid*>("dayGrid");
        // The click hits the centre of the day's cell, so it lands on that day.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(day).center());
    }

    void ExpectClosed() {
        // Closing deletes the dialog later, so the event loop has to run once before the dialog's
        // absence can be checked.
        QTest::qWait(0);  // the deferred delete of the closed dialog
        EXPECT_EQ(host.panel->findChild<CalendarDialog*>(), nullptr);
    }

    HostedPanel host;
    // The Date property holds these day numbers as 16-bit integers.
    const int may12 = DayNumber(2003, 5, 12);
    const int may14 = DayNumber(2003, 5, 14);
};

TEST_F(CalendarTest, ShowsTheSelectedMonthWithItsRecordedDays) {
    CalendarDialog* calendar = Open();
    ASSERT_TRUE(calendar);
    const CalendarMonth& month = calendar->findChild<CalendarGrid*>("dayGrid")->Month();
    EXPECT_EQ(std::pair(month.year, month.month), std::pair(2003, 5));
    EXPECT_EQ(RecordedDays(month), (std::vector<int>{12, 14}));
    EXPECT_EQ(calendar->findChild<QLineEdit*>("yearBox")->text(), "2003");
}

TEST_F(CalendarTest, ChoosingTheSelectedDayClosesWithoutAScan) {
    CalendarDialog* calendar = Open();
    ASSERT_TRUE(calendar);
    ClickDay(calendar, 12);
    ExpectClosed();
    EXPECT_EQ(host.control->TakeEvents(), Events{});
    EXPECT_EQ(host.control->Get(contract::dispid::Date).Int16(), may12);
    // After closing, the focus goes to the speed slider.
    EXPECT_EQ(host.window.focusWidget(), host.Find<QWidget>("speedSlider"));
}

TEST_F(CalendarTest, AnotherDayIsScannedWhenTheCalendarCloses) {
    // Each pass resets the date to 12 May, then closes the calendar in one of two ways: a second
    // click on the same day or the close button.
    for (const bool twice : {false, true}) {
        host.control->Put(contract::dispid::Date,
                          platform::automation::Variant::FromInt16(static_cast<int16_t>(may12)));
        CalendarDialog* calendar = Open();
        ASSERT_TRUE(calendar);
        ClickDay(calendar, 14);
        // The first click only picks the day; nothing is scanned while the calendar stays open.
        EXPECT_EQ(host.control->TakeEvents(), Events{}) << "open while one choice is made";
        if (twice)
            ClickDay(calendar, 14);
        else
            QTest::mouseClick(calendar->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
        ExpectClosed();
        EXPECT_EQ(host.control->TakeEvents(),
                  (Events{"LoadingSequence:0", "LoadingSequence:2", "UpdateImage:20030514/20030514080000.jpg"}))
            << twice;
        EXPECT_EQ(host.control->Get(contract::dispid::Date).Int16(), may14);
        EXPECT_EQ(host.Find<QLabel>("dateBox")->text(), "14/05/2003");
    }
}

TEST_F(CalendarTest, YearBoxTakesOnlyYearsOfTheCalendar) {
    CalendarDialog* calendar = Open();
    ASSERT_TRUE(calendar);
    auto* yearBox = calendar->findChild<QLineEdit*>("yearBox");
    // month refers to the grid's live month, so it shows each change the year box makes.
    const CalendarMonth& month = calendar->findChild<CalendarGrid*>("dayGrid")->Month();
    // {typed, the year shown after}
    const std::pair<const char*, int> typed[] = {{"1969", 2003}, {"2004", 2004}, {"2101", 2004}, {"1970", 1970}};
    for (const auto& [text, year] : typed) {
        yearBox->selectAll();
        QTest::keyClicks(yearBox, text);
        EXPECT_EQ(month.year, year) << text;
        EXPECT_EQ(month.month, 5) << text;
    }
}

TEST_F(CalendarTest, LosingActivationCloses) {
    CalendarDialog* calendar = Open();
    ASSERT_TRUE(calendar);
    calendar->activateWindow();
    // The calendar has to be the active window first, so that activating another window takes
    // activation away from it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(calendar));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ExpectClosed();
}

}  // namespace
}  // namespace replaypane::testing_support
