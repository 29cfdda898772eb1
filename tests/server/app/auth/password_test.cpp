#include <gtest/gtest.h>

#include "server/app/auth/password.h"

namespace {

using namespace std::string_literals;

struct Row {
    const char* name;
    std::string password;
    std::string stored;
};

class Scrambling : public testing::TestWithParam<Row> {};

TEST_P(Scrambling, ScramblesAndUnscrambles) {
    EXPECT_EQ(app::ScramblePassword(GetParam().password), GetParam().stored);
    EXPECT_EQ(app::UnscramblePassword(GetParam().stored), GetParam().password);
}

INSTANTIATE_TEST_SUITE_P(Table, Scrambling,
                         testing::Values(Row{"Letters", "abc", "LGLHLI"}, Row{"WithColon", "a:b", "LGIPLH"},
                                         Row{"ZeroAndHighByte", "\x00\xFF"s, "FFUU"}, Row{"Digits", "09", "IFIO"}),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(Scrambling, EveryByteRoundTrips) {
    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    const std::string stored = app::ScramblePassword(all);
    ASSERT_EQ(stored.size(), 512u);
    EXPECT_EQ(stored.find_first_not_of("FGHIJKLMNOPQRSTU"), std::string::npos);
    EXPECT_EQ(app::UnscramblePassword(stored), all);
}

struct UnscrambleRow {
    const char* name;
    std::string stored;
    std::string expected;
};

class UnscrambleQuirks : public testing::TestWithParam<UnscrambleRow> {};

TEST_P(UnscrambleQuirks, Unscrambles) {
    EXPECT_EQ(app::UnscramblePassword(GetParam().stored), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, UnscrambleQuirks,
                         testing::Values(
                             // The empty password is stored empty, but the loop runs once with "F" and "G" filled in.
                             UnscrambleRow{"EmptyGivesCodeOne", "", "\x01"},
                             // A missing second letter counts as "G": the last character's low four bits are 1.
                             UnscrambleRow{"OddLength", "LGL", "aa"},
                             // Letters outside F..U (a hand-edited file) keep their low eight bits instead of failing.
                             UnscrambleRow{"LowerCaseLetters", "ab", "\xCC"}),
                         [](const testing::TestParamInfo<UnscrambleRow>& info) { return info.param.name; });

}  // namespace
