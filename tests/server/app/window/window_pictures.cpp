// Writes a picture of each window into the folder given as the first argument (under build/), named with
// the device pixel ratio it ran at: run it once plainly and once with QT_SCALE_FACTOR=2. The pictures are for
// people to look at; the program only checks that each was written.

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include <iostream>

#include "server/app/config/configuration.h"
#include "server/app/hyperlink/hyper_link.h"
#include "server/app/replayhost.h"
#include "server/app/settings/profiles.h"
#include "server/app/settings/settings.h"
#include "tests/server/app/recorded_messages.h"
#include "tests/support/isolated_config_home.h"
#include "tests/support/picture_folder.h"
#include "tests/support/temp_folder.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const auto folder = testing_support::PictureFolder::FromArguments(argc, argv, "window_pictures");
    if (!folder) return 2;
    bool saved = true;

    testing_support::IsolatedConfigHome configHome;
    testing_support::TempFolder appFolder;
    appFolder.Write("pb.cfg", "/srv/vistrel/Stills/\r\n 0 \r\n 0 \r\n 10 \r\n/srv/vistrel/Stills/\r\n 4 \r\n\r\n");
    testing_support::RecordedMessages messages;
    app::ReplayHost host(appFolder.Slashed(), messages, [] { return 1000u; });
    if (!host.Load()) return 1;
    saved &= folder->Save(host.Window(), "main-window");

    host.Window().OpenSettings();
    app::Settings* settings = host.Window().OpenSettingsDialog();
    const char* pages[] = {"settings-server", "settings-history", "settings-toolbar"};
    for (int page = 0; page < 3; ++page) {
        settings->ShowTab(page);
        saved &= folder->Save(*settings, pages[page]);
    }

    app::Profiles profiles(std::string(SUITE_DIR) + "/Profiles/", "/srv/");
    profiles.findChild<QListWidget*>("ProfilesList")->setCurrentRow(1);
    saved &= folder->Save(profiles, "profiles");

    QWidget form;
    form.setWindowTitle("Link");
    form.resize(220, 60);
    app::HyperLink link(&form);
    link.setGeometry(20, 15, 180, 30);
    link.SetCaption("replay README");
    form.show();
    form.activateWindow();
    link.setFocus();
    saved &= folder->Save(form, "hyperlink-focused");
    return saved ? 0 : 1;
}
