/*
 * Routes automation calls by member id to bound handlers. PutProperty and CallMethod wrap one
 * value or a braced list into a span for Invoke. DispatchTable keeps, per id, the member's
 * description, its declared argument types and the bound getter, setter or method. Invoke checks
 * the member, the call kind and the argument count, converting arguments with ChangeType when
 * needed. Call then runs the handler and converts its result to the member's type.
 */
#include "platform/automation/dispatch.h"

namespace platform::automation {

HResult Dispatch::PutProperty(DispId id, const Variant& value) {
    return Invoke(id, InvokeKind::PropertyPut, std::span<const Variant>(&value, 1)).status;
}

CallResult Dispatch::CallMethod(DispId id, std::initializer_list<Variant> arguments) {
    return Invoke(id, InvokeKind::Method, std::span<const Variant>(arguments.begin(), arguments.size()));
}

DispatchTable::DispatchTable(const InterfaceDescription& description) : description_(description) {}

// With no description for the id, member stays null, and Invoke answers kMemberNotFound even
// though handlers were bound. A property's own type goes first, so a write's value is checked
// against it.
DispatchTable::Handlers DispatchTable::Describe(DispId id) const {
    Handlers handlers;
    handlers.member = description_.FindMember(id);
    if (!handlers.member) return handlers;
    if (handlers.member->kind == MemberKind::Property) handlers.declared.push_back(handlers.member->type);
    for (const ParameterDescription& parameter : handlers.member->parameters)
        handlers.declared.push_back(parameter.type);
    return handlers;
}

DispatchTable::Handlers& DispatchTable::Slot(DispId id) {
    // Ids outside 0 to kDenseIds-1 go to the map. Dense ids grow the vector, and any gaps hold
    // Handlers with no member, which Invoke also treats as not found.
    if (id < 0 || id >= kDenseIds) return sparse_[id];
    if (static_cast<std::size_t>(id) >= dense_.size()) dense_.resize(static_cast<std::size_t>(id) + 1);
    return dense_[static_cast<std::size_t>(id)];
}

const DispatchTable::Handlers* DispatchTable::Find(DispId id) const {
    if (id >= 0 && static_cast<std::size_t>(id) < dense_.size()) return &dense_[static_cast<std::size_t>(id)];
    const auto found = sparse_.find(id);
    return found == sparse_.end() ? nullptr : &found->second;
}

void DispatchTable::BindProperty(DispId id, Getter getter, Setter setter) {
    Handlers handlers = Describe(id);
    handlers.getter = std::move(getter);
    handlers.setter = std::move(setter);
    // Binding again replaces every handler of the id, so binding a method over a property drops
    // its getter and setter.
    Slot(id) = std::move(handlers);
}

void DispatchTable::BindMethod(DispId id, Method method) {
    Handlers handlers = Describe(id);
    handlers.method = std::move(method);
    Slot(id) = std::move(handlers);
}

namespace {

bool AllOfDeclaredTypes(std::span<const Variant> arguments, std::span<const VariantType> declared) {
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i].Type() != declared[i]) return false;
    return true;
}

// A handler that returns a value of another type still answers in the declared type.
CallResult Answer(Variant&& result, VariantType declared) {
    if (result.Type() == declared) return {kOk, std::move(result)};
    auto typed = ChangeType(result, declared);
    // A result that cannot be converted still answers kOk, with an empty Variant.
    return {kOk, typed ? std::move(*typed) : Variant()};
}

}  // namespace

CallResult DispatchTable::Invoke(DispId id, InvokeKind kind, std::span<const Variant> arguments) const {
    const Handlers* handlers = Find(id);
    if (!handlers || !handlers->member) return {kMemberNotFound, {}};

    const bool isProperty = handlers->member->kind == MemberKind::Property;
    // The two sides are both true or both false exactly when a property is called as a method, or
    // a method is read or written as a property.
    if (isProperty == (kind == InvokeKind::Method)) return {kMemberNotFound, {}};

    // The declared argument types: none for a read, the property's type for a write.
    const std::span<const VariantType> declared =
        kind == InvokeKind::PropertyGet ? std::span<const VariantType>() : std::span(handlers->declared);
    if (arguments.size() != declared.size()) return {kBadParamCount, {}};

    // Hosts mostly pass exactly the declared types; only other calls pay for a converted copy.
    if (AllOfDeclaredTypes(arguments, declared)) return Call(*handlers, kind, arguments);
    std::vector<Variant> converted;
    converted.reserve(arguments.size());
    // One unconvertible argument fails the whole call before any handler runs.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        auto value = ChangeType(arguments[i], declared[i]);
        if (!value) return {kTypeMismatch, {}};
        converted.push_back(std::move(*value));
    }
    return Call(*handlers, kind, converted);
}

CallResult DispatchTable::Call(const Handlers& handlers, InvokeKind kind, std::span<const Variant> arguments) {
    switch (kind) {
        case InvokeKind::PropertyGet:
            return Answer(handlers.getter ? handlers.getter() : Variant(), handlers.member->type);
        case InvokeKind::PropertyPut:
            // front() exists because a write passed the count check against at least the
            // property's type. Without a setter, the value is dropped and the write still answers
            // kOk.
            if (handlers.setter) handlers.setter(arguments.front());
            return {kOk, {}};  // a write answers nothing
        case InvokeKind::Method:
            if (!handlers.method) return {kMemberNotFound, {}};
            return Answer(handlers.method(arguments), handlers.member->type);
    }
    // Reached only for a kind outside the three listed.
    return {kMemberNotFound, {}};
}

}  // namespace platform::automation
