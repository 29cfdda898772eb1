// Writes a picture of the player showing a demo still into the folder given as the first argument (under
// build/), named with the device pixel ratio it ran at: run it once plainly and once with
// QT_SCALE_FACTOR=2. The picture is for people to look at; the program only checks that it was written.

#include <QApplication>
#include <QDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "replayview/pane_control.h"
#include "replayview/player_window.h"
#include "tests/support/isolated_config_home.h"
#include "tests/support/temp_folder.h"
#include "tools/demohistory/scene.h"
#include "tools/demohistory/still_files.h"

namespace {

constexpr demohistory::Day kDay{2026, 5, 12};
// A morning half hour of the demo camera, busy spells included: enough for markers a few stills apart.
constexpr int kFirstSecond = 10 * 3600;
constexpr int kLastSecond = 10 * 3600 + 30 * 60;

bool WriteDemoStills(const std::string& history) {
    const auto folder = std::filesystem::path(history) / demohistory::DayFolderName(kDay);
    std::filesystem::create_directories(folder);
    for (const demohistory::StillTime& time : demohistory::PlanDay(kLastSecond)) {
        if (time.second < kFirstSecond) continue;
        const auto jpeg = demohistory::EncodeJpeg(demohistory::DrawStill(kDay, time), 80);
        if (!jpeg) return false;
        std::ofstream(folder / demohistory::StillFileName(kDay, time), std::ios::binary) << *jpeg;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: replayview_pictures FOLDER" << std::endl;
        return 2;
    }
    const QString folder = argv[1];
    QDir().mkpath(folder);

    testing_support::IsolatedConfigHome configHome;
    testing_support::TempFolder history;
    if (!WriteDemoStills(history.Slashed())) return 1;

    replayview::PlayerWindow window(REPLAYPANE_MODULE_PATH);
    window.resize(800, 700);
    window.show();
    window.OpenHistory(history.Slashed());
    for (int i = 0; i < 3; ++i) QTest::keyClick(&window.Frame(), Qt::Key_Right);
    window.Control()->SetStartMarker();
    for (int i = 0; i < 12; ++i) QTest::keyClick(&window.Frame(), Qt::Key_Right);
    window.Control()->SetStopMarker();
    QApplication::processEvents();

    const QString suffix = window.devicePixelRatioF() > 1.5 ? "@2x" : "";
    const QString path = folder + "/replayview" + suffix + ".png";
    const bool saved = window.grab().save(path);
    std::cout << (saved ? "wrote " : "cannot write ") << path.toStdString() << std::endl;
    return saved ? 0 : 1;
}
