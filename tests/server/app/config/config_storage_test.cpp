/*
 * Exercises loading and saving pb.cfg in the application folder, with messages recorded instead of
 * shown. LoadConfiguration reads a readable file without any message. A missing file gets one
 * information message and is replaced by the defaults, and an unreadable one is first kept as
 * pb.cfg.damaged. When a callback is given, it runs after that message and before the defaults are
 * written. SaveConfiguration replaces the file whole without leaving pb.cfg.tmp behind, and
 * RefreshFeedList normalises the two folders, saves them and lists the feeds.
 */
#include <gtest/gtest.h>

#include "server/app/config/config_file.h"
#include "server/app/config/config_storage.h"
#include "server/app/state/startup.h"
#include "tests/server/app/recorded_messages.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_literals;
using app::kCannotCreateMessage;
using app::kNoSettingsMessage;
using testing_support::RecordedMessages;
using testing_support::TempFolder;

// The defaults in file form, byte for byte as FormatConfigFile writes a default Configuration.
const std::string kDefaultsText = "\r\n 0 \r\n 4000 \r\n 10 \r\n\r\n 4 \r\n\r\n";

TEST(LoadConfiguration, ReadsAnExistingFileWithoutMessages) {
    TempFolder folder;
    // The flag word 129 is 128 (java viewer) plus 1 (password needed), which the checks below read
    // back.
    folder.Write("pb.cfg", "/h/\r\n 1 \r\n 4100 \r\n 5 \r\n/f/\r\n 129 \r\nLGLHLI\r\n");
    RecordedMessages messages;
    const auto config = app::LoadConfiguration(folder.Slashed(), messages);
    ASSERT_TRUE(config);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(config->Port, 4100);
    EXPECT_TRUE(config->NeedPass);
    EXPECT_TRUE(config->JavaViewerSet());
}

// Without a display there is no settings dialog to promise.
bool PromisesADialog(const std::string& text) {
    return text.find("dialog") != std::string::npos;
}

// The first start: no file at all is replaced by the defaults after one information message.
TEST(Recovery, WritesDefaultsAfterOneMessageWhenThereIsNoFile) {
    TempFolder folder;
    RecordedMessages messages;

    // No callback is passed, so no dialog opens, and the message must not speak of one.
    const auto config = app::LoadConfiguration(folder.Slashed(), messages);

    ASSERT_TRUE(config);
    EXPECT_EQ(config->Port, 4000);
    EXPECT_EQ(config->MaxConnections, 10);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, app::MessageKind::Information);
    EXPECT_EQ(messages.shown[0].text, kNoSettingsMessage);
    EXPECT_FALSE(PromisesADialog(messages.shown[0].text)) << messages.shown[0].text;
    EXPECT_EQ(folder.Read("pb.cfg"), kDefaultsText);
    // No file existed, so nothing is kept as a damaged copy.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("pb.cfg.damaged")));
}

// With a display the message says the settings dialog opens, and it opens after the message, on the
// defaults, before they are written.
TEST(Recovery, OpensTheSettingsDialogAfterTheMessageWhenThereIsADisplay) {
    TempFolder folder;
    RecordedMessages messages;
    std::vector<std::string> seenAtOpening;  // the messages shown, and whether pb.cfg existed, at each opening
    // The callback records how many messages had been shown and whether pb.cfg existed at each
    // call. The single entry "1" means one call, after the one message and before the defaults
    // were written.
    const auto config = app::LoadConfiguration(folder.Slashed(), messages, [&] {
        seenAtOpening.push_back(std::to_string(messages.shown.size()) +
                                (std::filesystem::exists(folder.Path("pb.cfg")) ? "+file" : ""));
    });
    ASSERT_TRUE(config);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "There is no settings file stored for this playback server. The settings dialog will now open to "
              "allow you to set some defaults.");
    EXPECT_EQ(seenAtOpening, std::vector<std::string>{"1"});
    EXPECT_EQ(folder.Read("pb.cfg"), kDefaultsText);
}

struct DamagedRow {
    const char* name;
    std::string content;
};

class DamagedFile : public testing::TestWithParam<DamagedRow> {};

// A file that is there but cannot be read as settings is kept, byte for byte, beside the defaults that
// replace it, and the one message says where.
TEST_P(DamagedFile, IsKeptBesideTheDefaults) {
    TempFolder folder;
    folder.Write("pb.cfg", GetParam().content);
    // A pb.cfg.damaged left from an earlier start is overwritten by the new copy, as the check on
    // its contents below shows.
    folder.Write("pb.cfg.damaged", "kept from an earlier start");
    RecordedMessages messages;

    const auto config = app::LoadConfiguration(folder.Slashed(), messages);

    ASSERT_TRUE(config);
    EXPECT_EQ(config->Port, 4000);
    EXPECT_EQ(folder.Read("pb.cfg"), kDefaultsText);
    EXPECT_EQ(folder.Read("pb.cfg.damaged"), GetParam().content);
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].kind, app::MessageKind::Information);
    // The message names the full path of the kept copy.
    EXPECT_NE(text.find(folder.Slashed() + "pb.cfg.damaged"), std::string::npos) << text;
    // The text differs from the missing-file message, so damage and absence are reported
    // differently.
    EXPECT_NE(text, kNoSettingsMessage);
    EXPECT_FALSE(PromisesADialog(text)) << text;
}

// An empty file counts as damaged, not as missing: it is kept beside the defaults and gets the
// damage message.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    testing::Values(DamagedRow{"ThirdLineNotANumber", "/h/\r\n 0 \r\n four \r\n 10 \r\n/f/\r\n 4 \r\nLG\r\n"},
                    DamagedRow{"TooFewLines", "/h/\r\n 0 \r\n"},
                    DamagedRow{"CutOffInThePasswordLine", "/h/\r\n 0 \r\n 4100 \r\n 10 \r\n/f/\r\n 132 \r\n"},
                    DamagedRow{"GarbageBytes", "\x00\xFF\x13\r\x7F garbage \x00\x01"s}, DamagedRow{"Empty", ""}),
    [](const testing::TestParamInfo<DamagedRow>& info) { return info.param.name; });

// When the copy cannot be made, loading fails with one critical message naming pb.cfg, and the
// damaged file is not replaced by the defaults.
TEST(DamagedFile, IsLeftAloneAndEndsTheStartWhenItCannotBeKept) {
    TempFolder folder;
    const std::string damaged = "/h/\r\n 0 \r\n";
    folder.Write("pb.cfg", damaged);
    std::filesystem::create_directories(folder.Path("pb.cfg.damaged/inside"));  // no file can take its name
    RecordedMessages messages;

    EXPECT_FALSE(app::LoadConfiguration(folder.Slashed(), messages));

    EXPECT_EQ(folder.Read("pb.cfg"), damaged);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, app::MessageKind::Critical);
    EXPECT_NE(messages.shown[0].text.find(folder.Slashed() + "pb.cfg"), std::string::npos);
}

// A folder that does not exist makes every write fail. The five attempts each give the
// missing-file message and a failure report, and one critical message under the fatal title ends
// the start: 5 + 5 + 1 = 11 messages.
TEST(Recovery, GivesUpAfterFiveAttemptsWhenNothingCanBeWritten) {
    TempFolder folder;
    const std::string missingFolder = folder.Slashed() + "absent/";
    RecordedMessages messages;

    EXPECT_FALSE(app::LoadConfiguration(missingFolder, messages));

    EXPECT_EQ(messages.CountText(kNoSettingsMessage), 5);
    EXPECT_EQ(messages.CountText(kCannotCreateMessage), 1);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, app::MessageKind::Critical);
    EXPECT_EQ(messages.shown.back().title, app::kFatalTitle);
    EXPECT_EQ(messages.shown.back().text, kCannotCreateMessage);
    // Each failed write was reported as well.
    EXPECT_EQ(messages.shown.size(), 11u);
}

TEST(SaveConfiguration, ReplacesTheFileWhole) {
    TempFolder folder;
    // The 4096 bytes of "x" are longer than the new text, so any tail left over from the old file
    // would show up in the comparison.
    folder.Write("pb.cfg", std::string(4096, 'x'));
    RecordedMessages messages;
    app::Configuration config;
    config.Port = 8080;

    EXPECT_TRUE(app::SaveConfiguration(folder.Slashed(), config, messages));

    EXPECT_EQ(folder.Read("pb.cfg"), app::FormatConfigFile(config));
    // A successful save leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("pb.cfg.tmp")));
    EXPECT_TRUE(messages.shown.empty());
}

// A folder named pb.cfg cannot be replaced. The save returns false with one critical message
// naming the file, leaves the folder in place and leaves no pb.cfg.tmp.
TEST(SaveConfiguration, ReportsAFailedWriteAndKeepsWhatWasThere) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("pb.cfg"));  // cannot be replaced by a file
    RecordedMessages messages;

    EXPECT_FALSE(app::SaveConfiguration(folder.Slashed(), app::Configuration{}, messages));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, app::MessageKind::Critical);
    EXPECT_NE(messages.shown[0].text.find("pb.cfg"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("pb.cfg")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("pb.cfg.tmp")));
}

// RefreshFeedList adds a trailing separator to each stored folder and saves the configuration into
// pb.cfg under AppPath. It then lists the feed folder's profiles: names ending in ".all" count
// whatever their letter case, while notes.txt does not.
TEST(RefreshFeedList, AddsTrailingSeparatorsWritesThemBackAndListsFeeds) {
    TempFolder app;
    TempFolder feeds;
    feeds.Write("Front.Door.all", "");
    feeds.Write("Yard.ALL", "");
    feeds.Write("notes.txt", "");
    app::ServerState state;
    state.AppPath = app.Slashed();
    state.Config.HistoryDir = "/data/history";
    state.Config.FeedDir = feeds.Path("").string();
    state.Config.FeedDir.pop_back();  // stored without its trailing separator
    RecordedMessages messages;

    app::RefreshFeedList(state, messages);

    EXPECT_EQ(state.Config.HistoryDir, "/data/history/");
    EXPECT_EQ(state.Config.FeedDir, feeds.Slashed());
    const auto written = app::ParseConfigFile(app.Read("pb.cfg"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->HistoryDir, "/data/history/");
    EXPECT_EQ(written->FeedDir, feeds.Slashed());
    ASSERT_EQ(state.Feeds.FeedCount, 2);
    std::vector<std::string> names(state.Feeds.FeedNames.begin(), state.Feeds.FeedNames.begin() + 2);
    // The names are sorted before comparing because the listing follows the file system's order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Front.Door", "Yard"}));
}

}  // namespace
