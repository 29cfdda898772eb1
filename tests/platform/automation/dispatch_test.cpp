/*
 * Exercises the dispatch layer through Counter, a control that answers Invoke by handing every
 * call to a DispatchTable built from its own interface description, with handlers bound per member
 * id. Calls enter through PutProperty, GetProperty, CallMethod or Invoke. They are checked against
 * the description for kind and argument count, and their arguments are converted to the declared
 * types. They then reach the bound handler and come back converted to the declared result type.
 * The error table checks that each refused call leaves the handler uncalled and the counter's
 * state untouched, and a last test looks members up by id and by name.
 */
#include "platform/automation/dispatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::automation {
namespace {

// A small interface with one member of each shape the control has.
InterfaceDescription CounterInterface() {
    // The class id is left null, and the members take ids 1 to 6. Member 6 is described but
    // Counter binds no handler for it, and the error table expects that to be reported as not
    // found.
    return {Guid{},
            "_DCounter",
            "A counter",
            {
                {1, "Count", MemberKind::Property, VariantType::Int16, {}, "The count."},
                {2, "Label", MemberKind::Property, VariantType::Text, {}, "Read-only label."},
                {3, "Add", MemberKind::Method, VariantType::Int32, {{"Amount", VariantType::Int16}}, ""},
                {4, "Reset", MemberKind::Method, VariantType::Empty, {}, ""},
                {5, "IsZero", MemberKind::Method, VariantType::Bool, {}, ""},
                {6, "Unbound", MemberKind::Method, VariantType::Empty, {}, ""},
            }};
}

class Counter : public Dispatch {
public:
    // Binds handlers for members 1 to 5 only. Each lambda captures this, so the handlers read and
    // change count and received on this object.
    Counter() : table_(description_) {
        table_.BindProperty(
            1, [this] { return Variant::FromInt16(count); }, [this](const Variant& v) { count = v.Int16(); });
        // Property 2 gets only a getter, so a write to it answers kOk and changes nothing, as
        // WriteToReadOnlyPropertyIsAcceptedAndIgnored checks.
        table_.BindProperty(2, [] { return Variant::FromText("counter"); });
        table_.BindMethod(3, [this](std::span<const Variant> a) {
            // Records each argument as the handler saw it, after the table's conversion to the
            // declared Int16, so tests can inspect that conversion.
            received.push_back(a[0]);
            // The sum is cast back to 16 bits, so a large total wraps within count's type.
            count = static_cast<std::int16_t>(count + a[0].Int16());
            return Variant::FromInt16(count);  // declared 32-bit: the table widens it
        });
        table_.BindMethod(4, [this](std::span<const Variant>) {
            count = 0;
            return Variant();
        });
        // Answers a 32-bit 1 or 0 while the member declares Bool. The table turns that into a Bool
        // whose stored word is -1 for true, as ResultsAnswerInTheDeclaredType checks.
        table_.BindMethod(5, [this](std::span<const Variant>) { return Variant::FromInt32(count == 0); });
    }

    CallResult Invoke(DispId id, InvokeKind kind, std::span<const Variant> arguments) override {
        return table_.Invoke(id, kind, arguments);
    }
    const InterfaceDescription& Description() const override { return description_; }

    std::int16_t count = 0;
    std::vector<Variant> received;

private:
    // Must stay declared before table_: members are initialised in declaration order, and table_'s
    // constructor takes description_.
    InterfaceDescription description_ = CounterInterface();
    DispatchTable table_;
};

TEST(DispatchTest, PropertyReadAndWrite) {
    Counter counter;
    EXPECT_EQ(counter.PutProperty(1, Variant::FromInt16(12)), kOk);
    const CallResult read = counter.GetProperty(1);
    EXPECT_EQ(read.status, kOk);
    EXPECT_EQ(read.value, Variant::FromInt16(12));
}

TEST(DispatchTest, ArgumentsAreConvertedToTheDeclaredTypeBeforeTheHandlerRuns) {
    Counter counter;
    // A 32-bit argument where 16 bits are declared arrives narrowed; text arrives as its number.
    EXPECT_TRUE(counter.CallMethod(3, {Variant::FromInt32(0x10005)}).Ok());
    EXPECT_TRUE(counter.CallMethod(3, {Variant::FromText("2")}).Ok());
    ASSERT_EQ(counter.received.size(), 2u);
    EXPECT_EQ(counter.received[0], Variant::FromInt16(5));
    EXPECT_EQ(counter.received[1], Variant::FromInt16(2));
    // 0 + 5 + 2: the second call adds to what the first left.
    EXPECT_EQ(counter.count, 7);
}

TEST(DispatchTest, ResultsAnswerInTheDeclaredType) {
    Counter counter;
    EXPECT_EQ(counter.CallMethod(3, {Variant::FromInt16(4)}).value, Variant::FromInt32(4));
    // Reset declares an Empty result, so its Variant() comes back unchanged.
    EXPECT_EQ(counter.CallMethod(4).value, Variant());
    EXPECT_EQ(counter.CallMethod(5).value, Variant::FromBool(true));
    EXPECT_EQ(counter.CallMethod(5).value.StoredBoolWord(), -1);
}

TEST(DispatchTest, WriteToReadOnlyPropertyIsAcceptedAndIgnored) {
    Counter counter;
    EXPECT_EQ(counter.PutProperty(2, Variant::FromText("other")), kOk);
    EXPECT_EQ(counter.GetProperty(2).value.Text(), "counter");
}

// One refused call: the member, how it is invoked, the arguments passed, and the status Invoke
// must return.
struct ErrorCase {
    const char* name;
    DispId id;
    InvokeKind kind;
    std::vector<Variant> arguments;
    HResult expected;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Rows cover unknown and negative ids, a described but unbound member, a member used as the wrong
// kind, wrong argument counts for methods and properties, and text that cannot become the declared
// number.
const ErrorCase kErrors[] = {
    {"UnknownId", 99, InvokeKind::Method, {}, kMemberNotFound},
    {"NegativeId", -1, InvokeKind::PropertyGet, {}, kMemberNotFound},
    {"DescribedButUnbound", 6, InvokeKind::Method, {}, kMemberNotFound},
    {"MethodReadAsProperty", 4, InvokeKind::PropertyGet, {}, kMemberNotFound},
    {"PropertyCalledAsMethod", 1, InvokeKind::Method, {}, kMemberNotFound},
    {"MissingArgument", 3, InvokeKind::Method, {}, kBadParamCount},
    {"ExtraArgument", 3, InvokeKind::Method, {Variant::FromInt16(1), Variant::FromInt16(2)}, kBadParamCount},
    {"ArgumentToMethodWithout", 4, InvokeKind::Method, {Variant::FromInt16(1)}, kBadParamCount},
    {"PropertyReadWithArgument", 1, InvokeKind::PropertyGet, {Variant::FromInt16(1)}, kBadParamCount},
    {"PropertyWriteWithoutValue", 1, InvokeKind::PropertyPut, {}, kBadParamCount},
    {"TextThatIsNoNumber", 3, InvokeKind::Method, {Variant::FromText("many")}, kTypeMismatch},
    {"WriteTextThatIsNoNumber", 1, InvokeKind::PropertyPut, {Variant::FromText("x")}, kTypeMismatch},
};

class DispatchErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(DispatchErrorTest, FailsWithoutCallingTheHandlerOrChangingState) {
    const ErrorCase& c = GetParam();
    Counter counter;
    // A non-zero start, so a handler that ran, such as Reset setting 0 or Add adding, would show
    // in count.
    counter.count = 3;
    const CallResult result = counter.Invoke(c.id, c.kind, c.arguments);
    EXPECT_EQ(result.status, c.expected);
    // A refused call carries no value alongside its error status.
    EXPECT_TRUE(result.value.IsEmpty());
    EXPECT_EQ(counter.count, 3);
    EXPECT_TRUE(counter.received.empty());
}

// Each row's name becomes part of the test's name, so row names must stay unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, DispatchErrorTest, testing::ValuesIn(kErrors),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(InterfaceDescriptionTest, FindsMembersByIdAndName) {
    const InterfaceDescription description = CounterInterface();
    ASSERT_NE(description.FindMember(3), nullptr);
    EXPECT_EQ(description.FindMember(3)->name, "Add");
    ASSERT_NE(description.FindMember(std::string("Label")), nullptr);
    EXPECT_EQ(description.FindMember(std::string("Label"))->id, 2);
    EXPECT_EQ(description.FindMember(7), nullptr);
    // Lookup by name matches case exactly: "label" finds nothing though "Label" exists, and id 7
    // is past the six members.
    EXPECT_EQ(description.FindMember(std::string("label")), nullptr);
}

}  // namespace
}  // namespace platform::automation
