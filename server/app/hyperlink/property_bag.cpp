/*
 * Write scans the entries in order, replaces a matching key in place so its first position is
 * kept, and otherwise appends the key.
 */
#include "server/app/hyperlink/property_bag.h"

namespace app {

void PropertyBag::Write(std::string_view key, PropertyValue value) {
    for (auto& [name, stored] : entries_) {
        if (name == key) {
            stored = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(key), std::move(value));
}

}  // namespace app
