#include <gtest/gtest.h>

#include "server/app/fields/day_number.h"

namespace {

struct Row {
    const char* name;
    std::int16_t day, month, year;
    std::optional<std::int16_t> expected;
};

class DateToDayNumber : public testing::TestWithParam<Row> {};

TEST_P(DateToDayNumber, Converts) {
    const Row& row = GetParam();
    EXPECT_EQ(app::DateToDayNumber(row.day, row.month, row.year), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateToDayNumber,
    testing::Values(Row{"FirstDay", 1, 1, 1970, 1}, Row{"EndOfFirstYear", 31, 12, 1970, 365},
                    Row{"SecondYear", 1, 1, 1971, 366}, Row{"AfterLeapFebruary1972", 1, 3, 1972, 791},
                    Row{"Century2000IsLeap", 1, 3, 2000, 11018}, Row{"MarchOfLastYear", 1, 3, 2059, 32567},
                    // Years before 1970 add no year days, but their own February still follows the every-fourth rule.
                    Row{"Before1970", 1, 3, 1900, 61}, Row{"DayZero", 0, 1, 1970, 0},
                    // Month 13 counts all twelve months of the year; 14 runs past the month table.
                    Row{"MonthThirteen", 1, 13, 1970, 366}, Row{"MonthFourteen", 1, 14, 1970, std::nullopt},
                    // 16-bit arithmetic: the last day that fits, then the overflow.
                    Row{"LastDayThatFits", 17, 9, 2059, 32767}, Row{"FirstDayThatOverflows", 18, 9, 2059, std::nullopt},
                    Row{"FarFuture", 1, 1, 2100, std::nullopt}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
