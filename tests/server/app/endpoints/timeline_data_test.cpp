// The day's stills per minute as JSON, for the page's own timeline.
#include <gtest/gtest.h>

#include <numeric>

#include "tests/server/app/endpoints/viewer_harness.h"

namespace app::testing {
namespace {

using TimelineDataTest = ViewerHarness;

std::vector<int> Counts(const std::string& json) {
    std::vector<int> counts;
    const auto open = json.find("\"counts\":[");
    if (open == std::string::npos) return counts;
    const std::string list = json.substr(open + 10, json.find(']', open) - open - 10);
    for (std::size_t at = 0; at < list.size();) {
        const auto comma = list.find(',', at);
        counts.push_back(std::stoi(list.substr(at, comma - at)));
        at = comma == std::string::npos ? list.size() : comma + 1;
    }
    return counts;
}

TEST_F(TimelineDataTest, CountsStillsPerMinuteOnceTheDayIsLoaded) {
    const int id = OpenViewer();
    Request(id, "/dateframe.cgi?uniq=" + NewUniq() + "&day=12&month=5&year=2003&timecode=0");
    // Asked while the load is still to come: the answer waits for it.
    const Answer answer = Request(id, "/timelinedata.cgi");
    EXPECT_EQ(answer.contentType, "application/json");
    EXPECT_TRUE(answer.body.starts_with("{\"date\":\"2003-05-12\",\"counts\":[")) << answer.body;
    const std::vector<int> counts = Counts(answer.body);
    ASSERT_EQ(counts.size(), 1440u);
    std::vector<int> expected(1440, 0);
    for (const Still& still : kMay12Stills) ++expected[static_cast<std::size_t>(still.minute)];
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 5);

    LoadDay(id, kMay14);  // 600 stills, six a minute for the first hundred minutes
    const std::vector<int> busy = Counts(Request(id, "/timelinedata.cgi").body);
    ASSERT_EQ(busy.size(), 1440u);
    EXPECT_EQ(busy[0], 6);
    EXPECT_EQ(busy[99], 6);
    EXPECT_EQ(busy[100], 0);
}

}  // namespace
}  // namespace app::testing
