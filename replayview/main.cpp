// replayview [HISTORY_DIR]
//
// The desktop player: opens HISTORY_DIR (else the folder of the last run) at its newest recorded day.

#include <QApplication>
#include <QFile>

#include "contract/control_module.h"
#include "replayview/player_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    replayview::PlayerWindow window(
        contract::ControlModulePath(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()));
    if (argc > 1) window.OpenHistory(argv[1]);
    window.show();
    return application.exec();
}
