// The recorded days of a month and either side of a day, as "/calendar.cgi" tells the page's calendar.
#include <gtest/gtest.h>

#include "tests/server/app/endpoints/viewer_harness.h"

namespace app::testing {
namespace {

class CalendarTest : public ViewerHarness {
protected:
    void SetUp() override { id = OpenViewer(); }

    std::string Calendar(const std::string& query) {
        const Answer answer = Request(id, "/calendar.cgi?" + query);
        EXPECT_EQ(answer.contentType, "application/json");
        return answer.body;
    }

    int id = -1;
};

TEST_F(CalendarTest, RecordedDaysOfAMonthAndEitherSideOfADay) {
    // The fixture's May 2003: stills on the 12th and the 14th; the 13th has a folder but no stills.
    struct Case {
        std::string query;
        std::string json;
    } const cases[] = {
        {"year=2003&month=5", R"({"year":2003,"month":5,"days":[12,14],"previous":null,"next":null})"},
        {"year=2003&month=5&day=13",
         R"({"year":2003,"month":5,"days":[12,14],"previous":"2003-05-12","next":"2003-05-14"})"},
        {"year=2003&month=5&day=12", R"({"year":2003,"month":5,"days":[12,14],"previous":null,"next":"2003-05-14"})"},
        {"year=2003&month=4&day=30", R"({"year":2003,"month":4,"days":[],"previous":null,"next":"2003-05-12"})"},
        {"year=2003&month=13", R"({"year":2003,"month":13,"days":[],"previous":null,"next":null})"},
        {"year=1903&month=5", R"({"year":1903,"month":5,"days":[],"previous":null,"next":null})"},
    };
    for (const Case& c : cases) EXPECT_EQ(Calendar(c.query), c.json) << c.query;

    // After the 14th comes today, whose folder the fixture also fills.
    const std::string after14 = Calendar("year=2003&month=5&day=14");
    EXPECT_NE(after14.find(R"("previous":"2003-05-12","next":"20)"), std::string::npos) << after14;
}

TEST_F(CalendarTest, WithoutAMonthTheViewersOwn) {
    LoadDay(id, kMay14);
    EXPECT_EQ(Calendar(""), R"({"year":2003,"month":5,"days":[12,14],"previous":null,"next":null})");
    EXPECT_EQ(Request(id, "/calendar.cgi?year=2003&month=5").status, "HTTP/1.0 200 OK");
}

}  // namespace
}  // namespace app::testing
