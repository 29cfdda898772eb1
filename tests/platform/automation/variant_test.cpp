#include "platform/automation/variant.h"
#include "platform/automation/guid.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform::automation {
namespace {

struct ConversionCase {
    const char* name;
    Variant input;
    VariantType target;
    std::optional<Variant> expected;  // nothing: the conversion must be refused
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

const ConversionCase kConversions[] = {
    // Narrowing: a 32-bit value where 16 bits are declared keeps its low 16 bits.
    {"Int32FitsInt16", Variant::fromInt32(1439), VariantType::Int16, Variant::fromInt16(1439)},
    {"Int32NegativeFitsInt16", Variant::fromInt32(-1), VariantType::Int16, Variant::fromInt16(-1)},
    {"Int32NarrowedTo16Bits", Variant::fromInt32(0x12345), VariantType::Int16, Variant::fromInt16(0x2345)},
    {"Int32WrapsToNegative", Variant::fromInt32(40000), VariantType::Int16, Variant::fromInt16(-25536)},
    {"Int16WidensToInt32", Variant::fromInt16(-2), VariantType::Int32, Variant::fromInt32(-2)},

    // Booleans are 0 and -1.
    {"TrueToInt16", Variant::fromBool(true), VariantType::Int16, Variant::fromInt16(-1)},
    {"FalseToInt32", Variant::fromBool(false), VariantType::Int32, Variant::fromInt32(0)},
    {"NonZeroIsTrue", Variant::fromInt16(7), VariantType::Bool, Variant::fromBool(true)},
    {"ZeroIsFalse", Variant::fromInt32(0), VariantType::Bool, Variant::fromBool(false)},
    {"TrueToText", Variant::fromBool(true), VariantType::Text, Variant::fromText("-1")},
    {"TextTrueAnyCase", Variant::fromText("tRuE"), VariantType::Bool, Variant::fromBool(true)},
    {"TextFalse", Variant::fromText(" False "), VariantType::Bool, Variant::fromBool(false)},
    {"TextNumberToBool", Variant::fromText("-1"), VariantType::Bool, Variant::fromBool(true)},
    {"TextWordIsNotBool", Variant::fromText("yes"), VariantType::Bool, std::nullopt},

    // Text and numbers.
    {"TextToInt16", Variant::fromText(" 600 "), VariantType::Int16, Variant::fromInt16(600)},
    {"TextWithPlusSign", Variant::fromText("+12"), VariantType::Int32, Variant::fromInt32(12)},
    {"TextNarrowedLikeInt32", Variant::fromText("70000"), VariantType::Int16, Variant::fromInt16(4464)},
    {"TextBeyond32Bits", Variant::fromText("3000000000"), VariantType::Int32, std::nullopt},
    {"TextNotANumber", Variant::fromText("12a"), VariantType::Int16, std::nullopt},
    {"EmptyTextNotANumber", Variant::fromText(""), VariantType::Int32, std::nullopt},
    {"Int32ToText", Variant::fromInt32(-86400000), VariantType::Text, Variant::fromText("-86400000")},
    {"TextKeepsEveryByte", Variant::fromText(std::string("a\0\xff", 3)), VariantType::Text,
     Variant::fromText(std::string("a\0\xff", 3))},

    // Empty converts to the zero of every type, and everything converts to Empty.
    {"EmptyToInt16", Variant(), VariantType::Int16, Variant::fromInt16(0)},
    {"EmptyToBool", Variant(), VariantType::Bool, Variant::fromBool(false)},
    {"EmptyToText", Variant(), VariantType::Text, Variant::fromText("")},
    {"TextToEmpty", Variant::fromText("x"), VariantType::Empty, Variant()},
};

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, ConvertsOrRefuses) {
    const ConversionCase& c = GetParam();
    const std::optional<Variant> converted = changeType(c.input, c.target);
    ASSERT_EQ(converted.has_value(), c.expected.has_value());
    if (converted) {
        EXPECT_EQ(converted->type(), c.target);
        EXPECT_EQ(*converted, *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ConversionTest, testing::ValuesIn(kConversions),
                         [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(VariantTest, BooleanIsHeldAsAutomationWord) {
    EXPECT_EQ(Variant::fromBool(true).boolWord(), -1);
    EXPECT_EQ(Variant::fromBool(false).boolWord(), 0);
    EXPECT_TRUE(Variant::fromBool(true).boolean());
}

TEST(VariantTest, TypedReadOfAnotherTypeGivesZeroNotGarbage) {
    const Variant text = Variant::fromText("5");
    EXPECT_EQ(text.int16(), 0);
    EXPECT_EQ(text.int32(), 0);
    EXPECT_FALSE(text.boolean());
    EXPECT_EQ(Variant::fromInt16(5).text(), "");
    EXPECT_TRUE(Variant().isEmpty());
}

TEST(GuidTest, TextFormRoundTripsInUpperCase) {
    const auto guid = Guid::parse("{2e2eff4b-fdd1-44c3-82fc-26bc5f1598d0}");
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->toString(), "{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D0}");
    EXPECT_EQ(Guid::parse(guid->toString()), guid);
    EXPECT_FALSE(guid->isNull());
    EXPECT_TRUE(Guid().isNull());
}

TEST(GuidTest, MalformedTextIsRefused) {
    for (const char* text : {"", "2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D0", "{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D}",
                             "{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598DG}", "{2E2EFF4BFFDD1-44C3-82FC-26BC5F1598D0}",
                             "{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D0"}) {
        EXPECT_FALSE(Guid::parse(text)) << text;
    }
}

}  // namespace
}  // namespace platform::automation
