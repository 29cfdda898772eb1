#include "platform/automation/type_library.h"

#include <algorithm>

namespace platform::automation {

namespace {

template <typename Item, typename Predicate>
const Item* findIn(const std::vector<Item>& items, Predicate predicate) {
    const auto found = std::find_if(items.begin(), items.end(), predicate);
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

const MemberDescription* InterfaceDescription::findMember(DispId wanted) const {
    return findIn(members, [&](const MemberDescription& m) { return m.id == wanted; });
}

const MemberDescription* InterfaceDescription::findMember(const std::string& wanted) const {
    return findIn(members, [&](const MemberDescription& m) { return m.name == wanted; });
}

const InterfaceDescription* TypeLibrary::findInterface(const Guid& wanted) const {
    return findIn(interfaces, [&](const InterfaceDescription& i) { return i.id == wanted; });
}

const InterfaceDescription* TypeLibrary::findInterface(const std::string& wanted) const {
    return findIn(interfaces, [&](const InterfaceDescription& i) { return i.name == wanted; });
}

const ClassDescription* TypeLibrary::findClass(const Guid& wanted) const {
    return findIn(classes, [&](const ClassDescription& c) { return c.id == wanted; });
}

}  // namespace platform::automation
