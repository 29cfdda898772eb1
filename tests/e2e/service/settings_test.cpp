// Settings changed from the command line, as an operator of a machine without a display changes them: each
// case starts from a pb.cfg written by hand (or none), runs the real program on it and holds the file's bytes
// against the layout pb.cfg has always had. A refused change leaves the file as it was, to the byte.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/app/config/settings_rules.h"
#include "tests/e2e/service/replayhost_run.h"

namespace {

using namespace service_testing;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// After a run with a default feed set by hand: history and feed folders, the loaded bit alone.
constexpr const char* kStored = "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 4 \r\n\r\n";
// The same asking for "hunter2", stored as the letters F..U make it.
constexpr const char* kStoredWithPassword =
    "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 5 \r\nLNMKLTMJLKMHIH\r\n";

// Builds the whole standard error of a refusal by the settings rules: the program's prefix, the
// message from settings_rules.h, and one newline. Every status-1 row whose message comes from
// app:: uses it, so a change to a message there changes the expectation with it.
std::string Refused(std::string_view message) {
    return "replayhost: " + std::string(message) + "\n";
}
// Builds the whole standard error for a command line the program cannot use (status 2). It differs
// from Refused only by the pointer to --help before the newline.
std::string Unusable(std::string_view reason) {
    return "replayhost: " + std::string(reason) + " (see replayhost --help)\n";
}

// Gives nullopt for a missing file, so a row whose `before` or `after` is absent is told apart
// from an empty pb.cfg. The file is read in binary mode, so each "\r\n" comes back as the two
// bytes the expectations hold.
std::optional<std::string> ReadIfThere(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces every occurrence of `mark`, searching again just past the inserted text (at +
// by.size()). A replacement that contains the mark is therefore not replaced a second time. For
// example, "{H}/a{H}" with "{H}" replaced by "/t" gives "/t/a/t".
std::string Replaced(std::string text, std::string_view mark, const std::string& by) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

// Gives each test a configuration home and a state folder of its own. The program folder is
// state/app, and only Store creates it. A case without a pb.cfg therefore runs on a program folder
// that does not exist yet.
class SettingsCommand : public testing::Test {
protected:
    // Creates the history folder up front so that "{H}" always names a folder that exists. The
    // missing-folder case reaches a folder that does not exist by appending /missing to it.
    SettingsCommand() { fs::create_directory(history_); }

    // Prepends "--app-dir <state>/app" to every run, so the program never touches a real program
    // folder. `arguments` is taken by value so it can be edited here. The environment points
    // $XDG_CONFIG_HOME at this test's configuration home.
    Ended Run(std::vector<std::string> arguments, const std::optional<std::string>& input = std::nullopt) {
        arguments.insert(arguments.begin(), {"--app-dir", AppDir().string()});
        return RunToEnd(REPLAYHOST_BINARY, arguments, ServiceEnvironment(configHome_), input);
    }
    void Store(const std::string& bytes) {
        // Creates the program folder first, because a row with a `before` may be the first thing
        // in the test to need it. The file is written in binary mode so the CRLF layout reaches
        // the disk unchanged.
        fs::create_directories(AppDir());
        std::ofstream(ConfigPath(), std::ios::binary) << bytes;
    }
    // "{H}" stands for a history folder that exists, "{A}" for the program folder, both without a trailing "/".
    std::string Filled(const std::string& text) const {
        // Fills both marks wherever they appear. It is applied to pb.cfg contents, to arguments
        // and to the expected standard error alike.
        return Replaced(Replaced(text, "{H}", History()), "{A}", AppDir().string());
    }
    // Built from state_, so each test has its own folder. ShowSettingsWithoutAFile relies on this
    // folder still being absent when nothing has been stored.
    fs::path AppDir() const { return state_.Path("app"); }
    fs::path ConfigPath() const { return AppDir() / "pb.cfg"; }
    std::string History() const { return history_.string(); }

    // Declared before history_ on purpose: members are initialised in declaration order, so state_
    // must exist before history_ calls state_.Path. Moving history_ above state_ would read from
    // an unconstructed folder.
    TempFolder configHome_;
    TempFolder state_;
    fs::path history_ = state_.Path("stills");
};

struct SetCase {
    const char* name;
    std::optional<std::string> before;  // pb.cfg before; none when absent
    std::vector<std::string> arguments;
    std::optional<std::string> input;  // standard input
    // The exit status the row expects. The good cases expect 0 and the file written. The
    // refused-by-the-rules cases expect 1. The unusable-command-line cases expect 2.
    int status;
    std::optional<std::string> after;  // pb.cfg after a change; a refusal must leave `before`
    std::string errors = "";           // the whole of standard error
};

// Makes gtest print only the row's name when a case fails, instead of dumping the struct's bytes.
void PrintTo(const SetCase& row, std::ostream* out) {
    *out << row.name;
}

class SetTable : public SettingsCommand, public testing::WithParamInterface<SetCase> {};

TEST_P(SetTable, WritesPbCfgOrLeavesItAsItWas) {
    const SetCase& row = GetParam();
    // Fills marks only in text that is present. An absent pb.cfg stays absent, so the final
    // comparison still expects no file at all.
    const auto fill = [&](const std::optional<std::string>& text) {
        return text ? std::optional(Filled(*text)) : std::nullopt;
    };
    // A row without `before` stores nothing, so the program starts with no pb.cfg and no program
    // folder.
    if (row.before) Store(*fill(row.before));
    std::vector<std::string> arguments;
    // The arguments are filled too, so "history={H}" names the real temporary folder.
    for (const std::string& argument : row.arguments) arguments.push_back(Filled(argument));

    const Ended ended = Run(arguments, row.input);
    // This is an ASSERT, so a process that was killed at kWaitMs ends the test before its exit
    // code or output is compared.
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, row.status);
    // No --set case prints anything to standard output; notes and refusals go to standard error
    // only.
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(ended.err, Filled(row.errors));
    // On success the file must equal `after`. Otherwise it must equal `before` byte for byte,
    // which includes still being absent if it was absent.
    EXPECT_EQ(ReadIfThere(ConfigPath()), fill(row.status == 0 ? row.after : row.before));
    // After any run, written or refused, no pb.cfg.tmp is left in the program folder.
    EXPECT_FALSE(fs::exists(AppDir() / "pb.cfg.tmp"));
}

// Each row's name becomes its test name, so names must be unique within a suite and valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Good, SetTable,
    testing::Values(
        // Without a pb.cfg the defaults are changed; the empty history folder gets its separator, as Apply
        // gives it.
        SetCase{"PortOnAFreshFolder",
                std::nullopt,
                {"--set", "port=4100"},
                std::nullopt,
                0,
                "/\r\n 0 \r\n 4100 \r\n 10 \r\n\r\n 4 \r\n\r\n"},
        SetCase{"EveryNameAtOnce",
                kStored,
                {"--set", "port=8080", "--set", "max-viewers=3", "--set", "history={H}", "--set=feed-folder={H}",
                 "--set", "viewer=java", "--set", "quality=low", "--set", "allow-high-quality=yes", "--set",
                 "allow-info=no", "--set", "allow-zoom=no"},
                std::nullopt,
                0,
                "{H}/\r\n 2 \r\n 8080 \r\n 3 \r\n{H}/\r\n 220 \r\n\r\n"},
        SetCase{"BackToTheDefaults",
                "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 220 \r\n\r\n",
                {"--set", "viewer=javascript", "--set", "quality=high", "--set", "allow-info=yes", "--set",
                 "allow-zoom=yes"},
                std::nullopt,
                0,
                kStored},
        // The dialog reads its boxes' leading number and rounds halves to even.
        SetCase{"NumbersReadAsTheDialogReadsThem",
                kStored,
                {"--set", "port=8080x", "--set", "max-viewers=2.5"},
                std::nullopt,
                0,
                "/srv/stills/\r\n 2 \r\n 8080 \r\n 2 \r\n/srv/feeds/\r\n 4 \r\n\r\n"},
        // Clearing "Allow High Quality Images" selects low quality by default.
        SetCase{"NoHighQualityMeansLowByDefault",
                kStored,
                {"--set", "allow-high-quality=no"},
                std::nullopt,
                0,
                "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 100 \r\n\r\n"},
        // A file with high quality not allowed shows low by default, and allowing it again keeps that.
        SetCase{"HighQualityAllowedAgainStaysLow",
                "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 36 \r\n\r\n",
                {"--set", "allow-high-quality=yes"},
                std::nullopt,
                0,
                "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 68 \r\n\r\n"},
        SetCase{"Password", kStored, {"--set", "password=hunter2"}, std::nullopt, 0, kStoredWithPassword},
        SetCase{"PasswordFromStandardInput", kStored, {"--password-stdin"}, "hunter2\n", 0, kStoredWithPassword},
        SetCase{"PasswordFromAFileWithCrLf", kStored, {"--password-stdin"}, "hunter2\r\n", 0, kStoredWithPassword},
        SetCase{"PasswordWithoutLineEndWithOtherSettings",
                std::nullopt,
                {"--password-stdin", "--set", "port=4100"},
                "hunter2",
                0,
                "/\r\n 0 \r\n 4100 \r\n 10 \r\n\r\n 5 \r\nLNMKLTMJLKMHIH\r\n"},
        // Not asking for the password keeps it stored, as the dialog does.
        SetCase{"PasswordNoLongerRequired",
                kStoredWithPassword,
                {"--set", "require-password=no"},
                std::nullopt,
                0,
                "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 4 \r\nLNMKLTMJLKMHIH\r\n"},
        SetCase{"StoredPasswordRequiredAgain",
                "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 4 \r\nLNMKLTMJLKMHIH\r\n",
                {"--set", "require-password=yes"},
                std::nullopt,
                0,
                kStoredWithPassword},
        // A stored form written by hand that no typed password gives is not rewritten by another change.
        SetCase{"OddStoredPasswordKept",
                "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 5 \r\nLNMKL\r\n",
                {"--set", "port=4100"},
                std::nullopt,
                0,
                "/srv/stills/\r\n 2 \r\n 4100 \r\n 10 \r\n/srv/feeds/\r\n 5 \r\nLNMKL\r\n"},
        // Taken, as the dialog takes it, with the dialog's note.
        SetCase{"HistoryNotThereYet",
                kStored,
                {"--set", "history={H}/missing"},
                std::nullopt,
                0,
                "{H}/missing/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 4 \r\n\r\n",
                "replayhost: The folder {H}/missing/ does not exist or cannot be read: viewers will find no stills "
                "until it can.\n"}),
    [](const testing::TestParamInfo<SetCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    RefusedByTheRules, SetTable,
    testing::Values(
        SetCase{"PortZero", kStored, {"--set", "port=0"}, std::nullopt, 1, {}, Refused(app::kInvalidPortMessage)},
        SetCase{"PortTooHigh", kStored, {"--set", "port=65536"}, {}, 1, {}, Refused(app::kInvalidPortMessage)},
        SetCase{"PortNotANumber", kStored, {"--set", "port=http"}, {}, 1, {}, Refused(app::kInvalidPortMessage)},
        SetCase{"PortEmpty", std::nullopt, {"--set", "port="}, {}, 1, {}, Refused(app::kInvalidPortMessage)},
        SetCase{"ViewersZero", kStored, {"--set", "max-viewers=0"}, {}, 1, {}, Refused(app::kInvalidMaximumMessage)},
        SetCase{"ViewersEleven", kStored, {"--set", "max-viewers=11"}, {}, 1, {}, Refused(app::kInvalidMaximumMessage)},
        SetCase{
            "ViewersHuge", kStored, {"--set", "max-viewers=99999"}, {}, 1, {}, Refused(app::kInvalidMaximumMessage)},
        // The port is checked first; nothing of a refused set is taken, not even the good values.
        SetCase{"PortBeforeViewers",
                kStored,
                {"--set", "max-viewers=11", "--set", "port=0"},
                {},
                1,
                {},
                Refused(app::kInvalidPortMessage)},
        SetCase{"GoodValuesWithABadOne",
                std::nullopt,
                {"--set", "history={H}", "--set", "password=hunter2", "--set", "port=70000"},
                {},
                1,
                {},
                Refused(app::kInvalidPortMessage)},
        SetCase{"HighQualityByDefaultNotAllowed",
                kStored,
                {"--set", "allow-high-quality=no", "--set", "quality=high"},
                {},
                1,
                {},
                "replayhost: High quality by default needs high quality images allowed (allow-high-quality=yes)\n"},
        SetCase{"HighQualityByDefaultWhileStoredNotAllowed",
                "/srv/stills/\r\n 2 \r\n 4000 \r\n 10 \r\n/srv/feeds/\r\n 100 \r\n\r\n",
                {"--set", "quality=high"},
                {},
                1,
                {},
                "replayhost: High quality by default needs high quality images allowed (allow-high-quality=yes)\n"},
        // Requiring an empty password would let in anyone who sends an empty one.
        SetCase{"PasswordRequiredButNoneStored",
                kStored,
                {"--set", "require-password=yes"},
                {},
                1,
                {},
                "replayhost: A password is required but none is stored: give one with password=... or "
                "--password-stdin\n"},
        // A file that gives no settings is the operator's to mend: it may hold a password.
        SetCase{"DamagedFileLeftAlone",
                "/srv/stills/\r\n two \r\n",
                {"--set", "port=4100"},
                {},
                1,
                {},
                "replayhost: {A}/pb.cfg cannot be read as settings; it is left as it is\n"}),
    [](const testing::TestParamInfo<SetCase>& info) { return info.param.name; });

// Each of these rows exits with 2: the arguments or standard input are rejected. Their pb.cfg must
// also be left exactly as it was.
INSTANTIATE_TEST_SUITE_P(
    Unusable, SetTable,
    testing::Values(
        SetCase{"UnknownName", kStored, {"--set", "bogus=1"}, {}, 2, {}, Unusable("unknown setting 'bogus'")},
        SetCase{"NameInAnotherCase", kStored, {"--set", "Port=4100"}, {}, 2, {}, Unusable("unknown setting 'Port'")},
        SetCase{"NoEquals", kStored, {"--set", "port"}, {}, 2, {}, Unusable("'--set' needs NAME=VALUE, not 'port'")},
        SetCase{"NoAssignment", kStored, {"--set"}, {}, 2, {}, Unusable("option '--set' needs NAME=VALUE")},
        SetCase{"ChoiceMisspelt",
                kStored,
                {"--set", "viewer=Java"},
                {},
                2,
                {},
                Unusable("'viewer' needs javascript or java")},
        SetCase{
            "QualityMedium", kStored, {"--set", "quality=medium"}, {}, 2, {}, Unusable("'quality' needs high or low")},
        SetCase{
            "YesNoAsTrue", kStored, {"--set", "allow-zoom=true"}, {}, 2, {}, Unusable("'allow-zoom' needs yes or no")},
        SetCase{"EmptyPassword",
                kStoredWithPassword,
                {"--set", "password="},
                {},
                2,
                {},
                Unusable("'password' needs a password (require-password=no asks none)")},
        // pb.cfg keeps one value a line: a line break would shift every value after it.
        SetCase{"LineBreakInAFolder",
                kStored,
                {"--set", "history=/srv/a\r\n 1"},
                {},
                2,
                {},
                Unusable("'history' needs a value without line breaks")},
        SetCase{"GivenTwice",
                kStored,
                {"--set", "port=1", "--set", "port=2"},
                {},
                2,
                {},
                Unusable("'port' is given twice")},
        SetCase{"TwoPasswords",
                kStored,
                {"--password-stdin", "--set", "password=a"},
                "b\n",
                2,
                {},
                Unusable("a password is given with --password-stdin")},
        SetCase{"PasswordNotRequired",
                kStored,
                {"--set", "password=a", "--set", "require-password=no"},
                {},
                2,
                {},
                Unusable("a password is given with require-password=no")},
        SetCase{"NoPasswordOnStandardInput",
                kStored,
                {"--password-stdin", "--set", "port=4100"},
                "\n",
                2,
                {},
                "replayhost: standard input holds no password\n"},
        SetCase{"StandardInputClosed",
                kStored,
                {"--password-stdin"},
                "",
                2,
                {},
                "replayhost: standard input holds no password\n"}),
    [](const testing::TestParamInfo<SetCase>& info) { return info.param.name; });

TEST_F(SettingsCommand, ShowSettingsPrintsEveryValueButThePassword) {
    // Uses a history folder that exists and a stored password, so the listing covers every line of
    // the file.
    Store(Filled("{H}/\r\n 2 \r\n 4100 \r\n 4 \r\n/srv/feeds/\r\n 245 \r\nLNMKLTMJLKMHIH\r\n"));
    // Snapshot taken so the test can check that --show-settings rewrites nothing.
    const std::string before = *ReadIfThere(ConfigPath());

    const Ended ended = Run({"--show-settings"});
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(ended.err, "");
    // Each name is padded to a 20-character column. For example, "port" gets 16 spaces and
    // "allow-high-quality" (18 letters) gets 2.
    EXPECT_EQ(ended.out, "pb.cfg              " + ConfigPath().string() +
                             "\n"
                             "port                4100\n"
                             "max-viewers         4\n"
                             "history             " +
                             History() +
                             "/\n"
                             "feed-folder         /srv/feeds/\n"
                             "password            set (not shown)\n"
                             "require-password    yes\n"
                             "viewer              java\n"
                             "quality             low\n"
                             "allow-high-quality  no\n"
                             "allow-info          no\n"
                             "allow-zoom          yes\n");
    // Neither the typed password nor the leading letters of its stored form may appear anywhere in
    // the listing.
    EXPECT_EQ(ended.out.find("hunter2"), std::string::npos);
    EXPECT_EQ(ended.out.find("LNMK"), std::string::npos);
    EXPECT_EQ(ReadIfThere(ConfigPath()), before);
}

// With no pb.cfg, the listing shows the defaults and marks the file as not written yet.
TEST_F(SettingsCommand, ShowSettingsWithoutAFileShowsTheDefaultsAndWritesNothing) {
    const Ended ended = Run({"--show-settings"});
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(ended.out, "pb.cfg              " + ConfigPath().string() +
                             " (not written yet: the defaults)\n"
                             "port                4000\n"
                             "max-viewers         10\n"
                             "history             \n"
                             "feed-folder         \n"
                             "password            not set\n"
                             "require-password    no\n"
                             "viewer              javascript\n"
                             "quality             high\n"
                             "allow-high-quality  yes\n"
                             "allow-info          yes\n"
                             "allow-zoom          yes\n");
    // Showing the settings must not even create the program folder.
    EXPECT_FALSE(fs::exists(AppDir()));
}

TEST_F(SettingsCommand, ShowSettingsAfterAChangeShowsTheNewValues) {
    // Sets the password and the port and shows the settings in one run. The listing must reflect
    // the values just written.
    const Ended ended = Run({"--password-stdin", "--set", "port=4100", "--show-settings"}, "hunter2\n");
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_NE(ended.out.find("\nport                4100\n"), std::string::npos) << ended.out;
    EXPECT_NE(ended.out.find("\npassword            set (not shown)\n"), std::string::npos) << ended.out;
    // The file now exists, so the "not written yet" note must be gone.
    EXPECT_EQ(ended.out.find("(not written yet"), std::string::npos) << ended.out;
    EXPECT_EQ(ended.out.find("hunter2"), std::string::npos);
}

// A running server writes its settings when it ends: a change written meanwhile would be undone, the new
// password among them.
TEST_F(SettingsCommand, RefusedWhileAServerRunsOnTheFolder) {
    const std::uint16_t port = FreePort();
    // Writes a pb.cfg with no password, naming the free port, so the server started next listens
    // there.
    const std::string stored = SettingsFile(History() + "/", port, History() + "/", 4);
    Store(stored);
    RunningReplayhost host(REPLAYHOST_BINARY, {"--app-dir", AppDir().string(), "--headless"},
                           ServiceEnvironment(configHome_));
    // Waiting until the port accepts connections ensures the server is up on this folder before
    // the change is tried.
    ASSERT_TRUE(host.WaitUntilListening(port));

    // While the server runs, even a valid change is refused with status 1.
    const Ended refused = Run({"--set", "password=hunter2"});
    ASSERT_TRUE(refused.finished);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "replayhost: a replayhost is running on " + AppDir().string() +
                               "/: stop it first (it writes its settings to pb.cfg when it ends, over any change "
                               "made now)\n");
    // Reading the settings is still allowed while the server runs, and shows the file's port.
    const Ended shown = Run({"--show-settings"});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.out.find("\nport                " + std::to_string(port) + "\n"), std::string::npos);

    // After SIGTERM the file must equal what was stored: the refused password was never written.
    EXPECT_EQ(host.Stop().exitCode, 0);
    EXPECT_EQ(ReadIfThere(ConfigPath()), stored);
    // With the server gone, the same command is taken and the file gains the stored password and
    // its flag.
    const Ended taken = Run({"--set", "password=hunter2"});
    EXPECT_EQ(taken.exitCode, 0) << taken.err;
    EXPECT_EQ(ReadIfThere(ConfigPath()), SettingsFile(History() + "/", port, History() + "/", 5, "LNMKLTMJLKMHIH"));
}

// An administrator changing a service's settings: the file stays the service user's, with its rights.
TEST_F(SettingsCommand, ReplacedFileKeepsItsOwnerAndRights) {
    // Only root can hand a file to another user with chown, so the test is skipped for anyone
    // else.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a file to another user";
    constexpr uid_t kServiceUser = 65534;
    constexpr gid_t kServiceGroup = 65534;
    Store(kStored);
    // Gives the file to the other user with mode 0640, so the test can tell whether a rewrite
    // keeps or replaces them.
    ASSERT_EQ(::chown(ConfigPath().c_str(), kServiceUser, kServiceGroup), 0);
    ASSERT_EQ(::chmod(ConfigPath().c_str(), 0640), 0);

    const Ended ended = Run({"--set", "port=4100"});
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    struct stat status {};
    ASSERT_EQ(::stat(ConfigPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kServiceUser);
    EXPECT_EQ(status.st_gid, kServiceGroup);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits before
    // comparing with 0640.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadIfThere(ConfigPath()), "/srv/stills/\r\n 2 \r\n 4100 \r\n 10 \r\n/srv/feeds/\r\n 4 \r\n\r\n");
}

// A folder the user cannot search is not a folder without pb.cfg, nor one a server holds.
TEST_F(SettingsCommand, FolderShutToTheUserIsNeitherEmptyNorBusy) {
    // Both running as another user through setpriv and closing the folder with a root-owned mode
    // need root.
    if (::geteuid() != 0 || !fs::exists(SETPRIV)) GTEST_SKIP() << "needs root and setpriv to run as another user";
    Store(kStored);
    // Sets the root-owned folder to 0700, so the other user can neither search nor read it.
    fs::permissions(AppDir(), fs::perms::owner_all, fs::perm_options::replace);
    // Runs replayhost through setpriv with the real and effective user and group switched and
    // supplementary groups dropped. The program folder is passed as usual.
    const auto runAsNobody = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> line{"--reuid=65534",   "--regid=65534", "--clear-groups",
                                      REPLAYHOST_BINARY, "--app-dir",     AppDir().string()};
        line.insert(line.end(), arguments.begin(), arguments.end());
        return RunToEnd(SETPRIV, line, ServiceEnvironment(configHome_));
    };

    // A folder the program cannot search must give exit 1 and a read error. It must not be
    // mistaken for a folder with no pb.cfg, which would print the defaults.
    const Ended shown = runAsNobody({"--show-settings"});
    ASSERT_TRUE(shown.finished);
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_EQ(shown.out, "");
    EXPECT_EQ(shown.err, "replayhost: cannot read " + ConfigPath().string() + ": Permission denied\n");

    // A change gets the same read error; it is not refused as a folder held by a running server.
    const Ended set = runAsNobody({"--set", "port=4100"});
    ASSERT_TRUE(set.finished);
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_EQ(set.err, "replayhost: cannot read " + ConfigPath().string() + ": Permission denied\n");
    // The file is still the stored one after both runs.
    EXPECT_EQ(ReadIfThere(ConfigPath()), kStored);
}

TEST_F(SettingsCommand, NewFileIsForItsOwnerAlone) {
    // On a fresh folder, a password alone from standard input is enough to create pb.cfg.
    const Ended ended = Run({"--password-stdin"}, "hunter2\n");
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    // The new file's permissions must be exactly owner read and write, with nothing for group or
    // others.
    EXPECT_EQ(fs::status(ConfigPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
