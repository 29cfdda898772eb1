// replayhost: the web playback server with its status window.

#include <QApplication>
#include <QFile>

#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/clock/clock.h"
#include "platform/termination/termination_signals.h"
#include "server/app/config/command_line.h"
#include "server/app/replayhost.h"
#include "server/app/window/message_sinks.h"
#include "server/app/window/splash.h"

namespace {

std::string EnvironmentValue(const char* name) {
    return qEnvironmentVariable(name).toStdString();
}

std::string ProgramFolder(const app::CommandLine& line) {
    if (line.appDir) return std::filesystem::absolute(*line.appDir).lexically_normal().string();
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::cerr << "replayhost: " << line.error << "\n" << app::kUsage << std::endl;
        return 2;
    }
    const bool headless = app::RunsHeadless(line.headless, EnvironmentValue("DISPLAY"),
                                            EnvironmentValue("WAYLAND_DISPLAY"), EnvironmentValue("QT_QPA_PLATFORM"));
    if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    app::PlatformMessages messages;  // headless runs on the offscreen platform: texts go to standard error
    app::ReplayHost host(ProgramFolder(line), messages, platform::clock::TickCount);
    app::Mainfrm& mainfrm = host.Window();

    // A termination signal ends the program the way closing the window does.
    platform::termination::TerminationWatch terminationWatch([&mainfrm] { mainfrm.close(); });

    if (headless) {
        if (!host.Load()) return 1;
        return application.exec();
    }

    std::unique_ptr<app::Splash> splash;
    splash = std::make_unique<app::Splash>([&] {
        if (!host.Load()) {
            QCoreApplication::exit(1);
            return;
        }
        mainfrm.show();
        splash->hide();
    });
    splash->show();
    return application.exec();
}
