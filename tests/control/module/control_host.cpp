#include "tests/control/module/control_host.h"

#include "contract/playback_control_contract.h"

namespace replaypane::testing_support {

using platform::automation::Variant;

std::unique_ptr<HostedControl> HostedControl::create(std::string_view progId) {
    std::unique_ptr<HostedControl> control(new HostedControl);
    std::string detail;
    const platform::automation::HResult status =
        platform::automation::createByProgId(progId, &control->object_, &detail);
    EXPECT_EQ(status, platform::automation::kOk) << platform::automation::describeResult(status) << " " << detail;
    if (status != platform::automation::kOk || !control->object_ || !control->object_->dispatch() ||
        !control->object_->events()) {
        ADD_FAILURE() << "no control with a dispatch interface and events";
        return nullptr;
    }
    EXPECT_EQ(control->object_->events()->advise(&control->sink_, &control->cookie_), platform::automation::kOk);
    return control;
}

HostedControl::~HostedControl() {
    if (object_ && object_->events()) object_->events()->unadvise(cookie_);
}

Variant HostedControl::get(platform::automation::DispId id) {
    const platform::automation::CallResult result = members().getProperty(id);
    EXPECT_EQ(result.status, platform::automation::kOk) << "reading member " << id;
    return result.value;
}

void HostedControl::put(platform::automation::DispId id, const Variant& value) {
    EXPECT_EQ(members().putProperty(id, value), platform::automation::kOk) << "writing member " << id;
}

Variant HostedControl::call(platform::automation::DispId id, std::initializer_list<Variant> arguments) {
    const platform::automation::CallResult result = members().callMethod(id, arguments);
    EXPECT_EQ(result.status, platform::automation::kOk) << "calling member " << id;
    return result.value;
}

int HostedControl::scan() {
    call(contract::dispid::StartImageLoad);
    int passes = 0;
    // Bounded, so that a pass that never says "done" fails the test instead of hanging it.
    while (passes < 100000 && call(contract::dispid::ImageLoadPass).boolean()) ++passes;
    call(contract::dispid::FinishImageLoad);
    return passes;
}

std::vector<std::string> HostedControl::takeEvents() {
    return std::exchange(events_, {});
}

void HostedControl::record(platform::automation::DispId id, std::span<const Variant> arguments) {
    const platform::automation::MemberDescription* event = object_->events()->sourceInterface().findMember(id);
    std::string line = event ? event->name : "?" + std::to_string(id);
    for (const Variant& argument : arguments)
        line += ":" + platform::automation::changeType(argument, platform::automation::VariantType::Text)->text();
    events_.push_back(line);
}

}  // namespace replaypane::testing_support
