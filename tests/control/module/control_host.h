#pragma once

#include "platform/automation/connection_point.h"
#include "platform/automation/host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace replaypane::testing_support {

/// One control created by ProgID the way a host creates it, driven only by dispatch id, with a sink
/// advised on its event connection point that records every event as "Name:arg:arg" (names from the
/// event interface the object describes).
class HostedControl {
public:
    /// Creates the control; fails the current test (and answers nullptr) when creation fails.
    static std::unique_ptr<HostedControl> create(std::string_view progId);

    ~HostedControl();

    automation::Variant get(automation::DispId id);
    void put(automation::DispId id, const automation::Variant& value);
    automation::Variant call(automation::DispId id, std::initializer_list<automation::Variant> arguments = {});

    /// A complete staged scan: StartImageLoad, ImageLoadPass until FALSE, FinishImageLoad. Answers the
    /// number of passes that said more stills remain.
    int scan();

    automation::Object& object() { return *object_; }
    automation::Dispatch& members() { return *object_->dispatch(); }
    std::vector<std::string> takeEvents();

private:
    HostedControl() = default;

    std::vector<std::string> events_;
    automation::FunctionEventSink sink_{
        [this](automation::DispId id, std::span<const automation::Variant> a) { record(id, a); }};
    std::shared_ptr<automation::Object> object_;  // ends before the sink it calls
    automation::ConnectionPoint::Cookie cookie_ = 0;

    void record(automation::DispId id, std::span<const automation::Variant> arguments);
};

}  // namespace replaypane::testing_support
