// The settings dialog driven through its widgets: the checks of Apply and their messages, OK and Cancel,
// the quality options, and the folders chosen through the browser and the suite's profiles.

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "server/app/config/settings_options.h"
#include "server/app/config/settings_rules.h"
#include "tests/server/app/settings/modal_driver.h"
#include "tests/server/app/settings/settings_fixture.h"
#include "tests/support/temp_folder.h"

namespace settings_testing {
namespace {

using testing_support::ModalDriver;

// The stored values are set before `Open`, because `Open` builds a fresh dialog that reads
// `config` when it is constructed.
TEST_F(SettingsTest, FillsEveryBoxFromTheConfiguration) {
    config.Port = 8123;
    config.MaxConnections = 7;
    config.NeedPass = true;
    config.JavaViewer = app::kJavaViewerBit;
    // `InfoAllow` stores a not-allowed bit, so this stored value appears as an unticked InfoAllow
    // box.
    config.InfoAllow = app::kInfoNotAllowedBit;
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Settings");
    auto* tabs = Find<QTabWidget>("Tabs");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Server");
    EXPECT_EQ(tabs->tabText(1), "History");
    EXPECT_EQ(tabs->tabText(2), "Toolbar");
    EXPECT_EQ(Find<QLineEdit>("Port")->text(), "8123");
    EXPECT_EQ(Find<QLineEdit>("Conns")->text(), "7");
    // The fixture stores the scrambled form of "old", and the boxes show the typed form.
    EXPECT_EQ(Find<QLineEdit>("Password")->text(), "old");
    EXPECT_EQ(Find<QLineEdit>("ConfirmPassword")->text(), "old");
    EXPECT_TRUE(Find<QCheckBox>("NeedPassC")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("JavaViewer")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("JavaScriptViewer")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("HistoryText")->text(), "/history/");
    EXPECT_TRUE(Find<QCheckBox>("ZoomAllow")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("InfoAllow")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("HQAllow")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("HQByDef")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("HQByDef")->isEnabled());
    EXPECT_EQ(Find<QCheckBox>("NeedPassC")->text(), "Require HTTP Password");
    EXPECT_EQ(Find<QPushButton>("ConsoleSet")->text(), "Determine working Folders from Vistrel settings");
    EXPECT_EQ(Find<QPushButton>("HistoryButton")->text(), "...");
}

// Low quality shows as selected here even though no low-quality bit is set, because disallowed
// high quality alone forces it and disables the high option.
TEST_F(SettingsTest, HighQualityNotAllowedShowsLowQualitySelected) {
    config.HQAllow = app::kHighQualityNotAllowedBit;
    Open();
    EXPECT_TRUE(Find<QRadioButton>("LQByDef")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("HQByDef")->isEnabled());
}

// One Apply scenario: the text typed into each box, the messages expected in order, and the stored
// values expected afterwards.
struct ApplyCase {
    const char* name;
    std::string port;
    std::string maximum;
    bool needPass;
    std::string password;
    std::string confirm;
    std::vector<std::string> messages;
    // These `_after` fields are compared with `config` after Apply. `password_after` is scrambled
    // before comparing.
    std::int32_t port_after;
    std::int16_t maximum_after;
    std::string password_after;  // typed form
    bool needPass_after;
};

class ApplyChecks : public SettingsTest, public testing::WithParamInterface<ApplyCase> {};

// The stored values before each case: port 4000, maximum 10, password "old", not required.
TEST_P(ApplyChecks, RefuseOrTakeTheTypedValues) {
    const ApplyCase& c = GetParam();
    Open();
    Type("Port", c.port);
    Type("Conns", c.maximum);
    // No trailing separator is typed, but the stored folder gets one ("/elsewhere" becomes
    // "/elsewhere/").
    Type("HistoryText", "/elsewhere");
    Find<QCheckBox>("NeedPassC")->setChecked(c.needPass);
    Type("Password", c.password);
    Type("ConfirmPassword", c.confirm);
    Click("Apply");

    // `Texts()` lists every message shown since `Open`, in order. Each case expects at most one.
    EXPECT_EQ(Texts(), c.messages);
    EXPECT_EQ(config.Port, c.port_after);
    EXPECT_EQ(config.MaxConnections, c.maximum_after);
    EXPECT_EQ(config.Password, app::ScramblePassword(c.password_after));
    EXPECT_EQ(config.NeedPass, c.needPass_after);
    // The port and maximum checks change nothing; past them the history folder is taken.
    const bool pastNumbers = c.messages.empty() || c.messages[0] == app::kPasswordMismatchMessage ||
                             c.messages[0] == app::kPortRestartMessage;
    // For example, in MismatchRequired the port 4001, maximum 3 and folder are stored, while the
    // password and its requirement keep "old" and false.
    EXPECT_EQ(config.HistoryDir, pastNumbers ? "/elsewhere/" : "/history/");
    EXPECT_TRUE(dialog->isVisible());  // Apply keeps the dialog open
}

// Copies of the message constants as strings, so they can be listed in the cases and compared with
// `Texts()`.
const std::string kPortMessage(app::kInvalidPortMessage);
const std::string kMaximumMessage(app::kInvalidMaximumMessage);
const std::string kMismatch(app::kPasswordMismatchMessage);
const std::string kRestart(app::kPortRestartMessage);

// "8080x" reads as 8080, and "8080.5" and "2.5" round to 8080 and 2. The maximum must lie from 1
// to 10. The port is checked before the maximum. A mismatch matters only while a password is
// required. Typing 4000 over 4000 still counts as a port edit and brings the restart message.
INSTANTIATE_TEST_SUITE_P(
    Settings, ApplyChecks,
    testing::Values(
        ApplyCase{"PortZero", "0", "10", false, "", "", {kPortMessage}, 4000, 10, "old", false},
        ApplyCase{"Port65536", "65536", "10", false, "", "", {kPortMessage}, 4000, 10, "old", false},
        ApplyCase{"PortNotANumber", "port", "10", false, "", "", {kPortMessage}, 4000, 10, "old", false},
        ApplyCase{"PortWithTrailingLetter", "8080x", "10", false, "", "", {kRestart}, 8080, 10, "old", false},
        ApplyCase{"PortHalfRoundsToEven", "8080.5", "2.5", false, "", "", {kRestart}, 8080, 2, "old", false},
        ApplyCase{"MaximumZero", "4000", "0", false, "", "", {kMaximumMessage}, 4000, 10, "old", false},
        ApplyCase{"MaximumEleven", "4000", "11", false, "", "", {kMaximumMessage}, 4000, 10, "old", false},
        ApplyCase{
            "MaximumBeyondSixteenBits", "4000", "99999", false, "", "", {kMaximumMessage}, 4000, 10, "old", false},
        ApplyCase{"PortCheckedFirst", "0", "0", false, "", "", {kPortMessage}, 4000, 10, "old", false},
        ApplyCase{"MismatchRequired", "4001", "3", true, "a", "b", {kMismatch}, 4001, 3, "old", false},
        ApplyCase{"MismatchNotRequired", "4001", "3", false, "a", "b", {kRestart}, 4001, 3, "old", false},
        ApplyCase{"NewPasswordRequired", "4000", "3", true, "new", "new", {kRestart}, 4000, 3, "new", true}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

// The edit mark survives Apply, so each later Apply repeats the restart message. A refusal shows
// only its own message and keeps the port already stored.
TEST_F(SettingsTest, RestartMessageOncePerApplyAfterAPortEdit) {
    Open();
    Click("Apply");
    EXPECT_TRUE(messages.shown.empty()) << "no port edit, no restart message";

    Type("Port", "4100");
    Click("Apply");
    Click("Apply");
    EXPECT_EQ(Texts(), (std::vector<std::string>{kRestart, kRestart}));

    // A refused apply stops before the restart message.
    Type("Conns", "0");
    Click("Apply");
    EXPECT_EQ(Texts(), (std::vector<std::string>{kRestart, kRestart, kMaximumMessage}));
    EXPECT_EQ(config.Port, 4100);
}

// Unticking moves the selection to low and disables high. Ticking again re-enables high but leaves
// low selected, and Apply stores exactly that.
TEST_F(SettingsTest, HighQualityUntickedThenTickedAgain) {
    Open();
    auto* allow = Find<QCheckBox>("HQAllow");
    auto* high = Find<QRadioButton>("HQByDef");
    auto* low = Find<QRadioButton>("LQByDef");
    ASSERT_TRUE(high->isChecked());

    Tick("HQAllow");
    EXPECT_TRUE(low->isChecked());
    EXPECT_FALSE(high->isEnabled());

    Tick("HQAllow");
    EXPECT_TRUE(allow->isChecked());
    EXPECT_TRUE(low->isChecked()) << "the selection stays";
    EXPECT_TRUE(high->isEnabled());

    Click("Apply");
    EXPECT_TRUE(config.HighQualityAllowed());
    EXPECT_TRUE(config.LowQualityByDefault());
}

// Starting from the defaults, each tick flips one choice. The result is stored as bits, with
// not-allowed bits for zoom, info and high quality.
TEST_F(SettingsTest, ToolbarAndViewerChoicesAreStoredInTheirStoredForm) {
    Open();
    Tick("ZoomAllow");
    Tick("InfoAllow");
    Tick("HQAllow");
    Tick("JavaViewer");
    Click("Apply");
    EXPECT_EQ(config.ZoomAllow, app::kZoomNotAllowedBit);
    EXPECT_EQ(config.InfoAllow, app::kInfoNotAllowedBit);
    EXPECT_EQ(config.HQAllow, app::kHighQualityNotAllowedBit);
    EXPECT_EQ(config.LQByDef, app::kLowQualityByDefaultBit);
    EXPECT_EQ(config.JavaViewer, app::kJavaViewerBit);
}

// OK runs the same checks as Apply and shows the refusal, yet closes. The valid maximum of 5 is
// not stored because the port check stopped the apply first.
TEST_F(SettingsTest, OkAfterARefusedApplyStillCloses) {
    Open();
    Type("Port", "0");
    Type("Conns", "5");
    Click("OkButton");
    EXPECT_EQ(Texts(), std::vector<std::string>{kPortMessage});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(config.Port, 4000);
    EXPECT_EQ(config.MaxConnections, 10);
}

// Cancel does not undo the earlier Apply. It only drops the edits made after it.
TEST_F(SettingsTest, CancelKeepsWhatWasAppliedBefore) {
    Open();
    Type("Conns", "3");
    Click("Apply");
    Type("Conns", "5");
    Type("HistoryText", "/not/applied");
    Click("CancelButton");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(config.MaxConnections, 3);
    EXPECT_EQ(config.HistoryDir, "/history/");
}

// With no stored password the boxes are empty, not the one character that unscrambling the empty text
// gives: requiring a password and pressing OK must not store a password nobody can type.
TEST_F(SettingsTest, NoStoredPasswordShowsEmptyBoxes) {
    config.Password.clear();
    Open();
    EXPECT_EQ(Find<QLineEdit>("Password")->text(), "");
    EXPECT_EQ(Find<QLineEdit>("ConfirmPassword")->text(), "");
    Tick("NeedPassC");
    Click("OkButton");
    EXPECT_TRUE(config.NeedPass);
    // The two empty boxes count as matching, so the requirement is stored and the password stays
    // empty.
    EXPECT_EQ(config.Password, "");
}

// The driver must exist before the click, because the browser runs modally inside the click, and
// only the driver's timer answers it.
TEST_F(SettingsTest, HistoryButtonPutsTheChosenFolderInTheBoxOnly) {
    testing_support::TempFolder chosen;
    Open();
    std::string title;
    ModalDriver driver({ChooseFolder(chosen.Root().string(), &title)});
    Click("HistoryButton");
    EXPECT_EQ(driver.StepsDone(), 1u);
    EXPECT_EQ(title, app::kHistoryBrowserTitle);
    // The box receives the folder without a trailing separator, and Apply stores it with one
    // (`Slashed`).
    EXPECT_EQ(Find<QLineEdit>("HistoryText")->text().toStdString(), chosen.Root().string());
    EXPECT_TRUE(Find<QLabel>("HistoryNote")->isHidden()) << "a readable folder needs no note";
    EXPECT_EQ(config.HistoryDir, "/history/") << "nothing is applied before Apply";

    Click("Apply");
    EXPECT_EQ(config.HistoryDir, chosen.Slashed());
}

// Each click opens its own browser, and the driver answers them in order: the history browser
// first, then the one opened by ConsoleSet.
TEST_F(SettingsTest, CancelledBrowserChangesNothing) {
    Open();
    ModalDriver driver({CancelBrowser, CancelBrowser});
    Click("HistoryButton");
    Click("ConsoleSet");
    EXPECT_EQ(driver.StepsDone(), 2u);
    EXPECT_EQ(Find<QLineEdit>("HistoryText")->text(), "/history/");
    EXPECT_EQ(config.HistoryDir, "/history/");
    EXPECT_EQ(config.FeedDir, "/feeds/");
}

// The fixture suite's "Front Door.prf" keeps its stills under /srv/vistrel, which this machine lacks.
TEST_F(SettingsTest, SuiteProfileSetsBothFoldersEvenWhenCancelled) {
    Open();
    std::string title;
    // Two dialogs come up in turn: the browser is pointed at the fixture suite, then the profile
    // dialog selects "Front Door.prf".
    ModalDriver driver({ChooseFolder(SUITE_DIR, &title), ChooseProfile("Front Door.prf")});
    Click("ConsoleSet");
    EXPECT_EQ(driver.StepsDone(), 2u);
    // No dialog was still open past the driver's limit.
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_EQ(title, app::kSuiteBrowserTitle);
    // Both folders are stored at once from the profile's working folder, without Apply.
    EXPECT_EQ(config.HistoryDir, "/srv/vistrel/Stills/");
    EXPECT_EQ(config.FeedDir, "/srv/vistrel/Stills/");
    EXPECT_EQ(Find<QLineEdit>("HistoryText")->text(), "/srv/vistrel/Stills/");

    // The folder is taken, and the operator is told it cannot be read.
    auto* note = Find<QLabel>("HistoryNote");
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text().toStdString(), app::UnreadableFolderNote("/srv/vistrel/Stills/"));
    // Typing in the box makes the note stale.
    QTest::keyClicks(Find<QLineEdit>("HistoryText"), "x");
    EXPECT_TRUE(note->isHidden());

    // Cancel keeps the folders, because they were stored when the profile was chosen.
    Click("CancelButton");
    EXPECT_EQ(config.HistoryDir, "/srv/vistrel/Stills/");
    EXPECT_EQ(config.FeedDir, "/srv/vistrel/Stills/");
}

// With no entry clicked, the profile dialog's OK gives the suite folder it was opened on, plus a
// separator. That folder is readable, so no note shows.
TEST_F(SettingsTest, SuiteWithoutAChosenProfileGivesTheSuiteFolder) {
    Open();
    ModalDriver driver({ChooseFolder(SUITE_DIR), ChooseProfile("")});
    Click("ConsoleSet");
    EXPECT_EQ(driver.StepsDone(), 2u);
    EXPECT_EQ(config.HistoryDir, std::string(SUITE_DIR) + "/");
    EXPECT_EQ(config.FeedDir, config.HistoryDir);
    EXPECT_TRUE(Find<QLabel>("HistoryNote")->isHidden());
}

}  // namespace
}  // namespace settings_testing
