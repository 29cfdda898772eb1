// The panel's layout through a control made by ProgID: the resize rule, both modes, a scan's disabling.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include "contract/playback_control_contract.h"
#include "tests/control/surface/hosted_panel.h"

namespace replaypane::testing_support {
namespace {

using platform::automation::Variant;

TEST(PanelLayout, ResizeKeepsTheStripRowAcrossTheWidth) {
    HostedPanel host;
    for (const auto& [width, forwardX, stripWidth, sliderWidth] :
         {std::tuple{400, 378, 356, 368}, std::tuple{315, 293, 271, 283}, std::tuple{1484, 1462, 1440, 1452}}) {
        host.panel->resize(width, 99);
        EXPECT_EQ(host.Find<QPushButton>("forwardButton")->x(), forwardX) << width;
        EXPECT_EQ(host.Find<QWidget>("motionStrip")->geometry(), QRect(22, 6, stripWidth, 18)) << width;
        EXPECT_EQ(host.Find<QSlider>("timeSlider")->geometry(), QRect(16, 25, sliderWidth, 18)) << width;
        EXPECT_EQ(host.Find<QPushButton>("backButton")->pos(), QPoint(7, 7)) << width;
    }
}

TEST(PanelLayout, SlidersStartAsTheControlStarts) {
    HostedPanel host;
    auto* time = host.Find<QSlider>("timeSlider");
    // The time slider covers the 1440 minutes of a day, one minute per step and 30 per page or
    // tick.
    EXPECT_EQ(std::tuple(time->minimum(), time->maximum(), time->tickInterval(), time->pageStep(), time->singleStep()),
              std::tuple(0, 1439, 30, 30, 1));
    auto* speed = host.Find<QSlider>("speedSlider");
    // The speed slider starts at 4, which matches speed step 3 under the seven-minus rule.
    EXPECT_EQ(std::tuple(speed->minimum(), speed->maximum(), speed->value(), speed->pageStep()),
              std::tuple(0, 7, 4, 2));
    EXPECT_EQ(host.Find<QLineEdit>("hoursBox")->text(), "00");
    EXPECT_EQ(host.Find<QLineEdit>("minutesBox")->text(), "00");
    EXPECT_EQ(host.Find<QLineEdit>("loopLengthBox")->text(), "5");
    // Moving the speed slider sets the speed step the other way round.
    speed->setValue(6);
    // Slider position 6 gives speed 7 − 6 = 1.
    EXPECT_EQ(host.control->Get(contract::dispid::Speed).Int16(), 1);
}

// Looping hides the date and frame controls and shows the loop length; back again, the marker buttons
// follow AVIControlsVisible.
TEST(PanelLayout, LoopingLayoutAndBack) {
    const char* normalOnly[] = {"motionStrip", "backButton", "forwardButton",  "timeSlider",   "goToButton",
                                "dateLabel",   "dateBox",    "calendarButton", "refreshButton"};
    const char* loopingOnly[] = {"loopLabel", "loopLengthBox", "loopUpDown"};
    const char* markers[] = {"startMarkerButton", "endMarkerButton"};
    // Each pass makes a new host, so the marker buttons' visibility starts from that pass's
    // AVIControlsVisible value alone.
    for (const bool aviControls : {false, true}) {
        HostedPanel host;
        host.control->Put(contract::dispid::AVIControlsVisible, Variant::FromBool(aviControls));
        for (const char* name : markers) EXPECT_EQ(host.Find<QWidget>(name)->isVisible(), aviControls) << name;

        host.control->Put(contract::dispid::Looping, Variant::FromBool(true));
        for (const char* name : normalOnly) EXPECT_FALSE(host.Find<QWidget>(name)->isVisible()) << name;
        for (const char* name : loopingOnly) EXPECT_TRUE(host.Find<QWidget>(name)->isVisible()) << name;
        // While looping, the marker buttons stay hidden even when AVIControlsVisible is on.
        for (const char* name : markers) EXPECT_FALSE(host.Find<QWidget>(name)->isVisible()) << name;
        // The label is compared exactly, every space included.
        EXPECT_EQ(host.Find<QLabel>("loopLabel")->text(), "Loop               stills");
        // Looping moves the speed slider and minutes box to the positions given here; leaving
        // looping takes them back to their normal positions.
        EXPECT_EQ(host.Find<QWidget>("speedSlider")->pos(), QPoint(131, 3));
        EXPECT_EQ(host.Find<QWidget>("minutesBox")->pos(), QPoint(275, 3));

        host.control->Put(contract::dispid::Looping, Variant::FromBool(false));
        for (const char* name : normalOnly) EXPECT_TRUE(host.Find<QWidget>(name)->isVisible()) << name;
        for (const char* name : loopingOnly) EXPECT_FALSE(host.Find<QWidget>(name)->isVisible()) << name;
        for (const char* name : markers) EXPECT_EQ(host.Find<QWidget>(name)->isVisible(), aviControls) << name;
        EXPECT_EQ(host.Find<QWidget>("speedSlider")->pos(), QPoint(160, 51));
        EXPECT_EQ(host.Find<QWidget>("minutesBox")->pos(), QPoint(60, 71));
    }
}

TEST(PanelLayout, LoopLengthBoxAndUpDownSetLoopImages) {
    HostedPanel host;
    host.control->Put(contract::dispid::Looping, Variant::FromBool(true));
    auto* box = host.Find<QLineEdit>("loopLengthBox");
    box->clear();
    // Typing the digits one at a time leaves 12 in the box, and LoopImages follows the box's
    // value.
    QTest::keyClicks(box, "12");
    EXPECT_EQ(host.control->Get(contract::dispid::LoopImages).Int16(), 12);
    auto buttons = host.Find<QWidget>("loopUpDown")->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The up button raises the value by one and writes it back into the box.
    buttons[0]->click();  // up
    EXPECT_EQ(host.control->Get(contract::dispid::LoopImages).Int16(), 13);
    EXPECT_EQ(box->text(), "13");
    // Setting the text directly also sets LoopImages, so the next up click starts from 30.
    box->setText("30");
    buttons[0]->click();  // the up-down stops at 30
    EXPECT_EQ(host.control->Get(contract::dispid::LoopImages).Int16(), 30);
}

TEST(PanelLayout, ScanDisablesTheControlsThatActOnTheDay) {
    HostedPanel host;
    host.ScanDay({May12Still(7, 0)});
    const char* disabled[] = {"refreshButton",     "backButton",      "forwardButton", "calendarButton", "speedSlider",
                              "startMarkerButton", "endMarkerButton", "goToButton",    "timeSlider"};
    // The load runs as start, then passes until ImageLoadPass returns false, then finish; from
    // start to finish the controls that act on the day stay disabled.
    host.control->Call(contract::dispid::StartImageLoad);
    for (const char* name : disabled) EXPECT_FALSE(host.Find<QWidget>(name)->isEnabled()) << name;
    // The hours box is not among them and stays enabled during the load.
    EXPECT_TRUE(host.Find<QWidget>("hoursBox")->isEnabled());
    while (host.control->Call(contract::dispid::ImageLoadPass).Boolean()) {}
    host.control->Call(contract::dispid::FinishImageLoad);
    for (const char* name : disabled) EXPECT_TRUE(host.Find<QWidget>(name)->isEnabled()) << name;
}

TEST(PanelLayout, TooltipsNameWhatEachControlDoes) {
    HostedPanel host;
    const std::pair<const char*, const char*> tips[] = {{"motionStrip", "Motion timeline"},
                                                        {"backButton", "Go back one frame"},
                                                        {"forwardButton", "Go forward one frame"},
                                                        {"timeSlider", "Time position indicator"},
                                                        {"calendarButton", "Select date"},
                                                        {"speedSlider", "Adjust playback speed"},
                                                        {"refreshButton", "Re-scan for images"},
                                                        {"goToButton", "Go to new timecode"},
                                                        {"startMarkerButton", "Set video start marker"},
                                                        {"endMarkerButton", "Set video end marker"}};
    // Each tooltip must match its text exactly.
    for (const auto& [name, tip] : tips) EXPECT_EQ(host.Find<QWidget>(name)->toolTip(), tip) << name;
}

}  // namespace
}  // namespace replaypane::testing_support
