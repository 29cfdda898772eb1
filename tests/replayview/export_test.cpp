// Saving a marked stretch of a fixture day through the player: markers set through the control's
// dispatch members, the stretch read from its export feed, the MP4 read back by ffprobe.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "replayview/export_dialog.h"
#include "replayview/pane_control.h"
#include "replayview/player_window.h"
#include "tests/replayview/fixture_history.h"
#include "tests/support/isolated_config_home.h"
#include "tests/video/media_probe.h"

namespace replayview_test {
namespace {

using replayview::PlayerWindow;

// One minute bounds each qWaitFor on an export, which runs on a worker while events keep being
// processed.
constexpr int kExportTimeoutMs = 60000;

class ExportTest : public testing::Test {
protected:
    // Opens the day and puts the markers on frames `start` and `stop` (counted from 0), with the keys.
    void OpenMarked(PlayerWindow& window, int start, int stop) {
        window.OpenHistory(history_.Folder());
        QTest::keyClick(&window.Frame(), Qt::Key_Home);
        // After Home the picture is on frame 0, so `start` Right presses land on frame `start`.
        for (int i = 0; i < start; ++i) QTest::keyClick(&window.Frame(), Qt::Key_Right);
        window.Control()->SetStartMarker();
        // Steps one frame toward `stop` in either direction; for start 5, stop 2 it presses Left
        // three times. When start equals stop, no key is pressed and both markers sit on one
        // frame.
        for (int i = start; i != stop; i += stop > start ? 1 : -1) {
            QTest::keyClick(&window.Frame(), stop > start ? Qt::Key_Right : Qt::Key_Left);
        }
        window.Control()->SetStopMarker();
    }

    video::ExportResult Export(PlayerWindow& window, video::ExportOptions options) {
        window.StartExport(std::move(options));
        // StartExport returns while encoding is still under way; the wait below then processes
        // events until the window reports it is done.
        EXPECT_TRUE(window.Exporting());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Exporting(); }, kExportTimeoutMs));
        // When the window kept no result, a default result whose error reads "no result" is
        // returned instead, and that text shows up in the caller's failure message.
        video::ExportResult none;
        none.error = "no result";
        return window.LastExport().value_or(none);
    }

    testing_support::IsolatedConfigHome configHome_;
    // Each test owns a fresh history folder, so days and videos written by one test never reach
    // another.
    FixtureHistory history_;
};

TEST_F(ExportTest, SavesTheStretchBetweenTheMarkers) {
    history_.WriteDay("030512", std::vector<StillSpec>(8, {StillKind::kBusy, 320, 240}));
    const struct {
        const char* name;
        // A {0, 0} box keeps the recorded size. Otherwise the still is fitted inside the box with
        // its aspect kept: 320 x 240 into 160 x 160 scales by min(160/320, 160/240) = 0.5, giving
        // 160 x 120.
        video::FrameSize box;
        int framesPerSecond;
        video::FrameSize expected;
    } cases[] = {
        {"as recorded", {0, 0}, 10, {320, 240}},
        {"fitted into a square box", {160, 160}, 25, {160, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so markers and the last export do not carry over between
        // cases.
        PlayerWindow window(REPLAYPANE_MODULE_PATH);
        window.show();
        OpenMarked(window, 5, 2);  // set in reverse: the control orders them, frames 2 to 5
        const std::string file = history_.Output(std::string(c.name) + ".mp4");
        const video::ExportResult result =
            Export(window, {.outputPath = file, .framesPerSecond = c.framesPerSecond, .size = c.box});
        ASSERT_TRUE(result.Ok()) << result.error;
        // Both markers are inclusive: frames 2, 3, 4 and 5 make four.
        EXPECT_EQ(result.framesWritten, 4);
        EXPECT_EQ(result.stillsSkipped, 0);

        const auto facts = video_test::Probe(file);
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->codec, "h264");
        // ffprobe reports the container as a list of format names, so only "mp4" appearing
        // anywhere in it is checked.
        EXPECT_TRUE(facts->container.find("mp4") != std::string::npos) << facts->container;
        EXPECT_EQ(facts->frames, 4);
        EXPECT_EQ(facts->width, c.expected.width);
        EXPECT_EQ(facts->height, c.expected.height);
        // ffprobe gives the frame rate as a fraction, so 10 fps reads "10/1".
        EXPECT_EQ(facts->frameRate, std::to_string(c.framesPerSecond) + "/1");
        EXPECT_TRUE(window.StatusText().startsWith("Saved 4 frames")) << window.StatusText().toStdString();
    }
}

TEST_F(ExportTest, SaveVideoAsksForTheFileAndFrameRateThenSaves) {
    history_.WriteDay("030512", std::vector<StillSpec>(5, {StillKind::kBusy, 320, 240}));
    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.show();
    window.OpenHistory(history_.Folder());
    auto* save = window.findChild<QPushButton*>("saveVideo");
    ASSERT_NE(save, nullptr);
    // Saving is disabled until both markers are set.
    EXPECT_FALSE(save->isEnabled());
    OpenMarked(window, 1, 3);
    EXPECT_TRUE(save->isEnabled());

    const std::string file = history_.Output("asked.mp4");
    // The click opens a modal dialog whose own event loop would block the test. This zero-delay
    // timer runs inside that loop, fills in the path and a rate of 5, and accepts the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>()->setText(QString::fromStdString(file));
        dialog->findChild<QSpinBox*>()->setValue(5);
        dialog->accept();
    });
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Exporting(); }, kExportTimeoutMs));
    const auto facts = video_test::Probe(file);
    ASSERT_TRUE(facts);
    // Markers on frames 1 and 3 include 1, 2 and 3.
    EXPECT_EQ(facts->frames, 3);
    EXPECT_EQ(facts->frameRate, "5/1");
}

TEST_F(ExportTest, ACutStillIsSkippedAndCounted) {
    // The six stills are 320 x 240 by default; the cut one is frame 2 and the text file is frame
    // 3.
    history_.WriteDay("030512", {{StillKind::kBusy},
                                 {StillKind::kBusy},
                                 {StillKind::kCut},
                                 {StillKind::kNotJpeg},
                                 {StillKind::kBusy},
                                 {StillKind::kBusy}});
    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.show();
    // Frames 1 to 4 hold two good stills (1 and 4) and two unreadable ones (2 and 3), giving 2
    // written and 2 skipped.
    OpenMarked(window, 1, 4);
    const std::string file = history_.Output("cut.mp4");
    const video::ExportResult result = Export(window, {.outputPath = file});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.framesWritten, 2);
    EXPECT_EQ(result.stillsSkipped, 2);
    const auto facts = video_test::Probe(file);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->frames, 2);
    EXPECT_TRUE(window.StatusText().contains("2 unreadable stills skipped")) << window.StatusText().toStdString();
}

TEST_F(ExportTest, CancelLeavesNoFileAndTheWindowAnswersMeanwhile) {
    // Ninety 640 x 480 stills keep the encoder busy long enough for the key press and the cancel
    // to happen while it is still running.
    history_.WriteDay("030512", std::vector<StillSpec>(90, {StillKind::kBusy, 640, 480}));
    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.show();
    OpenMarked(window, 0, 89);
    const std::string file = history_.Output("cancelled.mp4");
    // StartExport is called directly rather than through Export, which would wait for the encoding
    // to finish.
    window.StartExport({.outputPath = file});
    // The event thread is free while the worker encodes: the keys still step frames.
    QTest::keyClick(&window.Frame(), Qt::Key_End);
    // End shows frame 89. Its name is built from second 89 as minute 01, second 29, giving
    // 03051212012900.jpg.
    EXPECT_TRUE(window.StatusText().contains("030512/03051212012900.jpg")) << window.StatusText().toStdString();
    auto* cancel = window.findChild<QPushButton*>("cancelExport");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(window.Exporting());
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Exporting(); }, kExportTimeoutMs));
    ASSERT_TRUE(window.LastExport());
    EXPECT_TRUE(window.LastExport()->cancelled);
    // A cancelled export leaves no partial MP4 behind.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(window.StatusText(), "Video export cancelled; nothing was saved.");
}

TEST_F(ExportTest, AVideoThatCannotBeWrittenSaysWhy) {
    history_.WriteDay("030512", std::vector<StillSpec>(3, {StillKind::kBusy}));
    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    OpenMarked(window, 0, 2);
    // Output creates only the videos folder, so the "no/such/folder" part does not exist and
    // writing fails.
    const video::ExportResult result = Export(window, {.outputPath = history_.Output("no/such/folder/a.mp4")});
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(window.StatusText().startsWith("Video not saved: ")) << window.StatusText().toStdString();
}

TEST_F(ExportTest, WithoutBothMarkersNothingStarts) {
    history_.WriteDay("030512", std::vector<StillSpec>(3, {StillKind::kBusy}));
    PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.OpenHistory(history_.Folder());
    // Only the start marker is set, so the next StartExport must refuse to begin.
    window.Control()->SetStartMarker();
    window.StartExport({.outputPath = history_.Output("one-marker.mp4")});
    EXPECT_FALSE(window.Exporting());
    EXPECT_EQ(window.StatusText(), "Set the start and end markers first.");
}

TEST(ExportDialog, DefaultsToTheRecordersPaceAndTheStillsOwnSize) {
    // The second argument reaches the options as totalFrames; the path is passed through
    // unchanged.
    replayview::ExportDialog dialog("/videos/stretch.mp4", 42);
    const video::ExportOptions options = dialog.Options();
    EXPECT_EQ(options.outputPath, "/videos/stretch.mp4");
    EXPECT_EQ(options.framesPerSecond, 10);
    EXPECT_EQ(options.size, (video::FrameSize{0, 0}));
    EXPECT_EQ(options.totalFrames, 42);
}

}  // namespace
}  // namespace replayview_test
