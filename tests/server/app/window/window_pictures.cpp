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
#include "tests/support/temp_folder.h"

namespace {

bool Save(QWidget& widget, const QString& folder, const QString& name) {
    widget.show();
    QApplication::processEvents();
    const QString suffix = widget.devicePixelRatioF() > 1.5 ? "@2x" : "";
    const QString path = folder + "/" + name + suffix + ".png";
    const bool saved = widget.grab().save(path);
    std::cout << (saved ? "wrote " : "cannot write ") << path.toStdString() << std::endl;
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: window_pictures FOLDER" << std::endl;
        return 2;
    }
    const QString folder = argv[1];
    QDir().mkpath(folder);
    bool saved = true;

    testing_support::IsolatedConfigHome configHome;
    testing_support::TempFolder appFolder;
    appFolder.Write("pb.cfg", "/srv/vistrel/Stills/\r\n 0 \r\n 0 \r\n 10 \r\n/srv/vistrel/Stills/\r\n 4 \r\n\r\n");
    testing_support::RecordedMessages messages;
    app::ReplayHost host(appFolder.Slashed(), messages, [] { return 1000u; });
    if (!host.Load()) return 1;
    saved &= Save(host.Window(), folder, "main-window");

    host.Window().OpenSettings();
    app::Settings* settings = host.Window().OpenSettingsDialog();
    const char* pages[] = {"settings-server", "settings-history", "settings-toolbar"};
    for (int page = 0; page < 3; ++page) {
        settings->ShowTab(page);
        saved &= Save(*settings, folder, pages[page]);
    }

    app::Profiles profiles(std::string(SUITE_DIR) + "/Profiles/", "/srv/");
    profiles.findChild<QListWidget*>("ProfilesList")->setCurrentRow(1);
    saved &= Save(profiles, folder, "profiles");

    QWidget form;
    form.setWindowTitle("Link");
    form.resize(220, 60);
    app::HyperLink link(&form);
    link.setGeometry(20, 15, 180, 30);
    link.SetCaption("replay README");
    form.show();
    form.activateWindow();
    link.setFocus();
    saved &= Save(form, folder, "hyperlink-focused");
    return saved ? 0 : 1;
}
