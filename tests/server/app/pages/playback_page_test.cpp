/*
 * Checks FillPlaybackPage's template variables: the quality options from the two quality flags,
 * the date pattern and input block from the date order, the viewer's ID and Key, and the feed
 * name. $FEED, $ID, $KEY and $Quality are replaced only at their first occurrence, while the two
 * date variables are replaced everywhere. Names match case-sensitively, and $FEED is replaced
 * before $ID.
 */
#include <gtest/gtest.h>

#include "server/app/pages/playback_page.h"

namespace {

using platform::locale::DateOrder;

// Each input holds its default value; month and day end in "/", the year does not.
constexpr const char* kMonth = "<input type=\"text\" value=\"01\" name=\"datemonth\" size=\"1\">/";
constexpr const char* kDay = "<input type=\"text\" value=\"01\" name=\"dateday\" size=\"1\">/";
constexpr const char* kYear = "<input type=\"text\" value=\"1970\" name=\"dateyear\" size=\"2\">";

struct QualityRow {
    const char* name;
    bool highAllowed, lowByDefault;
    const char* expected;
};

class Quality : public testing::TestWithParam<QualityRow> {};

TEST_P(Quality, Options) {
    app::PlaybackPageValues values;
    values.HighQualityAllowed = GetParam().highAllowed;
    values.LowQualityByDefault = GetParam().lowByDefault;
    EXPECT_EQ(app::FillPlaybackPage("<select>$Quality</select>", values),
              std::string("<select>") + GetParam().expected + "</select>");
}

// When high quality is not allowed, only the low option appears and it is selected, whatever
// lowByDefault says.
INSTANTIATE_TEST_SUITE_P(
    Table, Quality,
    testing::Values(QualityRow{"HighByDefault", true, false, "<Option selected>High Quality<Option>Low Quality"},
                    QualityRow{"LowByDefault", true, true, "<Option>High Quality<Option selected>Low Quality"},
                    QualityRow{"HighNotAllowed", false, false, "<Option selected>Low Quality"},
                    QualityRow{"HighNotAllowedLowByDefault", false, true, "<Option selected>Low Quality"}),
    [](const testing::TestParamInfo<QualityRow>& info) { return info.param.name; });

struct DateRow {
    const char* name;
    DateOrder order;
    const char* pattern;
    std::string block;
};

class DateOrders : public testing::TestWithParam<DateRow> {};

// Each variable appears twice, to show that both date variables are replaced at every occurrence.
TEST_P(DateOrders, PatternAndInputsEverywhere) {
    app::PlaybackPageValues values;
    values.DateOrder = GetParam().order;
    const std::string pattern = GetParam().pattern;
    const std::string& block = GetParam().block;
    EXPECT_EQ(app::FillPlaybackPage("$DATEFORM|$DATEBLOCK|$DATEFORM|$DATEBLOCK", values),
              pattern + "|" + block + "|" + pattern + "|" + block);
}

// Whatever the order, the three inputs are joined by CR LF.
INSTANTIATE_TEST_SUITE_P(Table, DateOrders,
                         testing::Values(DateRow{"MonthFirst", DateOrder::MonthDayYear, "MM/DD/YY",
                                                 std::string(kMonth) + "\r\n" + kDay + "\r\n" + kYear},
                                         DateRow{"DayFirst", DateOrder::DayMonthYear, "DD/MM/YY",
                                                 std::string(kDay) + "\r\n" + kMonth + "\r\n" + kYear},
                                         // The day input keeps its "/" even at the end.
                                         DateRow{"YearFirst", DateOrder::YearMonthDay, "YY/MM/DD",
                                                 std::string(kYear) + "\r\n" + kMonth + "\r\n" + kDay}),
                         [](const testing::TestParamInfo<DateRow>& info) { return info.param.name; });

// The second $FEED, $ID, $KEY and $Quality stay as written; default values give high quality
// selected.
TEST(PlaybackPage, FirstAndAllRules) {
    app::PlaybackPageValues values;
    values.ID = 2;
    values.Key = 45296;
    EXPECT_EQ(app::FillPlaybackPage("$FEED $ID $KEY $FEED $ID $KEY $Quality $Quality", values),
              "Kestle 2 45296 Kestle $ID $KEY <Option selected>High Quality<Option>Low Quality $Quality");
}

TEST(PlaybackPage, FeedIsReplacedBeforeID) {
    // "$FEED" goes first, so the "$ID" it would otherwise leave intact is the one that follows.
    app::PlaybackPageValues values;
    values.ID = 7;
    // "$FEED$ID" becomes "Kestle7", with the feed replaced first and the ID after it.
    EXPECT_EQ(app::FillPlaybackPage("$FEED$ID", values), "Kestle7");
}

TEST(PlaybackPage, TemplateWithoutVariablesIsUnchanged) {
    // "$id" and "$Feed" differ in case from the real names, so nothing matches.
    EXPECT_EQ(app::FillPlaybackPage("<html>$id $Feed</html>", {}), "<html>$id $Feed</html>");
}

}  // namespace
