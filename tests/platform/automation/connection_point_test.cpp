/*
 * Tests a connection point that keeps a list of event sinks and calls each of them when an event
 * is fired. EventLog builds FunctionEventSinks that append one text line per call to a shared
 * list, so each test compares that list with the calls it expects. Advise hands back a cookie that
 * Unadvise later takes. The cases cover delivery order, removal, refusal of bad arguments, and
 * changes to the list made by a sink in the middle of a firing.
 */
#include "platform/automation/connection_point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::automation {
namespace {

// Records what each sink heard as "sink:id:first-argument".
struct EventLog {
    std::vector<std::string> lines;

    FunctionEventSink Sink(std::string name) {
        return FunctionEventSink([this, name](DispId id, std::span<const Variant> arguments) {
            std::string line = name + ":" + std::to_string(id);
            // The first argument is converted to text, so an Int16 of 1 logs as "1".
            if (!arguments.empty()) line += ":" + ChangeType(arguments[0], VariantType::Text)->Text();
            lines.push_back(line);
        });
    }
};

class ConnectionPointTest : public testing::Test {
protected:
    InterfaceDescription source{Guid{}, "_DEvents", "", {}};
    ConnectionPoint point{source};
    EventLog log;
};

TEST_F(ConnectionPointTest, EverySinkHearsEventsInAdviseOrderWithArguments) {
    auto first = log.Sink("a");
    auto second = log.Sink("b");
    ConnectionPoint::Cookie cookieA = 0, cookieB = 0;
    ASSERT_EQ(point.Advise(&first, &cookieA), kOk);
    ASSERT_EQ(point.Advise(&second, &cookieB), kOk);
    // Cookies are nonzero and distinct; zero is refused by Unadvise below, so it can stand for no
    // cookie.
    EXPECT_NE(cookieA, 0u);
    EXPECT_NE(cookieA, cookieB);

    point.Fire(2, {Variant::FromInt16(1)});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a:2:1", "b:2:1"}));
}

TEST_F(ConnectionPointTest, UnadvisedSinkHearsNothingMore) {
    auto sink = log.Sink("a");
    ConnectionPoint::Cookie cookie = 0;
    point.Advise(&sink, &cookie);
    EXPECT_EQ(point.Unadvise(cookie), kOk);
    point.Fire(1, {Variant::FromText("x")});
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(point.SinkCount(), 0u);
}

TEST_F(ConnectionPointTest, BadCookiesAndNullSinksAreRefused) {
    ConnectionPoint::Cookie cookie = 0;
    EXPECT_EQ(point.Advise(nullptr, &cookie), kInvalidArgument);
    EXPECT_EQ(point.Unadvise(0), kInvalidArgument);
    // Zero and a cookie that was never handed out are both refused.
    EXPECT_EQ(point.Unadvise(12345), kInvalidArgument);

    auto sink = log.Sink("a");
    point.Advise(&sink, &cookie);
    EXPECT_EQ(point.Unadvise(cookie), kOk);
    EXPECT_EQ(point.Unadvise(cookie), kInvalidArgument);  // a second time
}

TEST_F(ConnectionPointTest, SinkMayChangeTheListWhileAnEventIsFired) {
    // The first sink removes the second and adds a third during the firing: the second must not be called
    // (it may be gone), the third first hears the next event.
    ConnectionPoint::Cookie cookieA = 0, cookieB = 0, cookieC = 0;
    auto second = log.Sink("b");
    auto third = log.Sink("c");
    FunctionEventSink first([&](DispId id, std::span<const Variant>) {
        log.lines.push_back("a:" + std::to_string(id));
        if (id == 1) {
            point.Unadvise(cookieB);
            point.Advise(&third, &cookieC);
        }
    });
    point.Advise(&first, &cookieA);
    point.Advise(&second, &cookieB);

    // On the first firing, only a is logged: b was removed, and c was added too late for that
    // event. The second firing reaches a and then c.
    point.Fire(1, std::span<const Variant>());
    point.Fire(2, std::span<const Variant>());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a:1", "a:2", "c:2"}));
}

}  // namespace
}  // namespace platform::automation
