// Cancelling an export, from its own progress report or from another thread while it runs there,
// leaves nothing at the destination and no temporary file beside it.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/video/still_files.h"
#include "video/export_feed.h"

namespace video_test {
namespace {

using namespace std::chrono_literals;

std::vector<StillSpec> SixStills() {
    return std::vector<StillSpec>(6, {StillKind::kBusy, 160, 120});
}

TEST(ExportCancel, FromTheProgressReportHalfWay) {
    FixtureDay day;
    const video::StillFeed stills = FeedOf(day.Write(SixStills()));
    int feedCalls = 0;
    const video::StillFeed feed = [&] {
        ++feedCalls;
        return stills();
    };
    video::VideoExporter exporter({.outputPath = day.Output("stretch.mp4"), .totalFrames = 6});
    std::vector<video::ExportProgress> reports;
    const video::ExportResult result = video::ExportFeed(exporter, feed, [&](const video::ExportProgress& progress) {
        reports.push_back(progress);
        if (progress.framesWritten == 3) exporter.Cancel();
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.framesWritten, 0);  // nothing is in place
    EXPECT_EQ(feedCalls, 4);             // the still read after the cancel is not added
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].framesWritten, 3);
    EXPECT_EQ(reports[2].totalFrames, 6);
    EXPECT_TRUE(day.OutputEntries().empty());
}

TEST(ExportCancel, FromAnotherThreadWhileTheExportRunsOnAWorker) {
    FixtureDay day;
    const video::StillFeed stills = FeedOf(day.Write(SixStills()));
    video::VideoExporter exporter({.outputPath = day.Output("stretch.mp4")});

    // The worker's feed stops at the fourth still until the main thread has cancelled, so the cancel
    // lands half-way whatever the machine's speed. Every wait is bounded.
    std::mutex mutex;
    std::condition_variable changed;
    bool halfWay = false, cancelled = false;
    const video::StillFeed feed = [&] {
        if (!halfWay && exporter.Progress().framesWritten == 3) {
            std::unique_lock lock(mutex);
            halfWay = true;
            changed.notify_all();
            changed.wait_for(lock, 30s, [&] { return cancelled; });
        }
        return stills();
    };
    video::ExportResult result;
    std::thread worker([&] { result = video::ExportFeed(exporter, feed); });
    {
        std::unique_lock lock(mutex);
        const bool reached = changed.wait_for(lock, 60s, [&] { return halfWay; });
        EXPECT_TRUE(reached);
        EXPECT_EQ(exporter.Progress().framesWritten, 3);
        exporter.Cancel();
        cancelled = true;
        changed.notify_all();
    }
    worker.join();
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(exporter.Progress().framesWritten, 3);
    EXPECT_TRUE(day.OutputEntries().empty());
}

TEST(ExportCancel, AnExporterDroppedUnfinishedLeavesNothing) {
    FixtureDay day;
    const auto stills = day.Write(SixStills());
    {
        video::VideoExporter exporter({.outputPath = day.Output("stretch.mp4")});
        EXPECT_TRUE(exporter.AddStill(stills[0]));
        EXPECT_TRUE(exporter.AddStill(stills[1]));
        EXPECT_FALSE(day.OutputEntries().empty());  // the temporary file is being written
    }
    EXPECT_TRUE(day.OutputEntries().empty());
}

}  // namespace
}  // namespace video_test
