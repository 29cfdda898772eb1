#include "tests/control/module/control_host.h"

#include "control/module/identifiers.h"

namespace replaypane::testing_support {

using automation::Variant;

std::unique_ptr<HostedControl> HostedControl::create(const std::string& progId)
{
    std::unique_ptr<HostedControl> control(new HostedControl);
    std::string detail;
    const automation::HResult status = automation::createByProgId(progId, &control->m_object, &detail);
    EXPECT_EQ(status, automation::kOk) << automation::describeResult(status) << " " << detail;
    if (status != automation::kOk || !control->m_object || !control->m_object->dispatch() ||
        !control->m_object->events()) {
        ADD_FAILURE() << "no control with a dispatch interface and events";
        return nullptr;
    }
    EXPECT_EQ(control->m_object->events()->advise(&control->m_sink, &control->m_cookie), automation::kOk);
    return control;
}

HostedControl::~HostedControl()
{
    if (m_object && m_object->events())
        m_object->events()->unadvise(m_cookie);
}

Variant HostedControl::get(automation::DispId id)
{
    const automation::CallResult result = members().getProperty(id);
    EXPECT_EQ(result.status, automation::kOk) << "reading member " << id;
    return result.value;
}

void HostedControl::put(automation::DispId id, const Variant& value)
{
    EXPECT_EQ(members().putProperty(id, value), automation::kOk) << "writing member " << id;
}

Variant HostedControl::call(automation::DispId id, std::initializer_list<Variant> arguments)
{
    const automation::CallResult result = members().callMethod(id, arguments);
    EXPECT_EQ(result.status, automation::kOk) << "calling member " << id;
    return result.value;
}

int HostedControl::scan()
{
    call(dispid::StartImageLoad);
    int passes = 0;
    // Bounded, so that a pass that never says "done" fails the test instead of hanging it.
    while (passes < 100000 && call(dispid::ImageLoadPass).boolean())
        ++passes;
    call(dispid::FinishImageLoad);
    return passes;
}

std::vector<std::string> HostedControl::takeEvents()
{
    return std::exchange(m_events, {});
}

void HostedControl::record(automation::DispId id, std::span<const Variant> arguments)
{
    const automation::MemberDescription* event = m_object->events()->sourceInterface().findMember(id);
    std::string line = event ? event->name : "?" + std::to_string(id);
    for (const Variant& argument : arguments)
        line += ":" + automation::changeType(argument, automation::VariantType::Text)->text();
    m_events.push_back(line);
}

}  // namespace replaypane::testing_support
