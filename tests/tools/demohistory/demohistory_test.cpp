/*
 * Tests the demohistory tool. It covers the day plan (which seconds of a day get stills and how
 * many per minute), the still file and folder names, and that drawn stills change over time and
 * encode to JPEGs the platform reader accepts. The built binary is also run as a separate process
 * to check a whole day's output and its refusal of a bad date.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>

#include "platform/jpeg/jpeg_library.h"
#include "tests/support/temp_folder.h"
#include "tools/demohistory/day_plan.h"
#include "tools/demohistory/scene.h"
#include "tools/demohistory/still_files.h"

namespace demohistory {
namespace {

constexpr Day kDay{2003, 5, 12};

TEST(DayPlan, QuietMinutesHaveTwoStillsAndBusyOnesFifteen) {
    // Each planned still's second is its time in seconds into the day. 86399 is the day's last
    // second, so the plan covers the full day.
    const auto stills = PlanDay(86399);
    std::array<int, 1440> perMinute = {};
    // Dividing by 60 puts each still into one of the day's 1440 minutes.
    for (const auto& still : stills) ++perMinute[static_cast<std::size_t>(still.second / 60)];
    int busy = 0;
    for (int minute = 0; minute < 1440; ++minute) {
        EXPECT_EQ(perMinute[static_cast<std::size_t>(minute)], IsBusyMinute(minute) ? 15 : 2) << minute;
        busy += IsBusyMinute(minute);
    }
    // The busy minutes must number more than 60 and fewer than 120 of the 1440.
    EXPECT_GT(busy, 60);
    EXPECT_LT(busy, 120);
}

TEST(DayPlan, StopsAtTheGivenSecond) {
    const auto stills = PlanDay(3600);
    ASSERT_FALSE(stills.empty());
    // The limit is inclusive: the last still falls exactly on the given second.
    EXPECT_EQ(stills.back().second, 3600);
}

TEST(StillFiles, NamesCarryTheDayTimeAndSubSecondWhereTheCatalogueReadsThem) {
    EXPECT_EQ(DayFolderName(kDay), "030512");
    // 10*3600 + 15*60 + 30 = 36930 seconds gives "101530" after the six-character day prefix, and
    // the sub-second 7 follows it.
    const std::string name = StillFileName(kDay, {10 * 3600 + 15 * 60 + 30, 7});
    EXPECT_EQ(name, "03051210153007.jpg");
    EXPECT_EQ(name.substr(6, 6), "101530");  // hhmmss in Kestle style
    EXPECT_EQ(name[13], '7');                // the sub-second digit
}

TEST(StillFiles, StillsAreRealJpegsWithAMovingScene) {
    const QImage morning = DrawStill(kDay, {8 * 3600, 0});
    const QImage later = DrawStill(kDay, {8 * 3600 + 30, 0});
    EXPECT_NE(morning, later);

    const auto bytes = EncodeJpeg(morning, 80);
    ASSERT_TRUE(bytes.has_value());
    testing_support::TempFolder folder;
    folder.Write("still.jpg", *bytes);
    const std::string path = folder.Path("still.jpg").string();
    platform::jpeg::CoreProperties properties;
    ASSERT_EQ(platform::jpeg::Init(properties), platform::jpeg::kOk);
    properties.JPGFile = path.c_str();
    // Only the file parameters are read, which is enough to show that the bytes form a real JPEG
    // of the expected size with 3 channels.
    ASSERT_EQ(platform::jpeg::Read(properties, platform::jpeg::ReadMode::kFileParameters), platform::jpeg::kOk);
    EXPECT_EQ(properties.JPGWidth, kStillWidth);
    EXPECT_EQ(properties.JPGHeight, kStillHeight);
    EXPECT_EQ(properties.JPGChannels, 3);
}

TEST(Demohistory, WritesAWholePastDayIntoItsDayFolder) {
    testing_support::TempFolder history;
    QProcess tool;
    // Path("") yields the folder with a trailing separator.
    tool.start(DEMOHISTORY_BINARY, {"--day", "2003-05-12", QString::fromStdString(history.Path("").string())});
    ASSERT_TRUE(tool.waitForFinished(60'000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(history.Path("030512"))) {
        // Only .jpg files larger than 1000 bytes are counted, so empty or truncated stills do not
        // match the plan's count.
        count += entry.path().extension() == ".jpg" && entry.file_size() > 1000;
    }
    EXPECT_EQ(count, PlanDay(86399).size());
}

TEST(Demohistory, RefusesAMalformedDay) {
    QProcess tool;
    tool.start(DEMOHISTORY_BINARY, {"--day", "2003-13-12", "somewhere"});
    ASSERT_TRUE(tool.waitForFinished(10'000));
    // Month 13 must make the tool exit with code 2.
    EXPECT_EQ(tool.exitCode(), 2);
}

}  // namespace
}  // namespace demohistory
