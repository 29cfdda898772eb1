#include "platform/automation/connection_point.h"

#include <algorithm>

namespace platform::automation {

HResult ConnectionPoint::Advise(EventSink* sink, Cookie* cookie) {
    if (!sink || !cookie) return kInvalidArgument;
    *cookie = ++lastCookie_;
    connections_.push_back({*cookie, sink});
    return kOk;
}

HResult ConnectionPoint::Unadvise(Cookie cookie) {
    const auto found =
        std::find_if(connections_.begin(), connections_.end(), [&](const Connection& c) { return c.cookie == cookie; });
    if (found == connections_.end()) return kInvalidArgument;
    connections_.erase(found);
    return kOk;
}

EventSink* ConnectionPoint::SinkFor(Cookie cookie) const {
    for (const Connection& connection : connections_) {
        if (connection.cookie == cookie) return connection.sink;
    }
    return nullptr;
}

void ConnectionPoint::Fire(DispId id, std::span<const Variant> arguments) {
    // A sink may change the list while it runs, so walk a snapshot of the cookies and look each one up again
    // just before its call.
    std::vector<Cookie> cookies;
    cookies.reserve(connections_.size());
    for (const Connection& connection : connections_) cookies.push_back(connection.cookie);
    for (Cookie cookie : cookies) {
        if (EventSink* sink = SinkFor(cookie)) sink->HandleEvent(id, arguments);
    }
}

void ConnectionPoint::Fire(DispId id, std::initializer_list<Variant> arguments) {
    Fire(id, std::span<const Variant>(arguments.begin(), arguments.size()));
}

}  // namespace platform::automation
