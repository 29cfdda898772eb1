/*
 * Tests the settings file helpers ReplaceSettingsFile and ReadSettingsFile. Replacing writes the
 * bytes exactly as given and goes through a sibling file named with ".tmp" added, which does not
 * remain after success. When the write fails, the old file is kept and the error names the
 * temporary path. The saved file keeps the mode of the file it replaces, or gets 0600 when there
 * was none. ReadSettingsFile converts to false for a missing file or a folder.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>

#include "platform/settings/settings_file.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_literals;
using platform::settings::ReadSettingsFile;
using platform::settings::ReplaceSettingsFile;

TEST(SettingsFile, WritesAndReadsBytesUnchanged) {
    testing_support::TempFolder folder;
    const std::string path = folder.Slashed() + "pb.cfg";
    // The s suffix keeps everything after the embedded NUL in the string, so the round trip also
    // covers the NUL, CR LF and the 0xFF byte; a plain literal would stop at "line\r\n".
    const std::string bytes = "line\r\n\0\xFF end"s;
    ASSERT_TRUE(ReplaceSettingsFile(path, bytes).ok);
    EXPECT_EQ(ReadSettingsFile(path), bytes);
}

TEST(SettingsFile, ReplacesALongerFileWithAShorterOne) {
    testing_support::TempFolder folder;
    // Writing 5 bytes over these 10,000 shows that the old content is truncated, not overwritten
    // in place with trailing x's left behind.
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
    // The streamed error is printed only when the check fails.
    EXPECT_NE(outcome.error.find("pb.cfg.tmp"), std::string::npos) << outcome.error;
    EXPECT_EQ(folder.Read("pb.cfg"), "old");
}

// The file holds the password line: a save must not open it to others, whatever the umask.
class ScopedUmask {
public:
    // umask is process-wide and returns the previous mask, so the destructor can restore it even
    // when an ASSERT leaves the test early.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the file-type bits
    // so rows compare against plain modes like 0600.
    return status.st_mode & 07777;
}

struct ModeRow {
    const char* name;
    std::optional<mode_t> before;  // the mode of the file being replaced; none when there is no file
    mode_t after;
};

class SettingsFileMode : public testing::TestWithParam<ModeRow> {};

TEST_P(SettingsFileMode, KeepsTheModeOfTheReplacedFileOrIsPrivate) {
    testing_support::TempFolder folder;
    // 022 leaves group and others' read bits open to a new file, so a 0600 result in the NoFile
    // row comes from the save itself, not from the mask.
    ScopedUmask permissive(022);
    if (GetParam().before) {
        folder.Write("pb.cfg", "old");
        ASSERT_EQ(::chmod(folder.Path("pb.cfg").c_str(), *GetParam().before), 0);
    }

    ASSERT_TRUE(ReplaceSettingsFile(folder.Slashed() + "pb.cfg", "new").ok);

    EXPECT_EQ(folder.Read("pb.cfg"), "new");
    // std::oct with the "0" prefix prints the expected mode as, for example, 0640 rather than 416.
    EXPECT_EQ(ModeOf(folder.Path("pb.cfg")), GetParam().after) << std::oct << "expected 0" << GetParam().after;
}

// The lambda turns each row's name into the test's suffix, such as
// Table/SettingsFileMode.KeepsTheModeOfTheReplacedFileOrIsPrivate/NoFile.
INSTANTIATE_TEST_SUITE_P(Table, SettingsFileMode,
                         testing::Values(ModeRow{"Private", 0600, 0600}, ModeRow{"GroupReadable", 0640, 0640},
                                         ModeRow{"NoFile", std::nullopt, 0600}),
                         [](const testing::TestParamInfo<ModeRow>& info) { return info.param.name; });

TEST(SettingsFile, AStaleTemporaryFileDoesNotLendItsMode) {
    testing_support::TempFolder folder;
    folder.Write("pb.cfg.tmp", "left by a crash");
    // The new file must end at 0600, not at this leftover's 0666.
    ASSERT_EQ(::chmod(folder.Path("pb.cfg.tmp").c_str(), 0666), 0);

    ASSERT_TRUE(ReplaceSettingsFile(folder.Slashed() + "pb.cfg", "new").ok);

    EXPECT_EQ(ModeOf(folder.Path("pb.cfg")), 0600u);
}

TEST(SettingsFile, MissingFolderFails) {
    testing_support::TempFolder folder;
    // The "absent" folder is never created, so both the write and the read target a missing
    // directory.
    const auto outcome = ReplaceSettingsFile(folder.Slashed() + "absent/pb.cfg", "x");
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_FALSE(ReadSettingsFile(folder.Slashed() + "absent/pb.cfg"));
}

// A folder where a file was expected (an entry of the recording suite's profile folder) reads as nothing.
TEST(SettingsFile, AFolderReadsAsNothing) {
    testing_support::TempFolder folder;
    EXPECT_FALSE(ReadSettingsFile(folder.Root().string()));
}

}  // namespace
