#include <gtest/gtest.h>

#include "platform/settings/settings_file.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_literals;
using platform::settings::ReadSettingsFile;
using platform::settings::ReplaceSettingsFile;

TEST(SettingsFile, WritesAndReadsBytesUnchanged) {
    testing_support::TempFolder folder;
    const std::string path = folder.Slashed() + "pb.cfg";
    const std::string bytes = "line\r\n\0\xFF end"s;
    ASSERT_TRUE(ReplaceSettingsFile(path, bytes).ok);
    EXPECT_EQ(ReadSettingsFile(path), bytes);
}

TEST(SettingsFile, ReplacesALongerFileWithAShorterOne) {
    testing_support::TempFolder folder;
    folder.Write("pb.cfg", std::string(10'000, 'x'));
    ASSERT_TRUE(ReplaceSettingsFile(folder.Slashed() + "pb.cfg", "short").ok);
    EXPECT_EQ(folder.Read("pb.cfg"), "short");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("pb.cfg.tmp")));
}

TEST(SettingsFile, FailedWriteKeepsTheOldFileAndSaysWhy) {
    testing_support::TempFolder folder;
    folder.Write("pb.cfg", "old");
    std::filesystem::create_directory(folder.Path("pb.cfg.tmp"));  // the temporary file cannot be created

    const auto outcome = ReplaceSettingsFile(folder.Slashed() + "pb.cfg", "new");

    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("pb.cfg.tmp"), std::string::npos) << outcome.error;
    EXPECT_EQ(folder.Read("pb.cfg"), "old");
}

TEST(SettingsFile, MissingFolderFails) {
    testing_support::TempFolder folder;
    const auto outcome = ReplaceSettingsFile(folder.Slashed() + "absent/pb.cfg", "x");
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_FALSE(ReadSettingsFile(folder.Slashed() + "absent/pb.cfg"));
}

}  // namespace
