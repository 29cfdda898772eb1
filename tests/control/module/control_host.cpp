/*
 * Hosts one control the way an automation host does: created by ProgID, driven through its
 * dispatch interface, and heard through a sink advised on its event connection point. Get, Put and
 * Call each turn a status other than kOk into a non-fatal test failure and still return, so a test
 * keeps running past one bad call. Events reach Record, which turns each into a text line, and
 * TakeEvents hands over and empties that list.
 */
#include "tests/control/module/control_host.h"

#include "contract/playback_control_contract.h"

namespace replaypane::testing_support {

using platform::automation::Variant;

std::unique_ptr<HostedControl> HostedControl::Create(std::string_view progId) {
    std::unique_ptr<HostedControl> control(new HostedControl);
    std::string detail;
    const platform::automation::HResult status =
        platform::automation::CreateByProgId(progId, &control->object_, &detail);
    // The failure message carries the decoded status and the loader's detail text, before the null
    // answer below.
    EXPECT_EQ(status, platform::automation::kOk) << platform::automation::DescribeResult(status) << " " << detail;
    if (status != platform::automation::kOk || !control->object_ || !control->object_->GetDispatch() ||
        !control->object_->Events()) {
        ADD_FAILURE() << "no control with a dispatch interface and events";
        return nullptr;
    }
    // The cookie Advise fills in is what the destructor hands back to Unadvise.
    EXPECT_EQ(control->object_->Events()->Advise(&control->sink_, &control->cookie_), platform::automation::kOk);
    return control;
}

HostedControl::~HostedControl() {
    if (object_ && object_->Events()) object_->Events()->Unadvise(cookie_);
}

Variant HostedControl::Get(platform::automation::DispId id) {
    const platform::automation::CallResult result = Members().GetProperty(id);
    EXPECT_EQ(result.status, platform::automation::kOk) << "reading member " << id;
    return result.value;
}

void HostedControl::Put(platform::automation::DispId id, const Variant& value) {
    EXPECT_EQ(Members().PutProperty(id, value), platform::automation::kOk) << "writing member " << id;
}

Variant HostedControl::Call(platform::automation::DispId id, std::initializer_list<Variant> arguments) {
    const platform::automation::CallResult result = Members().CallMethod(id, arguments);
    EXPECT_EQ(result.status, platform::automation::kOk) << "calling member " << id;
    return result.value;
}

int HostedControl::Scan() {
    Call(contract::dispid::StartImageLoad);
    int passes = 0;
    // Bounded, so that a pass that never says "done" fails the test instead of hanging it.
    while (passes < 100000 && Call(contract::dispid::ImageLoadPass).Boolean()) ++passes;
    Call(contract::dispid::FinishImageLoad);
    return passes;
}

std::vector<std::string> HostedControl::TakeEvents() {
    // std::exchange returns the recorded lines and leaves events_ empty, so each call sees only
    // the events since the previous one.
    return std::exchange(events_, {});
}

void HostedControl::Record(platform::automation::DispId id, std::span<const Variant> arguments) {
    const platform::automation::MemberDescription* event = object_->Events()->SourceInterface().FindMember(id);
    // An id the event interface does not describe is written as "?" followed by the id, for
    // example "?7".
    std::string line = event ? event->name : "?" + std::to_string(id);
    for (const Variant& argument : arguments)
        line += ":" + platform::automation::ChangeType(argument, platform::automation::VariantType::Text)->Text();
    events_.push_back(line);
}

}  // namespace replaypane::testing_support
