#pragma once

#include <string_view>

#include "server/http/request/keyed_collection.h"

namespace server::http {

// True when the collection holds an item under `key` (letter case ignored). Only a missing-key failure of
// the lookup counts as absent; any other failure counts as present. Never throws.
template <typename T>
bool FieldExists(const KeyedCollection<T>& collection, std::string_view key) noexcept {
    try {
        collection.Item(key);
        return true;
    } catch (const MissingKeyError&) {
        return false;
    } catch (...) {
        return true;
    }
}

}  // namespace server::http
