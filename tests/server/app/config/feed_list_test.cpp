/*
 * Covers turning profile file names into feed names. The ".all" ending is removed, names keep the
 * order they are given in, a name is cut at a character with code 0, ".hidden.all" is left out,
 * and only the first sixteen are kept.
 */
#include <gtest/gtest.h>

#include "server/app/config/feed_list.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_literals;

TEST(BuildFeedList, NamesWithoutExtensionInListedOrder) {
    const auto feeds = app::BuildFeedList({"Yard.all", ".hidden.all", "Front.Door.all", "Cam\0junk.all"s});
    ASSERT_EQ(feeds.FeedCount, 3);
    EXPECT_EQ(feeds.FeedNames[0], "Yard");
    EXPECT_EQ(feeds.FeedNames[1], "Front.Door");
    EXPECT_EQ(feeds.FeedNames[2], "Cam");  // cut at the character with code 0
}

TEST(BuildFeedList, KeepsTheFirstSixteen) {
    std::vector<std::string> names;
    for (int i = 0; i < 17; ++i) names.push_back("feed" + std::to_string(i) + ".all");
    const auto feeds = app::BuildFeedList(names);
    EXPECT_EQ(feeds.FeedCount, 16);
    EXPECT_EQ(feeds.FeedNames[15], "feed15");
    // Slots past FeedCount hold empty names, so FeedNames has room for at least seventeen entries.
    EXPECT_EQ(feeds.FeedNames[16], "");
}

TEST(FindFeeds, SeventeenProfilesGiveSixteenFeedsInFileSystemOrder) {
    testing_support::TempFolder folder;
    for (int i = 0; i < 17; ++i) folder.Write("cam" + std::to_string(i) + ".all", "");
    // "cam.all.bak" does not end in ".all" and is not counted.
    folder.Write("cam.all.bak", "");

    const auto feeds = app::FindFeeds(folder.Slashed());

    ASSERT_EQ(feeds.FeedCount, 16);
    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path(""))) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".all")) listed.push_back(name.substr(0, name.size() - 4));
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(feeds.FeedNames[static_cast<std::size_t>(i)], listed[static_cast<std::size_t>(i)]);
}

TEST(WithTrailingSeparator, AddsOnlyWhenMissing) {
    EXPECT_EQ(app::WithTrailingSeparator("/a"), "/a/");
    EXPECT_EQ(app::WithTrailingSeparator("/a/"), "/a/");
    // An empty folder name becomes just the separator.
    EXPECT_EQ(app::WithTrailingSeparator(""), "/");
}

}  // namespace
