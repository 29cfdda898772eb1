/*
 * Table tests of the router's path checks, run on plain strings with no server. ClimbsOutOfAppPath
 * is tried on paths that do and do not leave the program folder. IsPublicImagePath is tried on the
 * icons folder and three root images, and DefaultPagePath is checked against IsPlaybackPagePath.
 */
#include <gtest/gtest.h>

#include "server/app/router/request_paths.h"

namespace {

using namespace std::string_literals;

struct Row {
    const char* name;
    std::string path;
    bool climbs;
};

class ClimbsOutOfAppPath : public testing::TestWithParam<Row> {};

TEST_P(ClimbsOutOfAppPath, Check) {
    EXPECT_EQ(app::ClimbsOutOfAppPath(GetParam().path), GetParam().climbs);
}

// ".." counts only as a whole path segment ("a..b" and "..a" pass). Any backslash counts as
// climbing even without dots, and so does an embedded NUL, while "." and "//" are accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, ClimbsOutOfAppPath,
    testing::Values(Row{"SettingsFileThroughIcons", "/icons/../pb.cfg", true},
                    Row{"TwoLevelsUp", "/icons/../../etc/passwd", true}, Row{"EndsInParent", "/icons/..", true},
                    Row{"RootParent", "/../x.gif", true}, Row{"BareParent", "..", true},
                    Row{"Backslash", "/icons/..\\pb.cfg", true}, Row{"BackslashAlone", "/icons\\a.gif", true},
                    Row{"NulCutsTheName", "/icons/a.gif\0.x"s, true}, Row{"PlainIcon", "/icons/invalid.gif", false},
                    Row{"DotsInsideAName", "/icons/a..b.gif", false},
                    Row{"NameStartingWithDots", "/icons/..a.gif", false}, Row{"CurrentFolder", "/icons/./a.gif", false},
                    Row{"DoubleSlash", "/icons//a.gif", false}, Row{"Root", "/", false}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(IsPublicImagePath, IconsFolderAndThreeImages) {
    for (const char* path :
         {"/icons/", "/icons/invalid.gif", "/icons/sub/x.gif", "/vistrel.gif", "/webtitle.gif", "/pleasewait.gif"}) {
        EXPECT_TRUE(app::IsPublicImagePath(path)) << path;
    }
    // Matching is exact and case-sensitive: "/icons" needs its slash, and an image name only
    // counts at the root with nothing after ".gif".
    for (const char* path : {"/icons", "/Icons/x.gif", "/vistrel.gif2", "/x/vistrel.gif", "/stats.html"}) {
        EXPECT_FALSE(app::IsPublicImagePath(path)) << path;
    }
}

TEST(DefaultPagePath, FollowsJavaViewer) {
    EXPECT_EQ(app::DefaultPagePath(true), "/jplayback.html");
    EXPECT_EQ(app::DefaultPagePath(false), "/playback.html");
    EXPECT_TRUE(app::IsPlaybackPagePath(app::DefaultPagePath(true)));
    EXPECT_TRUE(app::IsPlaybackPagePath(app::DefaultPagePath(false)));
    EXPECT_FALSE(app::IsPlaybackPagePath("/Playback.html"));
}

}  // namespace
