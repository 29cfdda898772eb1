/*
 * Drives the main window through a ReplayHost built as the program builds it, with a clock the
 * test sets and a recorder for the messages it shows. The tests cover what start-up shows and
 * writes to pb.cfg, and how the status picture follows the viewer table on each timer tick. They
 * also cover the timer's rate, what closing writes back and with which file mode, and the settings
 * dialog, help button and link. Each test gets its own temporary app folder and configuration home
 * from the fixture, and calls Load before using the window.
 */
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "server/app/config/config_file.h"
#include "server/app/config/config_storage.h"
#include "server/app/hyperlink/hyper_link.h"
#include "server/app/replayhost.h"
#include "server/app/settings/settings.h"
#include "tests/server/app/recorded_messages.h"
#include "tests/support/isolated_config_home.h"
#include "tests/support/recorded_shell.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::RecordedMessages;
using testing_support::TempFolder;

class MainfrmTest : public testing::Test {
protected:
    // The program as main() assembles it: the window shows what the host's timer tick reports.
    std::unique_ptr<app::ReplayHost> MakeProgram(const std::string& appPath) {
        // The clock lambda reads `now` on every call, so a test moves the host's time just by
        // assigning to the field.
        return std::make_unique<app::ReplayHost>(appPath, messages, [this] { return now; });
    }

    template <typename Widget>
    Widget* Child(app::ReplayHost& host, const char* name) {
        // Looks the widget up by object name anywhere under the window; a missing one fails the
        // test and returns null.
        auto* child = host.Window().findChild<Widget*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    std::string OptionLine() {
        const std::string text = folder.Read("pb.cfg");
        const auto config = app::ParseConfigFile(text);
        return config ? std::to_string(app::PackOptionFlags(*config)) + (config->SettingsLoaded ? "+loaded" : "") : "?";
    }

    testing_support::IsolatedConfigHome configHome;
    TempFolder folder;
    RecordedMessages messages;
    // Starting clock value in ticks; the first-start test checks that StartTick copies it.
    std::uint32_t now = 50'000;
};

TEST_F(MainfrmTest, FirstStartShowsTheStatusAndWritesDefaults) {
    // The path is passed without its trailing separator; State().AppPath must come back with it
    // appended.
    auto program = MakeProgram(folder.Path("").string());  // without its trailing separator
    ASSERT_TRUE(program->Load());

    EXPECT_EQ(program->Window().windowTitle(), "Vistrel Remote Playback Server");
    EXPECT_EQ(Child<QLabel>(*program, "AppVersion")->text(), "Version 1.0 Build 11");
    // No viewer slot is in use, out of the ten connections the defaults allow.
    EXPECT_EQ(Child<QLabel>(*program, "Conns")->text(), "0/10");
    EXPECT_EQ(Child<QProgressBar>(*program, "ConnBar")->value(), 0);
    EXPECT_EQ(Child<QProgressBar>(*program, "ConnBar")->toolTip(),
              "Indicates the current number of active playback connections");
    EXPECT_EQ(Child<QPushButton>(*program, "BrowseButton")->toolTip(), "View this playback server in a browser");
    EXPECT_NE(Child<QPushButton>(*program, "HelpButton"), nullptr);
    EXPECT_EQ(program->State().AppPath, folder.Slashed());
    EXPECT_EQ(program->State().StartTick, now);

    // (The default port may be taken on a busy machine; that is reported too, and the test does not mind.)
    EXPECT_EQ(messages.CountText(app::kNoSettingsMessage), 1);
    // The defaults: port 4000 on the third line, ten connections on the fourth, option word 4 on
    // the sixth and an empty password line last.
    EXPECT_EQ(folder.Read("pb.cfg"), "/\r\n 0 \r\n 4000 \r\n 10 \r\n/\r\n 4 \r\n\r\n");
}

TEST_F(MainfrmTest, OptionWordZeroOnDiskHoldsFourAfterANormalRun) {
    folder.Write("pb.cfg", "/data/history\r\n 0 \r\n 0 \r\n 3 \r\n/data/feeds\r\n 0 \r\n\r\n");
    auto program = MakeProgram(folder.Slashed());
    ASSERT_TRUE(program->Load());
    // No message at all, because the file existed and could be read.
    EXPECT_TRUE(messages.shown.empty());

    // Start-up writes the file back with the separators added, before it counts the settings as loaded.
    EXPECT_EQ(folder.Read("pb.cfg"), "/data/history/\r\n 0 \r\n 0 \r\n 3 \r\n/data/feeds/\r\n 0 \r\n\r\n");
    const app::Configuration& config = program->State().Config;
    // With option word 0, every viewer feature is allowed and none of the restricting flags is
    // set.
    EXPECT_TRUE(config.HighQualityAllowed() && config.InfoAllowed() && config.ZoomAllowed());
    EXPECT_FALSE(config.LowQualityByDefault() || config.JavaViewerSet() || config.NeedPass);

    program->Window().close();  // hidden, as when headless: closing still ends the run
    // Only the option word changes at close, from 0 to 4.
    EXPECT_EQ(folder.Read("pb.cfg"), "/data/history/\r\n 0 \r\n 0 \r\n 3 \r\n/data/feeds/\r\n 4 \r\n\r\n");
}

// The file holds the password line; start-up and close both write it back, and neither may open it up.
TEST_F(MainfrmTest, StartAndCloseKeepTheSettingsFilePrivate) {
    // A umask of 022 would leave a freshly created file readable by group and others unless the
    // code sets the mode itself; the destructor restores the old mask.
    struct PermissiveUmask {
        mode_t old = ::umask(022);
        ~PermissiveUmask() { ::umask(old); }
    } permissive;
    folder.Write("pb.cfg", "/h/\r\n 0 \r\n 0 \r\n 3 \r\n/f/\r\n 132 \r\nLGLHLI\r\n");
    ASSERT_EQ(::chmod(folder.Path("pb.cfg").c_str(), 0600), 0);
    const auto modeOfFile = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(folder.Path("pb.cfg").c_str(), &status), 0);
        // Keeps only the permission bits, dropping the file-type bits.
        return status.st_mode & 07777;
    };

    auto program = MakeProgram(folder.Slashed());
    ASSERT_TRUE(program->Load());
    // The paths already end in '/', so start-up writes back the same text, password line included.
    EXPECT_EQ(folder.Read("pb.cfg"), "/h/\r\n 0 \r\n 0 \r\n 3 \r\n/f/\r\n 132 \r\nLGLHLI\r\n");
    EXPECT_EQ(modeOfFile(), 0600u);
    program->Window().close();
    EXPECT_EQ(modeOfFile(), 0600u);
}

TEST_F(MainfrmTest, StatusFollowsTheViewerTable) {
    auto program = MakeProgram(folder.Slashed());
    ASSERT_TRUE(program->Load());
    app::ServerState& state = program->State();
    auto* statusImage = Child<QLabel>(*program, "StatusImage");
    // The reference pictures are other labels in the window, compared as images.
    const auto pictureOf = [&](const char* name) { return Child<QLabel>(*program, name)->pixmap().toImage(); };

    state.ViewerTable[2].InUse = true;
    // Slot 2 in use makes one connection of ten; 1000 ticks since the last request counts as idle.
    now = state.LastRequestTick + 1000;
    program->TimerTick();
    EXPECT_EQ(Child<QLabel>(*program, "Conns")->text(), "1/10");
    EXPECT_EQ(Child<QProgressBar>(*program, "ConnBar")->value(), 1);
    EXPECT_EQ(statusImage->pixmap().toImage(), pictureOf("IdleImage"));
    EXPECT_EQ(statusImage->toolTip(), "Server is idle and awaiting connections");

    // 999 ticks is one short of the idle mark, so the picture switches to coasting.
    state.LastRequestTick = now - 999;
    program->TimerTick();
    EXPECT_EQ(statusImage->pixmap().toImage(), pictureOf("CoastingImage"));

    // A busy slot shows the busy picture whatever the last request time.
    state.ViewerTable[5].Busy = true;
    program->TimerTick();
    EXPECT_EQ(statusImage->pixmap().toImage(), pictureOf("BusyImage"));
    EXPECT_EQ(statusImage->toolTip(), "Server is busy processing images");
    EXPECT_NE(pictureOf("BusyImage"), pictureOf("IdleImage"));
}

TEST_F(MainfrmTest, TimerTicksEveryHundredMilliseconds) {
    auto program = MakeProgram(folder.Slashed());
    ASSERT_TRUE(program->Load());
    // The wait countdown runs down by one each tick.
    app::ViewerSlot& slot = program->State().ViewerTable[0];
    // Each tick lowers the countdown by one, so reaching zero means three ticks have fired.
    slot.WaitTicks = 3;

    QElapsedTimer waited;
    waited.start();
    // processEvents wakes for a timer event or after 50 ms, and the loop gives up after five
    // seconds.
    while (slot.WaitTicks > 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(slot.WaitTicks, 0);
    EXPECT_GE(waited.elapsed(), 250);
    // Three ticks of a 1 s timer would take two seconds at least; loose enough for a busy machine.
    EXPECT_LT(waited.elapsed(), 1500);
}

TEST_F(MainfrmTest, NothingIsWrittenAtCloseWhenStartUpGaveUp) {
    const std::string absent = folder.Slashed() + "absent/";
    auto program = MakeProgram(absent);
    // The app folder does not exist, so no settings file can be created and Load fails.
    EXPECT_FALSE(program->Load());
    EXPECT_EQ(messages.CountText(app::kCannotCreateMessage), 1);
    program->Window().close();
    // Closing after a failed Load creates nothing, not even the folder.
    EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST_F(MainfrmTest, SettingsButtonOpensOneDialogOnItsFirstPage) {
    folder.Write("pb.cfg", "/h/\r\n 0 \r\n 0 \r\n 3 \r\n/f/\r\n 0 \r\n\r\n");
    auto program = MakeProgram(folder.Slashed());
    ASSERT_TRUE(program->Load());
    // Cleared after Load, so the check below shows that opening the dialog marks the settings
    // loaded again.
    program->State().Config.SettingsLoaded = false;
    auto* settingsButton = Child<QPushButton>(*program, "SettingsButton");
    EXPECT_EQ(settingsButton->toolTip(), "Adjust settings for the playback server");

    QTest::mouseClick(settingsButton, Qt::LeftButton);
    app::Settings* dialog = program->Window().OpenSettingsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Non-modal, so the click returns and the test continues while the dialog stays open.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(program->State().Config.SettingsLoaded);
    auto* tabs = dialog->findChild<QTabWidget*>("Tabs");
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The field is filled from the connection count of 3 in the file.
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Conns")->text(), "3");

    // Opening it again brings the same dialog forward, on its first page.
    tabs->setCurrentIndex(2);
    QTest::mouseClick(settingsButton, Qt::LeftButton);
    EXPECT_EQ(program->Window().OpenSettingsDialog(), dialog);
    // A second click neither creates another dialog nor keeps the page left open.
    EXPECT_EQ(program->Window().findChildren<app::Settings*>().size(), 1);
    EXPECT_EQ(tabs->currentIndex(), 0);

    // OK unloads it: the next opening fills a new one from the values applied.
    dialog->findChild<QLineEdit*>("Port")->setText("4000");  // the file's port 0 would be refused
    dialog->findChild<QLineEdit*>("Conns")->setText("4");
    QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    // The dialog is deleted later; delivering deferred deletes now makes its removal visible to
    // the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(program->Window().OpenSettingsDialog(), nullptr);
    EXPECT_TRUE(program->Window().findChildren<app::Settings*>().empty());
    // The applied value reaches the configuration, and the next dialog is filled from it.
    EXPECT_EQ(program->State().Config.MaxConnections, 4);
    QTest::mouseClick(settingsButton, Qt::LeftButton);
    EXPECT_EQ(program->Window().OpenSettingsDialog()->findChild<QLineEdit*>("Conns")->text(), "4");
}

TEST_F(MainfrmTest, HelpButtonAndLinkOpenThePagesBesideTheProgram) {
    // Collects, in order, the paths the program asks to open while it lives.
    testing_support::RecordedShell shell;
    auto program = MakeProgram(folder.Slashed());
    ASSERT_TRUE(program->Load());
    QTest::mouseClick(Child<QPushButton>(*program, "HelpButton"), Qt::LeftButton);

    auto* link = Child<app::HyperLink>(*program, "MoreInformationLink");
    EXPECT_EQ(link->Caption(), app::kMoreInformationCaption);
    EXPECT_TRUE(link->Font().underline());
    program->Window().show();
    program->Window().activateWindow();
    // Key events reach the link only in an active window, hence showing it and waiting before
    // focusing the link.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->Window(), 5000));
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Return);
    // The help page and the README both sit in the app folder and are opened in click order.
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{folder.Slashed() + "pbhelp.htm", folder.Slashed() + "README.md"}));
    program->Window().hide();
}

}  // namespace
