// What the panel's buttons, boxes and sliders do, heard as the control's events.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "contract/playback_control_contract.h"
#include "tests/control/surface/hosted_panel.h"

namespace replaypane::testing_support {
namespace {

using Events = std::vector<std::string>;

TEST(PanelActions, GoToShowsTheFirstStillAtOrAfterTheEnteredTime) {
    HostedPanel host;
    host.ScanDay({May12Still(7, 10), May12Still(7, 31, 40), May12Still(7, 31, 5), May12Still(7, 45)});
    // {hours, minutes, the still Go To shows}; a box that is not a number counts as 0.
    const std::tuple<const char*, const char*, std::string> cases[] = {{"7", "30", May12Still(7, 31, 5)},
                                                                       {"07", "10", May12Still(7, 10)},
                                                                       {"7", "x", May12Still(7, 10)},
                                                                       {"7", "45", May12Still(7, 45)}};
    for (const auto& [hours, minutes, still] : cases) {
        host.Find<QLineEdit>("hoursBox")->setText(QString::fromLatin1(hours));
        host.Find<QLineEdit>("minutesBox")->setText(QString::fromLatin1(minutes));
        QTest::mouseClick(host.Find<QPushButton>("goToButton"), Qt::LeftButton);
        EXPECT_EQ(host.control->TakeEvents(), Events{"UpdateImage:" + May12Path(still)}) << hours << ":" << minutes;
    }
}

// Right searches forwards from the minute shown, Left backwards. Forwards lands on the minute's first
// still; backwards on its last, unless its first is the first of the day.
TEST(PanelActions, TimeSliderKeysStepToTheNextMinuteWithStills) {
    HostedPanel host;
    host.ScanDay({May12Still(7, 0), May12Still(7, 0, 40), May12Still(7, 10), May12Still(7, 10, 30), May12Still(7, 45),
                  May12Still(7, 45, 20)});
    auto* slider = host.Find<QSlider>("timeSlider");
    EXPECT_EQ(slider->value(), 420);
    slider->setFocus();
    const std::tuple<Qt::Key, int, std::string, QString> steps[] = {
        {Qt::Key_Right, 430, May12Still(7, 10), "10"},
        {Qt::Key_Right, 465, May12Still(7, 45), "45"},
        {Qt::Key_Right, 465, May12Still(7, 45), "45"},  // nothing later: the search turns back to 07:45
        {Qt::Key_Left, 430, May12Still(7, 10, 30), "10"},
        {Qt::Key_Left, 420, May12Still(7, 0), "00"},  // the day's first still stays first
    };
    for (const auto& [key, minute, still, minutesText] : steps) {
        QTest::keyClick(slider, key);
        EXPECT_EQ(slider->value(), minute);
        EXPECT_EQ(host.Find<QLineEdit>("minutesBox")->text(), minutesText);
        EXPECT_EQ(host.control->TakeEvents(), Events{"UpdateImage:" + May12Path(still)}) << minute;
    }
}

// Holding the key repeats the step after 1000 ms, then every 250 ms, until it is released.
TEST(PanelActions, HeldTimeSliderKeyRepeatsItsStep) {
    HostedPanel host;
    std::vector<std::string> names;
    for (int minute = 0; minute < 30; ++minute) names.push_back(May12Still(7, minute));
    host.ScanDay(names);
    auto* slider = host.Find<QSlider>("timeSlider");
    slider->setFocus();
    QTest::keyPress(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 421);
    QTest::qWait(800);
    EXPECT_EQ(slider->value(), 421) << "no repeat before 1000 ms";
    QTest::qWait(900);  // 1700 ms: the first repeat at 1000, then 1250 and 1500
    EXPECT_GE(slider->value(), 423);
    EXPECT_LE(slider->value(), 425);
    QTest::keyRelease(slider, Qt::Key_Right);
    const int released = slider->value();
    QTest::qWait(600);
    EXPECT_EQ(slider->value(), released);
}

TEST(PanelActions, FrameButtonsStepAndRefreshScans) {
    HostedPanel host;
    host.ScanDay({May12Still(7, 10), May12Still(7, 20), May12Still(7, 30)});
    host.control->Put(contract::dispid::UpdateOnSeek, platform::automation::Variant::FromBool(true));
    QTest::mouseClick(host.Find<QPushButton>("forwardButton"), Qt::LeftButton);
    EXPECT_EQ(host.control->TakeEvents(), Events{"UpdateImage:" + May12Path(May12Still(7, 20))});
    QTest::mouseClick(host.Find<QPushButton>("backButton"), Qt::LeftButton);
    EXPECT_EQ(host.control->TakeEvents(), Events{"UpdateImage:" + May12Path(May12Still(7, 10))});
    QTest::mouseClick(host.Find<QPushButton>("refreshButton"), Qt::LeftButton);
    EXPECT_EQ(host.control->TakeEvents(),
              (Events{"LoadingSequence:0", "LoadingSequence:2", "UpdateImage:" + May12Path(May12Still(7, 10))}));
    EXPECT_TRUE(host.Find<QWidget>("speedSlider")->hasFocus());
}

// Tab and Shift+Tab walk the ring and hand the focus back to the host's own controls at either end.
TEST(PanelActions, FocusRingLeavesThePanelAtEitherEnd) {
    HostedPanel host;
    // Made after the panel, so they follow it in the window's focus chain: Tab past the panel's end
    // reaches the first, Shift+Tab past its start wraps round to the second.
    auto* after = new QLineEdit(&host.window);
    auto* before = new QPushButton(QStringLiteral("Host"), &host.window);
    after->setGeometry(0, 100, 50, 20);
    before->setGeometry(60, 100, 50, 20);
    after->show();
    before->show();

    const char* ring[] = {"timeSlider", "speedSlider",   "refreshButton",
                          "backButton", "forwardButton", "calendarButton"};
    host.Find<QWidget>(ring[0])->setFocus();
    for (const char* name : ring) {
        EXPECT_TRUE(host.Find<QWidget>(name)->hasFocus()) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_TRUE(after->hasFocus());

    host.Find<QWidget>("speedSlider")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(host.Find<QWidget>("timeSlider")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());

    // A press on the date box counts as the date button.
    QTest::mouseClick(host.Find<QWidget>("dateBox"), Qt::LeftButton);
    EXPECT_TRUE(host.Find<QWidget>("calendarButton")->hasFocus());

    // Looping: only the loop-length box and the speed slider; the up-down buttons focus the box.
    host.control->Put(contract::dispid::Looping, platform::automation::Variant::FromBool(true));
    host.Find<QWidget>("speedSlider")->setFocus();
    host.Find<QWidget>("loopUpDown")->findChildren<QAbstractButton*>()[0]->click();
    EXPECT_TRUE(host.Find<QWidget>("loopLengthBox")->hasFocus());
    host.Find<QWidget>("loopLengthBox")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(host.Find<QWidget>("speedSlider")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

}  // namespace
}  // namespace replaypane::testing_support
