// replayhost: the web playback server with its status window.

#include <QApplication>
#include <QFile>

#include <iostream>
#include <memory>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/session/runtime_folder.h"
#include "platform/termination/termination_signals.h"
#include "server/app/config/command_line.h"
#include "server/app/config/feed_list.h"
#include "server/app/config/frame_cache_limit.h"
#include "server/app/config/program_folders.h"
#include "server/app/config/settings_command.h"
#include "server/app/replayhost.h"
#include "server/app/window/message_sinks.h"
#include "server/app/window/splash.h"
#include "server/app/window/version.h"
#include "server/http/access_log/access_log.h"

namespace {

std::string EnvironmentValue(const char* name) {
    return qEnvironmentVariable(name).toStdString();
}

app::ProgramFolders FindProgramFolders(const app::CommandLine& line) {
    const std::string executableFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    const app::StateEnvironment environment{EnvironmentValue("STATE_DIRECTORY"), EnvironmentValue("XDG_STATE_HOME"),
                                            EnvironmentValue("HOME")};
    return app::FindProgramFolders(executableFolder, line.appDir, environment);
}

// Headless runs log to standard output unless told otherwise; a windowed run only when asked.
std::optional<std::string> AccessLogDestination(const app::CommandLine& line, bool headless) {
    if (line.accessLog) return line.accessLog;
    if (headless) return "-";
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::cerr << app::CommandLineErrorLine(line) << std::endl;
        return 2;
    }
    if (line.action == app::CommandLine::Action::ShowHelp) {
        std::cout << app::HelpText() << std::flush;
        return 0;
    }
    if (line.action == app::CommandLine::Action::ShowVersion) {
        std::cout << "replayhost " << app::VersionLine() << std::endl;
        return 0;
    }
    if (line.action == app::CommandLine::Action::Settings) {
        // No window and no server: only the program's folder is needed, found as a start would find it.
        QCoreApplication application(argc, argv);
        const app::ProgramFolders folders = FindProgramFolders(line);
        return app::RunSettingsCommand(line, app::WithTrailingSeparator(folders.appDir), std::cin, std::cout,
                                       std::cerr);
    }
    const bool headless = app::RunsHeadless(line.headless, EnvironmentValue("DISPLAY"),
                                            EnvironmentValue("WAYLAND_DISPLAY"), EnvironmentValue("QT_QPA_PLATFORM"));
    if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::termination::IgnoreBrokenPipes();
    platform::session::RuntimeFolder runtimeFolder;  // before Qt looks for it

    QApplication application(argc, argv);
    const app::ProgramFolders folders = FindProgramFolders(line);
    std::string error;
    if (!app::FillProgramFolder(folders, error)) {
        // Start-up goes on: what it cannot find it reports in its own words.
        std::cerr << "replayhost: cannot fill the program folder " << folders.appDir << ": " << error << std::endl;
    }
    // Until the end, when pb.cfg is written: a settings change from the command line would be lost then.
    const platform::files::FolderLock settingsLock(folders.appDir, app::kServerFolderLock);
    std::unique_ptr<server::http::AccessLog> accessLog;
    if (const auto destination = AccessLogDestination(line, headless)) {
        accessLog = server::http::AccessLog::Open(*destination, error);
        if (!accessLog) {
            std::cerr << "replayhost: " << error << std::endl;
            return 1;
        }
    }

    app::PlatformMessages messages;  // headless runs on the offscreen platform: texts go to standard error
    app::ReplayHost host(folders.appDir, messages, platform::clock::TickCount);
    if (const auto limit = app::FrameCacheLimit(EnvironmentValue(app::kFrameCacheVariable))) {
        host.SetFrameCacheLimit(*limit);
    } else {
        std::cerr << "replayhost: " << app::kFrameCacheVariable << " is not a whole number of MiB from 0 to 65536; "
                  << "the cache keeps its default size" << std::endl;
    }
    if (accessLog)
        host.OnAnswered([&accessLog](const server::http::AnsweredRequest& answered) { accessLog->Record(answered); });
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
