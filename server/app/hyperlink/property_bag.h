#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace app {

/// A stored property: a flag, a 32-bit number or a text.
using PropertyValue = std::variant<bool, std::int32_t, std::string>;

/// The properties a form stores for one of its controls, in the order they were written: what a control
/// reads when the form loads and writes when the form is saved.
class PropertyBag {
public:
    /// The value stored under `key`, or `defaultValue` when there is none or it is of another kind.
    template <typename Value>
    Value Read(std::string_view key, Value defaultValue) const {
        for (const auto& [name, value] : entries_)
            if (name == key && std::holds_alternative<Value>(value)) return std::get<Value>(value);
        return defaultValue;
    }

    /// Stores `value` under `key`, replacing an earlier value in its place.
    void Write(std::string_view key, PropertyValue value);

    const std::vector<std::pair<std::string, PropertyValue>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, PropertyValue>> entries_;
};

}  // namespace app
