/*
 * Checks Variant conversions and Guid text handling. Each row of the conversion table gives
 * ChangeType a value and a target type, plus either the expected result or nothing when the
 * conversion must be refused. Other tests check how booleans are stored and what typed readers
 * give for a value of another type. The last ones check that Guid text round-trips and that
 * malformed text is refused.
 */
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

// Worked cases: 0x12345 keeps 0x2345, and 40000 is 65536 past the 16-bit range, so it wraps to
// -25536. The text 70000 is read as a 32-bit number first and then narrowed the same way to 4464,
// while text beyond 32 bits is refused.
const ConversionCase kConversions[] = {
    // Narrowing: a 32-bit value where 16 bits are declared keeps its low 16 bits.
    {"Int32FitsInt16", Variant::FromInt32(1439), VariantType::Int16, Variant::FromInt16(1439)},
    {"Int32NegativeFitsInt16", Variant::FromInt32(-1), VariantType::Int16, Variant::FromInt16(-1)},
    {"Int32NarrowedTo16Bits", Variant::FromInt32(0x12345), VariantType::Int16, Variant::FromInt16(0x2345)},
    {"Int32WrapsToNegative", Variant::FromInt32(40000), VariantType::Int16, Variant::FromInt16(-25536)},
    {"Int16WidensToInt32", Variant::FromInt16(-2), VariantType::Int32, Variant::FromInt32(-2)},

    // Booleans are 0 and -1.
    {"TrueToInt16", Variant::FromBool(true), VariantType::Int16, Variant::FromInt16(-1)},
    {"FalseToInt32", Variant::FromBool(false), VariantType::Int32, Variant::FromInt32(0)},
    {"NonZeroIsTrue", Variant::FromInt16(7), VariantType::Bool, Variant::FromBool(true)},
    {"ZeroIsFalse", Variant::FromInt32(0), VariantType::Bool, Variant::FromBool(false)},
    {"TrueToText", Variant::FromBool(true), VariantType::Text, Variant::FromText("-1")},
    {"TextTrueAnyCase", Variant::FromText("tRuE"), VariantType::Bool, Variant::FromBool(true)},
    {"TextFalse", Variant::FromText(" False "), VariantType::Bool, Variant::FromBool(false)},
    {"TextNumberToBool", Variant::FromText("-1"), VariantType::Bool, Variant::FromBool(true)},
    {"TextWordIsNotBool", Variant::FromText("yes"), VariantType::Bool, std::nullopt},

    // Text and numbers.
    {"TextToInt16", Variant::FromText(" 600 "), VariantType::Int16, Variant::FromInt16(600)},
    {"TextWithPlusSign", Variant::FromText("+12"), VariantType::Int32, Variant::FromInt32(12)},
    {"TextNarrowedLikeInt32", Variant::FromText("70000"), VariantType::Int16, Variant::FromInt16(4464)},
    {"TextBeyond32Bits", Variant::FromText("3000000000"), VariantType::Int32, std::nullopt},
    {"TextNotANumber", Variant::FromText("12a"), VariantType::Int16, std::nullopt},
    {"EmptyTextNotANumber", Variant::FromText(""), VariantType::Int32, std::nullopt},
    {"Int32ToText", Variant::FromInt32(-86400000), VariantType::Text, Variant::FromText("-86400000")},
    {"TextKeepsEveryByte", Variant::FromText(std::string("a\0\xff", 3)), VariantType::Text,
     Variant::FromText(std::string("a\0\xff", 3))},

    // Empty converts to the zero of every type, and everything converts to Empty.
    {"EmptyToInt16", Variant(), VariantType::Int16, Variant::FromInt16(0)},
    {"EmptyToBool", Variant(), VariantType::Bool, Variant::FromBool(false)},
    {"EmptyToText", Variant(), VariantType::Text, Variant::FromText("")},
    {"TextToEmpty", Variant::FromText("x"), VariantType::Empty, Variant()},
};

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, ConvertsOrRefuses) {
    const ConversionCase& c = GetParam();
    // A refusal comes back as an empty optional rather than as a zero value.
    const std::optional<Variant> converted = ChangeType(c.input, c.target);
    ASSERT_EQ(converted.has_value(), c.expected.has_value());
    if (converted) {
        // Besides being equal in value, the result must carry exactly the requested type.
        EXPECT_EQ(converted->Type(), c.target);
        EXPECT_EQ(*converted, *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ConversionTest, testing::ValuesIn(kConversions),
                         [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(VariantTest, BooleanIsHeldAsAutomationWord) {
    // True is stored as the all-ones word -1 and false as 0, matching the table's conversions of
    // true to -1.
    EXPECT_EQ(Variant::FromBool(true).StoredBoolWord(), -1);
    EXPECT_EQ(Variant::FromBool(false).StoredBoolWord(), 0);
    EXPECT_TRUE(Variant::FromBool(true).Boolean());
}

TEST(VariantTest, TypedReadOfAnotherTypeGivesZeroNotGarbage) {
    const Variant text = Variant::FromText("5");
    // Typed readers do not parse: text read as a number or boolean gives zero or false, unlike
    // ChangeType.
    EXPECT_EQ(text.Int16(), 0);
    EXPECT_EQ(text.Int32(), 0);
    EXPECT_FALSE(text.Boolean());
    EXPECT_EQ(Variant::FromInt16(5).Text(), "");
    EXPECT_TRUE(Variant().IsEmpty());
}

TEST(GuidTest, TextFormRoundTripsInUpperCase) {
    // Parse accepts lower-case hex within braces and ToString writes upper case. Parsing that
    // output gives back an equal Guid.
    const auto guid = Guid::Parse("{2e2eff4b-fdd1-44c3-82fc-26bc5f1598d0}");
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->ToString(), "{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D0}");
    EXPECT_EQ(Guid::Parse(guid->ToString()), guid);
    EXPECT_FALSE(guid->IsNull());
    EXPECT_TRUE(Guid().IsNull());
}

TEST(GuidTest, MalformedTextIsRefused) {
    // Refused: empty text, no braces, a last group one digit short, a non-hex digit, a missing
    // hyphen, and a missing closing brace.
    for (const char* text : {"", "2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D0", "{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D}",
                             "{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598DG}", "{2E2EFF4BFFDD1-44C3-82FC-26BC5F1598D0}",
                             "{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D0"}) {
        EXPECT_FALSE(Guid::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace platform::automation
