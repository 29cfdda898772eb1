// What the page learns of a viewer's frame: "/frameinfo.cgi" describes the current frame as JSON without
// moving anything, and "/secondframe.cgi" goes to a still by its second of the day.
#include <gtest/gtest.h>

#include "tests/server/app/endpoints/viewer_harness.h"

namespace app::testing {
namespace {

class FrameFactsTest : public ViewerHarness {
protected:
    void SetUp() override { id = OpenViewer(); }

    std::string Facts() {
        const Answer answer = Request(id, "/frameinfo.cgi");
        EXPECT_EQ(answer.status, "HTTP/1.0 200 OK");
        EXPECT_EQ(answer.contentType, "application/json");
        return answer.body;
    }

    int id = -1;
};

constexpr const char* kSettings = ",\"loading\":false,\"information\":true,\"zoom\":true}";

TEST_F(FrameFactsTest, DescribesTheCurrentFrameWithoutMovingOrCounting) {
    LoadDay(id, kMay12, 450);
    const auto served = state_.ImagesServed;
    const std::string onFirst =
        "{\"frame\":true,\"date\":\"2003-05-12\",\"time\":\"07:30:00\",\"second\":27000,\"file\":\"030512073000.jpg\","
        "\"atEnd\":false,\"atStart\":false" +
        std::string(kSettings);
    EXPECT_EQ(Facts(), onFirst);
    EXPECT_EQ(Facts(), onFirst) << "asking again moves nothing";
    EXPECT_EQ(state_.ImagesServed, served) << "no frame is counted";

    Request(id, "/nextframe.cgi?uniq=" + NewUniq());
    EXPECT_EQ(Facts(),
              "{\"frame\":true,\"date\":\"2003-05-12\",\"time\":\"07:30:30\",\"second\":27030,\"file\":"
              "\"030512073030.jpg\",\"atEnd\":false,\"atStart\":false" +
                  std::string(kSettings));

    // Off the end the control keeps its last frame; the page keeps showing it and is told it ran off.
    Request(id, "/lastframe.cgi");
    Request(id, "/nextframe.cgi?uniq=" + NewUniq());
    EXPECT_EQ(Facts(),
              "{\"frame\":true,\"date\":\"2003-05-12\",\"time\":\"12:00:00\",\"second\":43200,\"file\":"
              "\"030512120000.jpg\",\"atEnd\":true,\"atStart\":false" +
                  std::string(kSettings));
}

TEST_F(FrameFactsTest, ADayWithoutStillsHasNoFrame) {
    LoadDay(id, kMay13);
    EXPECT_EQ(Facts(),
              "{\"frame\":false,\"date\":\"2003-05-13\",\"time\":null,\"second\":null,\"file\":null,"
              "\"atEnd\":false,\"atStart\":false" +
                  std::string(kSettings));
}

TEST_F(FrameFactsTest, SecondFrameGoesToTheFirstStillAtOrAfterTheSecond) {
    LoadDay(id, kMay12);
    struct Case {
        std::string second;
        int still;
    } const cases[] = {
        {"27000", 0},                // 07:30:00 itself
        {"27001", 1},                // inside 07:30: the minute's second still, 07:30:30
        {"27030", 1}, {"27031", 2},  // past the minute's last still: the next minute that has one, 09:59
        {"36300", 3},                // 10:05:00
        {"43201", 4},                // after the day's last still: that still
        {"99999", 4},                // beyond the day: the last still
        {"0", 0},     {"-5", 0},    {"", 0},
    };
    for (const Case& c : cases) {
        const auto served = state_.ImagesServed;
        const Answer answer = Request(id, "/secondframe.cgi?uniq=" + NewUniq() + "&second=" + c.second);
        EXPECT_EQ(answer.contentType, "image/jpeg");
        EXPECT_EQ(StillIndex(answer, kMay12Stills), c.still) << "second=" << c.second;
        EXPECT_EQ(state_.ImagesServed, served + 1) << "a frame is counted";
        const Still& still = kMay12Stills[static_cast<std::size_t>(c.still)];
        EXPECT_NE(Facts().find("\"second\":" + std::to_string(still.minute * 60 + still.second)), std::string::npos)
            << "the cursor is on the still sent, second=" << c.second;
    }
}

}  // namespace
}  // namespace app::testing
