// The staged scan of a day folder through the panel: naming styles, time sources, events, results.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "control/panel/catalogue.h"
#include "panel_test_support.h"

namespace replaypane::testing {
namespace {

using Log = std::vector<std::string>;

std::vector<std::string> FramePaths(PlaybackPanel& panel) {
    std::vector<std::string> paths;
    panel.SeekFrame(0, 0);
    for (int16_t i = 0;; ++i) {
        std::string path = panel.GetOtherFrame(i);
        if (path.empty()) return paths;
        paths.push_back(path);
    }
}

TEST(Scan, OrdersStillsByTheirNamedTime) {
    const std::string late = StillName(2003, 5, 12, 10, 15, 30);
    const std::string early = StillName(2003, 5, 12, 10, 15, 10);
    const std::string morning = StillName(2003, 5, 12, 7, 0, 0);
    ScannedDay day({late, early, morning});
    EXPECT_EQ(FramePaths(day.panel), (Log{PathOf(morning), PathOf(early), PathOf(late)}));
    day.panel.SetTime(615);
    EXPECT_EQ(day.panel.GetOtherFrame(0), PathOf(early));
    EXPECT_EQ(day.panel.Images(), 3);
}

TEST(Scan, EventsOfFiveHundredStills) {
    ScannedDay day(MinuteStills(0));
    day.history.AddStills("20030512", MinuteStills(500, 60));
    day.panel.Reload();
    EXPECT_EQ(day.events.log,
              (Log{"LoadingSequence(0)", "LoadingSequence(1)", "LoadingSequence(1)", "LoadingSequence(2)",
                   "UpdateImage(" + PathOf(StillName(2003, 5, 12, 1, 0, 0)) + ")"}));
    EXPECT_EQ(day.panel.Images(), 500);
}

TEST(Scan, StagedScanServesPartialListAndHidesFrames) {
    ScannedDay day(MinuteStills(3));
    day.panel.StartImageLoad();
    EXPECT_TRUE(day.panel.ImageLoadPass());
    // While the scan is open, frames are not handed out and Play does nothing.
    day.panel.SeekFrame(0, 0);
    EXPECT_EQ(day.panel.GetOtherFrame(0), "");
    day.panel.Play();
    EXPECT_FALSE(day.panel.IsPlaying());
    EXPECT_TRUE(day.panel.ImageLoadPass());
    EXPECT_FALSE(day.panel.ImageLoadPass());
    // A listing that has ended examines nothing more, however often it is asked.
    EXPECT_FALSE(day.panel.ImageLoadPass());
    day.panel.FinishImageLoad();
    EXPECT_EQ(day.panel.Images(), 3);
    EXPECT_EQ(FramePaths(day.panel).size(), 3u);
}

TEST(Scan, EmptyOrMissingDay) {
    struct Row {
        const char* label;
        bool makeFolder;
        std::vector<std::string> files;
    };
    const Row rows[] = {
        {"no day folder", false, {}},
        {"empty day folder", true, {}},
        {"only files that are not stills", true, {"notes.txt", "20030512101530.jpeg"}},
        {"a folder named like a still", true, {"20030512101530.jpg/"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        TempHistory history;
        if (row.makeFolder) std::filesystem::create_directories(history.Path() + "/20030512");
        for (const std::string& file : row.files) {
            if (file.back() == '/')
                std::filesystem::create_directories(history.Path() + "/20030512/" + file);
            else
                history.AddStill("20030512", file);
        }
        RecordingEvents events;
        PlaybackPanel panel(events);
        panel.SetHistoryDir(history.Path());
        panel.SetDate(kMay12th2003);
        panel.SetImages(77);
        EXPECT_EQ(panel.TimeLine(), "");
        panel.StartImageLoad();
        EXPECT_FALSE(panel.ImageLoadPass());
        panel.FinishImageLoad();
        EXPECT_EQ(events.log, (Log{"LoadingSequence(0)", "LoadingSequence(2)", "OnError(2)"}));
        EXPECT_EQ(panel.Images(), 0);
        EXPECT_EQ(panel.TimeLine(), std::string(1440, '0'));
        EXPECT_EQ(panel.GetOtherFrame(0), "");
        panel.SetTime(600);
        EXPECT_EQ(panel.Time(), 0);
    }
}

TEST(Scan, TimelineCountsStillsPerMinute) {
    std::vector<std::string> names;
    for (int second = 0; second < 12; ++second) names.push_back(StillName(2003, 5, 12, 10, 15, second));
    names.push_back(StillName(2003, 5, 12, 23, 59, 59));
    ScannedDay day(names);
    const std::string& timeline = day.panel.TimeLine();
    ASSERT_EQ(timeline.size(), 1440u);
    EXPECT_EQ(timeline[615], '<');
    EXPECT_EQ(timeline[1439], '1');
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), '0'), 1438);
    // A host write stands until the next scan.
    day.panel.SetTimeLine("mine");
    day.panel.SetImages(5);
    EXPECT_EQ(day.panel.TimeLine(), "mine");
    EXPECT_EQ(day.panel.Images(), 5);
    day.panel.Reload();
    EXPECT_EQ(day.panel.TimeLine(), timeline);
    EXPECT_EQ(day.panel.Images(), 13);
}

TEST(Scan, StillsOutsideTheDayAreSkipped) {
    const std::string good = StillName(2003, 5, 12, 23, 59, 0);
    ScannedDay day({good, "20030512245900.jpg", "20030512106000.jpg", "20030512-10000.jpg"});
    EXPECT_EQ(FramePaths(day.panel), (Log{PathOf(good)}));
    EXPECT_EQ(day.panel.Images(), 4);  // examined, though only one could be placed
    EXPECT_EQ(std::count(day.panel.TimeLine().begin(), day.panel.TimeLine().end(), '0'), 1439);
}

TEST(Scan, UnreadableNamesAreFiledAtMidnight) {
    ScannedDay day({"snapshot.jpg", StillName(2003, 5, 12, 0, 0, 5)});
    EXPECT_EQ(day.panel.TimeLine()[0], '2');
    day.panel.SeekFrame(0, 0);
    EXPECT_EQ(day.panel.GetOtherFrame(0), PathOf("snapshot.jpg"));  // sub-second -48 sorts it first
}

TEST(Scan, KestleStyleFoldersAndPaths) {
    TempHistory history;
    history.AddStills("040305", {"040305101530.jpg", "040305070000.jpg"});
    history.AddStill("20040305", "20040305000000.jpg");  // the other style's folder is not read
    RecordingEvents events;
    PlaybackPanel panel(events);
    panel.SetHistoryDir(history.Path() + "/");
    panel.SetKestleStyle(true);
    panel.SetUseFilename(true);
    panel.SetDate(static_cast<int16_t>(DayNumberFromDate({2004, 3, 5})));
    panel.Reload();
    EXPECT_EQ(FramePaths(panel), (Log{"040305/040305070000.jpg", "040305/040305101530.jpg"}));
    EXPECT_EQ(panel.TimeLine()[7 * 60], '1');
    // The form of frame paths follows the style at once; the folder read follows at the next scan.
    panel.SetKestleStyle(false);
    EXPECT_EQ(panel.GetOtherFrame(0), "20040305/040305070000.jpg");
    panel.Reload();
    EXPECT_EQ(FramePaths(panel), (Log{"20040305/20040305000000.jpg"}));
}

TEST(Scan, LongHistoryFolderWorks) {
    TempHistory history;
    std::string deep = history.Path();
    while (deep.size() < 300) deep += "/a-rather-long-folder-name-for-history";
    const std::string name = StillName(2003, 5, 12, 12, 0, 0);
    std::filesystem::create_directories(deep + "/20030512");
    std::ofstream(deep + "/20030512/" + name).flush();
    RecordingEvents events;
    PlaybackPanel panel(events);
    panel.SetHistoryDir(deep);
    panel.SetUseFilename(true);
    panel.SetDate(kMay12th2003);
    panel.Reload();
    EXPECT_EQ(panel.Images(), 1);
    EXPECT_EQ(panel.GetOtherFrame(0), PathOf(name));
}

// Where the file system records birth times, the scan files a still at its birth; elsewhere at its
// last modification, set here to a distant time. Either way in local time, to the second, and the date
// always comes from the day scanned.
TEST(Scan, FileTimeSource) {
    TempHistory history;
    const std::string file = history.AddStill("20030512", "camera.jpg");
    SetLocalModificationTime(file, 2001, 1, 2, 10, 15, 30);
    struct statx info {};
    ASSERT_EQ(statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME, &info), 0);
    int expectedMinute = 10 * 60 + 15;
    int expectedSecond = 30;
    if (info.stx_mask & STATX_BTIME) {
        const auto born = static_cast<std::time_t>(info.stx_btime.tv_sec);
        std::tm local{};
        localtime_r(&born, &local);
        expectedMinute = local.tm_hour * 60 + local.tm_min;
        expectedSecond = local.tm_sec;
        // A birth is just now: once the clock has moved on, a scan that read the clock instead of the file
        // gives a later second.
        while (std::time(nullptr) <= born) ::usleep(20'000);
    }
    RecordingEvents events;
    PlaybackPanel panel(events);
    panel.SetHistoryDir(history.Path());
    panel.SetDate(kMay12th2003);
    panel.Reload();
    EXPECT_EQ(panel.Time(), expectedMinute);
    EXPECT_EQ(panel.GetOtherFrame(0), PathOf("camera.jpg"));
    EXPECT_EQ(panel.GetCatalogue().Entry(panel.GetCatalogue().Current()).timeKey, expectedSecond * 1000);
}

TEST(Scan, FileTimeSourceIgnoresTheName) {
    // The name names an hour that is neither now (a birth time) nor 04:00 (the modification time).
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int namedHour = (local.tm_hour + 12) % 24;
    if (namedHour == 4) namedHour = 5;
    TempHistory history;
    const std::string file = history.AddStill("20030512", StillName(2003, 5, 12, namedHour, 0, 0));
    SetLocalModificationTime(file, 2003, 5, 12, 4, 0, 0);
    RecordingEvents events;
    PlaybackPanel panel(events);
    panel.SetHistoryDir(history.Path());
    panel.SetDate(kMay12th2003);
    panel.SetUseFilename(true);
    panel.Reload();
    EXPECT_EQ(panel.Time(), namedHour * 60);
    panel.SetUseFilename(false);
    panel.Reload();
    EXPECT_NE(panel.Time(), namedHour * 60);
}

TEST(Scan, TwoPanelsKeepSeparateCatalogues) {
    ScannedDay one(MinuteStills(5, 100));
    ScannedDay two(MinuteStills(2, 200));
    one.panel.SetTime(103);
    two.panel.Reload();
    EXPECT_EQ(one.panel.Images(), 5);
    EXPECT_EQ(one.panel.Time(), 103);
    EXPECT_EQ(two.panel.Images(), 2);
}

}  // namespace
}  // namespace replaypane::testing
