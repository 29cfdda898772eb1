/*
 * Answers lookups in a type library by linear scan. Each finder hands one field comparison to a
 * shared helper, which walks a vector and returns a pointer to the first element that matches, or
 * nullptr.
 */
#include "platform/automation/type_library.h"

#include <algorithm>

namespace platform::automation {

namespace {

// With duplicate ids or names, the earliest in vector order wins. The pointer points into the
// vector, so adding or removing elements there invalidates it.
template <typename Item, typename Predicate>
const Item* FindIn(const std::vector<Item>& items, Predicate predicate) {
    const auto found = std::find_if(items.begin(), items.end(), predicate);
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

const MemberDescription* InterfaceDescription::FindMember(DispId wanted) const {
    return FindIn(members, [&](const MemberDescription& m) { return m.id == wanted; });
}

const MemberDescription* InterfaceDescription::FindMember(const std::string& wanted) const {
    return FindIn(members, [&](const MemberDescription& m) { return m.name == wanted; });
}

const InterfaceDescription* TypeLibrary::FindInterface(const Guid& wanted) const {
    return FindIn(interfaces, [&](const InterfaceDescription& i) { return i.id == wanted; });
}

const InterfaceDescription* TypeLibrary::FindInterface(const std::string& wanted) const {
    return FindIn(interfaces, [&](const InterfaceDescription& i) { return i.name == wanted; });
}

const ClassDescription* TypeLibrary::FindClass(const Guid& wanted) const {
    return FindIn(classes, [&](const ClassDescription& c) { return c.id == wanted; });
}

}  // namespace platform::automation
