#pragma once

#include "platform/automation/result.h"
#include "platform/automation/type_library.h"
#include "platform/automation/variant.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform::automation {

/// A host's receiver of an object's events. Events arrive synchronously, on the thread that raised them,
/// from inside the call or timer that caused them.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void HandleEvent(DispId id, std::span<const Variant> arguments) = 0;
};

/// An EventSink that forwards to a function, for hosts that would rather not write a class.
class FunctionEventSink : public EventSink {
public:
    using Handler = std::function<void(DispId, std::span<const Variant>)>;
    explicit FunctionEventSink(Handler handler) : handler_(std::move(handler)) {}
    void HandleEvent(DispId id, std::span<const Variant> arguments) override { handler_(id, arguments); }

private:
    Handler handler_;
};

/// The outgoing side of one source interface of an object. Hosts advise a sink and get a cookie back; the
/// object fires events to every sink advised at the moment of firing.
///
/// A sink is not owned: it must stay alive until it is unadvised or the object is gone. A sink may advise or
/// unadvise (itself or others) from inside an event: a sink unadvised during a firing gets no further calls,
/// and a sink advised during a firing first hears the next event.
class ConnectionPoint {
public:
    using Cookie = std::uint32_t;

    /// The description must outlive the connection point.
    explicit ConnectionPoint(const InterfaceDescription& source) : source_(source) {}

    const InterfaceDescription& SourceInterface() const { return source_; }

    /// kInvalidArgument for a null sink; otherwise kOk and a cookie that is never 0.
    HResult Advise(EventSink* sink, Cookie* cookie);
    /// kInvalidArgument when the cookie names no advised sink.
    HResult Unadvise(Cookie cookie);

    std::size_t SinkCount() const { return connections_.size(); }

    /// Calls every advised sink with the event, in the order they were advised.
    void Fire(DispId id, std::span<const Variant> arguments);
    void Fire(DispId id, std::initializer_list<Variant> arguments);

private:
    struct Connection {
        Cookie cookie;
        EventSink* sink;
    };
    EventSink* SinkFor(Cookie cookie) const;

    const InterfaceDescription& source_;
    std::vector<Connection> connections_;
    Cookie lastCookie_ = 0;
};

}  // namespace platform::automation
