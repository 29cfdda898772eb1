#include <gtest/gtest.h>

#include "server/app/auth/base64.h"

namespace {

using namespace std::string_literals;

struct Row {
    const char* name;
    std::string input;
    std::string expected;
};

class FromBase64 : public testing::TestWithParam<Row> {};

TEST_P(FromBase64, Decodes) {
    EXPECT_EQ(app::frombase64(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FromBase64,
    testing::Values(
        // Whole groups.
        Row{"OneByteWithTwoPads", "QQ==", "A"}, Row{"TwoBytesWithOnePad", "QUI=", "AB"},
        Row{"ThreeBytes", "YWJj", "abc"}, Row{"Credentials", "dXNlcjpzZWNyZXQ=", "user:secret"},
        Row{"HighByte", "/w==", "\xFF"},
        // The loop runs once even for nothing: three zero bytes.
        Row{"Empty", "", "\0\0\0"s},
        // A short last group is decoded as if padded with "A"; a single leftover character is ignored.
        Row{"TwoLeftOver", "QUJDRA", "ABCD\0\0"s}, Row{"SingleLeftOverIgnored", "QUJDR", "ABC"},
        // "=" only in the third place drops the middle byte but keeps the last.
        Row{"PadInThirdPlaceOnly", "QUJDRA=", "ABCD\0"s},
        // Invalid characters count as -1 and give wrong bytes instead of stopping.
        Row{"InvalidCharacters", "!!!!", "\xFB\xEF\xBF"}, Row{"PadInFirstPlaceIsInvalid", "=QQQ", "\xFD\x04\x10"}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
