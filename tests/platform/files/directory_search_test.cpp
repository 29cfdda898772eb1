/*
 * Checks the file-listing helpers: MatchesPattern against a table of names and patterns, FindFiles
 * over a real temporary folder, and DirectorySearch, which is opened on a folder and pattern and
 * then walked with HasEntry and Next. Matching ignores case, ? stands for exactly one character,
 * and * can give back characters it took, so *.all matches a.b.all.all. Listings cover only the
 * folder's own entries, and results are sorted before comparing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files/directory_search.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::files::FindFiles;
using platform::files::MatchesPattern;

struct Row {
    const char* name;
    const char* file;
    const char* pattern;
    bool matches;
};

class Pattern : public testing::TestWithParam<Row> {};

TEST_P(Pattern, Match) {
    EXPECT_EQ(MatchesPattern(GetParam().file, GetParam().pattern), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Pattern,
    testing::Values(Row{"Extension", "Yard.all", "*.all", true}, Row{"DotsInName", "Front.Door.all", "*.all", true},
                    Row{"OtherCase", "YARD.ALL", "*.all", true}, Row{"OnlyExtension", ".all", "*.all", true},
                    Row{"LongerExtension", "Yard.allx", "*.all", false},
                    Row{"ExtensionInMiddle", "Yard.all.bak", "*.all", false}, Row{"NoDot", "Yardall", "*.all", false},
                    Row{"QuestionMark", "cam1.jpg", "cam?.jpg", true},
                    Row{"QuestionMarkNeedsOne", "cam.jpg", "cam?.jpg", false},
                    Row{"StarBacktracks", "a.b.all.all", "*.all", true}, Row{"StarAlone", "", "*", true}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(FindFiles, ListsMatchingEntriesOfTheFolder) {
    testing_support::TempFolder folder;
    folder.Write("Yard.all", "");
    folder.Write("Door.ALL", "");
    folder.Write("notes.txt", "");
    std::filesystem::create_directory(folder.Path("sub"));
    folder.Write("sub/Inner.all", "");

    auto names = FindFiles(folder.Slashed(), "*.all");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Door.ALL", "Yard.all"}));
    // Four entries: Yard.all, Door.ALL, notes.txt and the folder sub. Inner.all sits inside sub
    // and is not listed.
    EXPECT_EQ(FindFiles(folder.Slashed(), "*").size(), 4u);  // "." and ".." are never listed
}

TEST(FindFiles, MissingFolderListsNothing) {
    testing_support::TempFolder folder;
    EXPECT_TRUE(FindFiles(folder.Slashed() + "absent/", "*").empty());
}

}  // namespace

namespace {

using platform::files::DirectorySearch;

std::vector<std::string> Listed(DirectorySearch& search) {
    std::vector<std::string> names;
    // Collects names from the current entry onward. HasEntry tells whether Open left one, and Next
    // moves on and returns false once the entries run out.
    for (bool more = search.HasEntry(); more; more = search.Next()) names.emplace_back(search.Name());
    std::sort(names.begin(), names.end());
    return names;
}

// The catalogue's scan: a suffix pattern, folders never listed even when their names match.
TEST(DirectorySearch, SuffixPatternSkipsFolders) {
    testing_support::TempFolder folder;
    folder.Write("a.jpg", "");
    folder.Write("B.JPG", "");
    folder.Write("c.jpeg", "");
    std::filesystem::create_directory(folder.Path("d.jpg"));

    DirectorySearch search;
    ASSERT_TRUE(search.Open(folder.Slashed(), "*.jpg"));
    // d.jpg is a folder and c.jpeg has a longer extension, so only the two files remain, matched
    // without regard to case.
    EXPECT_EQ(Listed(search), (std::vector<std::string>{"B.JPG", "a.jpg"}));
    EXPECT_FALSE(search.HasEntry());
    // Running out of entries does not close the search.
    EXPECT_TRUE(search.IsOpen());
}

TEST(DirectorySearch, WildcardPatternAndFoldersOnRequest) {
    testing_support::TempFolder folder;
    folder.Write("cam1.jpg", "");
    folder.Write("cam22.jpg", "");
    std::filesystem::create_directory(folder.Path("cam3.jpg"));

    DirectorySearch search;
    // Include lists the folder cam3.jpg too, while cam22.jpg never matches because ? stands for a
    // single character.
    ASSERT_TRUE(search.Open(folder.Slashed(), "cam?.jpg", DirectorySearch::Folders::Include));
    EXPECT_EQ(Listed(search), (std::vector<std::string>{"cam1.jpg", "cam3.jpg"}));
    // The same object can be opened again for a new search, and without Include the folder drops
    // out.
    ASSERT_TRUE(search.Open(folder.Slashed(), "cam?.jpg"));
    EXPECT_EQ(Listed(search), (std::vector<std::string>{"cam1.jpg"}));
}

TEST(DirectorySearch, NoMatchOrNoFolderLeavesTheSearchClosed) {
    testing_support::TempFolder folder;
    folder.Write("notes.txt", "");
    DirectorySearch search;
    // No matching entry counts as a failed Open, just as a missing folder does.
    EXPECT_FALSE(search.Open(folder.Slashed(), "*.jpg"));
    EXPECT_FALSE(search.IsOpen());
    EXPECT_FALSE(search.Open(folder.Slashed() + "absent/", "*"));
    EXPECT_FALSE(search.IsOpen());
    EXPECT_FALSE(search.HasEntry());
}

}  // namespace
