/*
 * Finds a value by name; gives a copy, or nothing when never written.
 */
#include "platform/automation/property_bag.h"

namespace platform::automation {

std::optional<Variant> PropertyBag::Read(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

}  // namespace platform::automation
