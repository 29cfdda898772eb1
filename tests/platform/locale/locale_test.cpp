#include <gtest/gtest.h>

#include "platform/locale/locale.h"

namespace {

using platform::locale::DateOrder;

struct Row {
    const char* name;
    const char* format;
    DateOrder expected;
};

class DateOrderOfFormat : public testing::TestWithParam<Row> {};

TEST_P(DateOrderOfFormat, Order) {
    EXPECT_EQ(platform::locale::DateOrderOfFormat(GetParam().format), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DateOrderOfFormat,
                         testing::Values(Row{"UnitedStates", "M/d/yy", DateOrder::MonthDayYear},
                                         Row{"Britain", "dd/MM/yyyy", DateOrder::DayMonthYear},
                                         Row{"Germany", "dd.MM.yy", DateOrder::DayMonthYear},
                                         Row{"Iso", "yyyy-MM-dd", DateOrder::YearMonthDay},
                                         Row{"Japan", "yyyy/MM/dd", DateOrder::YearMonthDay},
                                         Row{"MonthName", "d MMM yyyy", DateOrder::DayMonthYear},
                                         Row{"NoYear", "dd/MM", DateOrder::MonthDayYear},
                                         Row{"Empty", "", DateOrder::MonthDayYear}),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(LocalNow, GivesAPlausibleDateAndTime) {
    const auto now = platform::locale::LocalNow();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_GE(now.secondsSinceMidnight, 0);
    EXPECT_LT(now.secondsSinceMidnight, 86400);
}

}  // namespace
