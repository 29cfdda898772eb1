#include "platform/automation/dispatch.h"

namespace automation {

HResult Dispatch::putProperty(DispId id, const Variant& value)
{
    return invoke(id, InvokeKind::PropertyPut, std::span<const Variant>(&value, 1)).status;
}

CallResult Dispatch::callMethod(DispId id, std::initializer_list<Variant> arguments)
{
    return invoke(id, InvokeKind::Method, std::span<const Variant>(arguments.begin(), arguments.size()));
}

DispatchTable::DispatchTable(const InterfaceDescription& description)
    : m_description(description)
{
}

void DispatchTable::bindProperty(DispId id, Getter getter, Setter setter)
{
    m_handlers[id] = Handlers{m_description.findMember(id), std::move(getter), std::move(setter), {}};
}

void DispatchTable::bindMethod(DispId id, Method method)
{
    m_handlers[id] = Handlers{m_description.findMember(id), {}, {}, std::move(method)};
}

namespace {

// The declared result type of a call; Empty for a property write.
VariantType resultType(const MemberDescription& member, InvokeKind kind)
{
    return kind == InvokeKind::PropertyPut ? VariantType::Empty : member.type;
}

}  // namespace

CallResult DispatchTable::invoke(DispId id, InvokeKind kind, std::span<const Variant> arguments) const
{
    // Each call of a scan goes through here, so the member's description is found once, at binding.
    const auto handlers = m_handlers.find(id);
    if (handlers == m_handlers.end() || !handlers->second.member)
        return {kMemberNotFound, {}};
    const MemberDescription* member = handlers->second.member;

    const bool isProperty = member->kind == MemberKind::Property;
    if (isProperty == (kind == InvokeKind::Method))
        return {kMemberNotFound, {}};

    // The declared argument types: none for a read, the property's type for a write.
    std::vector<VariantType> declared;
    if (kind == InvokeKind::PropertyPut)
        declared.push_back(member->type);
    for (const ParameterDescription& parameter : member->parameters)
        declared.push_back(parameter.type);
    if (arguments.size() != declared.size())
        return {kBadParamCount, {}};

    std::vector<Variant> converted;
    converted.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        auto value = changeType(arguments[i], declared[i]);
        if (!value)
            return {kTypeMismatch, {}};
        converted.push_back(std::move(*value));
    }

    Variant result;
    switch (kind) {
    case InvokeKind::PropertyGet:
        if (handlers->second.getter)
            result = handlers->second.getter();
        break;
    case InvokeKind::PropertyPut:
        if (handlers->second.setter)
            handlers->second.setter(converted.front());
        break;
    case InvokeKind::Method:
        if (!handlers->second.method)
            return {kMemberNotFound, {}};
        result = handlers->second.method(converted);
        break;
    }
    // A handler that returns a value of another type still answers in the declared type.
    auto typed = changeType(result, resultType(*member, kind));
    return {kOk, typed ? std::move(*typed) : Variant()};
}

}  // namespace automation
