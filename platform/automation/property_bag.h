#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/automation/variant.h"

namespace platform::automation {

/// What a container keeps of an object in its document: named values the object writes when the
/// document is saved and reads back when it is loaded. The container owns the bag and stores it as it
/// likes; an object sees only names and values.
class PropertyBag {
public:
    void Write(const std::string& name, const Variant& value) { values_[name] = value; }
    /// The value written under `name`, or nothing.
    std::optional<Variant> Read(const std::string& name) const;
    const std::map<std::string, Variant>& Values() const { return values_; }

private:
    std::map<std::string, Variant> values_;
};

}  // namespace platform::automation
