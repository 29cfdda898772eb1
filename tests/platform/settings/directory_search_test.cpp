/*
 * Tests the settings directory search in two ways. MatchesPattern is run through a table of file
 * names against wildcard patterns. FindFiles is run against a real temporary folder. The table
 * expects matching to ignore case, * to match nothing or to span dots, and ? to take exactly one
 * character.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/settings/directory_search.h"
#include "tests/server/app/temp_folder.h"

namespace {

using platform::settings::FindFiles;
using platform::settings::MatchesPattern;

struct Row {
    const char* name;
    const char* file;
    const char* pattern;
    bool matches;
};

class Pattern : public testing::TestWithParam<Row> {};

TEST_P(Pattern, Match) { EXPECT_EQ(MatchesPattern(GetParam().file, GetParam().pattern), GetParam().matches); }

// ExtensionInMiddle and StarBacktracks differ in where the last .all sits. The name must end with
// it, so an earlier .all has to be passed over.
INSTANTIATE_TEST_SUITE_P(Table, Pattern,
                         testing::Values(Row{"Extension", "Yard.all", "*.all", true},
                                         Row{"DotsInName", "Front.Door.all", "*.all", true},
                                         Row{"OtherCase", "YARD.ALL", "*.all", true},
                                         Row{"OnlyExtension", ".all", "*.all", true},
                                         Row{"LongerExtension", "Yard.allx", "*.all", false},
                                         Row{"ExtensionInMiddle", "Yard.all.bak", "*.all", false},
                                         Row{"NoDot", "Yardall", "*.all", false},
                                         Row{"QuestionMark", "cam1.jpg", "cam?.jpg", true},
                                         Row{"QuestionMarkNeedsOne", "cam.jpg", "cam?.jpg", false},
                                         Row{"StarBacktracks", "a.b.all.all", "*.all", true},
                                         Row{"StarAlone", "", "*", true}),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// The * listing is expected to hold Yard.all, Door.ALL, notes.txt and the folder sub. So a
// subfolder is listed as an entry, but nothing inside it is.
TEST(FindFiles, ListsMatchingEntriesOfTheFolder) {
    testing_support::TempFolder folder;
    folder.Write("Yard.all", "");
    folder.Write("Door.ALL", "");
    folder.Write("notes.txt", "");
    std::filesystem::create_directory(folder.Path("sub"));
    folder.Write("sub/Inner.all", "");

    // Slashed supplies the folder with a trailing slash, and the missing-folder test appends its
    // name after it.
    auto names = FindFiles(folder.Slashed(), "*.all");
    // Sorted so the comparison does not depend on the order in which entries come back.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Door.ALL", "Yard.all"}));
    EXPECT_EQ(FindFiles(folder.Slashed(), "*").size(), 4u);  // "." and ".." are never listed
}

TEST(FindFiles, MissingFolderListsNothing) {
    testing_support::TempFolder folder;
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(FindFiles(folder.Slashed() + "absent/", "*").empty());
}

}  // namespace
