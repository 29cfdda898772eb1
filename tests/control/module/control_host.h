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
    static std::unique_ptr<HostedControl> Create(std::string_view progId);

    ~HostedControl();

    platform::automation::Variant Get(platform::automation::DispId id);
    void Put(platform::automation::DispId id, const platform::automation::Variant& value);
    platform::automation::Variant Call(platform::automation::DispId id,
                                       std::initializer_list<platform::automation::Variant> arguments = {});

    /// A complete staged scan: StartImageLoad, ImageLoadPass until FALSE, FinishImageLoad. Answers the
    /// number of passes that said more stills remain.
    int Scan();

    platform::automation::Object& Object() { return *object_; }
    platform::automation::Dispatch& Members() { return *object_->GetDispatch(); }
    std::vector<std::string> TakeEvents();

private:
    HostedControl() = default;

    std::vector<std::string> events_;
    platform::automation::FunctionEventSink sink_{
        [this](platform::automation::DispId id, std::span<const platform::automation::Variant> a) { Record(id, a); }};
    std::shared_ptr<platform::automation::Object> object_;  // ends before the sink it calls
    platform::automation::ConnectionPoint::Cookie cookie_ = 0;

    void Record(platform::automation::DispId id, std::span<const platform::automation::Variant> arguments);
};

}  // namespace replaypane::testing_support
