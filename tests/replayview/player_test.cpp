// The player with the real control created by ProgID from the built module, over real stills on disk:
// what it shows when a day opens, how keys step and play, what it remembers, and what it says when
// something is missing or broken.

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replayview/pane_control.h"
#include "replayview/player_window.h"
#include "tests/replayview/fixture_history.h"
#include "tests/support/isolated_config_home.h"

namespace replayview_test {
namespace {

using replayview::PlayerWindow;

// Three stills of three sizes, so the size shown tells which one it is.
const std::vector<StillSpec> kThreeSizes = {
    {StillKind::kQuadrant, 320, 240}, {StillKind::kBusy, 160, 120}, {StillKind::kQuadrant, 96, 64}};

QSize SizeOf(const std::string& still) {
    const DecodedSize size = DecodeSize(still);
    return {size.width, size.height};
}

class PlayerTest : public testing::Test {
protected:
    testing_support::IsolatedConfigHome configHome_;
    FixtureHistory history_;
};

TEST_F(PlayerTest, OpensTheNewestDayAtItsFirstStillScaledToFit) {
    history_.WriteDay("030511", {{StillKind::kBusy, 64, 48}});
    const auto stills = history_.WriteDay("030512", kThreeSizes);
    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.show();
    window.OpenHistory(history_.Folder());

    EXPECT_EQ(window.Frame().Still().size(), SizeOf(stills[0]));
    EXPECT_TRUE(window.windowTitle().contains("12/05/2003")) << window.windowTitle().toStdString();
    EXPECT_TRUE(window.StatusText().startsWith("12/05/2003 12:00:00")) << window.StatusText().toStdString();
    EXPECT_TRUE(window.StatusText().contains("030512/03051212000000.jpg  (320 x 240)"))
        << window.StatusText().toStdString();
    // Scaled to fit with its 4:3 aspect kept, centred.
    const QRect shown = window.Frame().ShownRect();
    const QSize view = window.Frame().size();
    EXPECT_TRUE(shown.width() == view.width() || shown.height() == view.height());
    EXPECT_NEAR(shown.width() * 3.0 / 4.0, shown.height(), 1.0);
    EXPECT_NEAR(shown.center().x(), view.width() / 2.0, 1.0);
    EXPECT_NEAR(shown.center().y(), view.height() / 2.0, 1.0);
}

TEST_F(PlayerTest, KeysStepThroughTheDay) {
    const auto stills = history_.WriteDay("030512", kThreeSizes);
    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.show();
    window.OpenHistory(history_.Folder());

    const struct {
        Qt::Key key;
        int shown;
    } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1},
                 {Qt::Key_Home, 0},  {Qt::Key_Left, 0},  {Qt::Key_End, 2},   {Qt::Key_Home, 0}};
    int at = 0;
    for (const auto& step : steps) {
        QTest::keyClick(&window.Frame(), step.key);
        EXPECT_EQ(window.Frame().Still().size(), SizeOf(stills[step.shown])) << "step " << at;
        ++at;
    }
}

TEST_F(PlayerTest, SpacePlaysToTheEndOfTheDayAndPauses) {
    const auto stills = history_.WriteDay("030512", kThreeSizes);
    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.show();
    window.OpenHistory(history_.Folder());
    auto* frame = &window.Frame();
    auto* play = window.findChild<QPushButton*>("play");
    ASSERT_NE(play, nullptr);

    window.Control()->SetSpeed(0);  // a frame every 10 ms
    QTest::keyClick(frame, Qt::Key_Space);
    EXPECT_TRUE(window.Control()->IsPlaying());
    EXPECT_EQ(play->text(), "Pause");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Control()->IsPlaying(); }, 5000));
    EXPECT_EQ(window.Frame().Still().size(), SizeOf(stills[2]));
    EXPECT_EQ(window.StatusText(), "End of the day's stills.");
    EXPECT_EQ(play->text(), "Play");

    // At two seconds a frame, Space again before the first step pauses on the first frame.
    window.Control()->SetSpeed(7);
    QTest::keyClick(frame, Qt::Key_Space);
    EXPECT_TRUE(window.Control()->IsPlaying());
    QTest::keyClick(frame, Qt::Key_Space);
    EXPECT_FALSE(window.Control()->IsPlaying());
    EXPECT_EQ(play->text(), "Play");
}

// The control's surface, when it has one, sits below the picture and brings its own day and speed
// controls; without one the player's own stand in, and drive the same members.
TEST_F(PlayerTest, DayAndSpeedComeFromTheSurfaceOrThePlayersOwnControls) {
    const auto older = history_.WriteDay("030511", {{StillKind::kBusy, 64, 48}});
    history_.WriteDay("030512", kThreeSizes);
    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.show();
    window.OpenHistory(history_.Folder());
    auto* day = window.findChild<QDateEdit*>();
    auto* speed = window.findChild<QComboBox*>();
    ASSERT_NE(day, nullptr);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(day->isVisible(), window.Surface() == nullptr);
    if (window.Surface()) {
        EXPECT_TRUE(window.Surface()->isVisible());
        EXPECT_GE(window.Surface()->y(), window.Frame().geometry().bottom());
    }

    EXPECT_EQ(day->date(), QDate(2003, 5, 12));
    day->setDate(QDate(2003, 5, 11));
    EXPECT_EQ(window.Frame().Still().size(), SizeOf(older[0]));
    EXPECT_TRUE(window.windowTitle().endsWith("11/05/2003")) << window.windowTitle().toStdString();

    // The list runs from the slowest step (7, two seconds) to the fastest (0, 10 ms).
    EXPECT_EQ(speed->currentIndex(), 7 - window.Control()->Speed());
    const struct {
        int index;
        int step;
    } speeds[] = {{0, 7}, {7, 0}, {4, 3}};
    for (const auto& choice : speeds) {
        speed->setCurrentIndex(choice.index);
        emit speed->activated(choice.index);
        EXPECT_EQ(window.Control()->Speed(), choice.step) << speed->currentText().toStdString();
    }
}

TEST_F(PlayerTest, RemembersTheHistoryFolderBetweenRuns) {
    const auto stills = history_.WriteDay("030512", kThreeSizes);
    {
        PlayerWindow first(REPLAYPANE_MODULE_PATH);
        first.OpenHistory(history_.Folder());
    }
    PlayerWindow second(REPLAYPANE_MODULE_PATH);
    EXPECT_EQ(second.Frame().Still().size(), SizeOf(stills[0]));
    EXPECT_TRUE(second.windowTitle().contains(QString::fromStdString(history_.Folder())));
}

TEST_F(PlayerTest, SaysWhatIsWrongInTheStatusLine) {
    history_.WriteDay("030512", {{StillKind::kNotJpeg}, {StillKind::kQuadrant, 320, 240}});
    testing_support::TempFolder emptyHistory;

    PlayerWindow noModule("/nonexistent/libreplaypane.so");
    EXPECT_TRUE(noModule.StatusText().startsWith("Cannot create the playback control"))
        << noModule.StatusText().toStdString();
    QTest::keyClick(&noModule, Qt::Key_Space);  // nothing to drive, nothing breaks

    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.OpenHistory(emptyHistory.Slashed());
    EXPECT_TRUE(window.StatusText().startsWith("No recorded days in")) << window.StatusText().toStdString();

    window.OpenHistory(history_.Folder(), QDate(2003, 5, 13));
    EXPECT_TRUE(window.StatusText().startsWith("No stills on 13/05/2003")) << window.StatusText().toStdString();
    EXPECT_TRUE(window.Frame().Still().isNull());

    window.OpenHistory(history_.Folder());
    EXPECT_TRUE(window.StatusText().startsWith("Cannot read 030512/030512120000")) << window.StatusText().toStdString();
    EXPECT_TRUE(window.Frame().Still().isNull());
    QTest::keyClick(&window.Frame(), Qt::Key_Right);
    EXPECT_EQ(window.Frame().Still().size(), QSize(320, 240));
}

}  // namespace
}  // namespace replayview_test
