#pragma once

#include <cstddef>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace server::http {

class KeyedCollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Adding under a key that is already present (in any letter case).
class DuplicateKeyError : public KeyedCollectionError {
public:
    explicit DuplicateKeyError(std::string_view key)
        : KeyedCollectionError("key already present: \"" + std::string(key) + "\"") {}
};

// Looking up or removing a key that is not present.
class MissingKeyError : public KeyedCollectionError {
public:
    explicit MissingKeyError(std::string_view key)
        : KeyedCollectionError("no item under key: \"" + std::string(key) + "\"") {}
};

// Ordered items under text keys; keys compare without regard to ASCII letter case, other bytes as they are.
// Iteration yields entries in the order they were added; each entry keeps its key as it was written.
template <typename T>
class KeyedCollection {
public:
    struct Entry {
        std::string key;
        T item;
    };

    // Throws DuplicateKeyError when the key is present in any letter case; the collection is then unchanged.
    void Add(std::string key, T item) {
        std::string folded = Fold(key);
        if (index_.contains(folded)) throw DuplicateKeyError(key);
        entries_.push_back(Entry{std::move(key), std::move(item)});
        index_.emplace(std::move(folded), std::prev(entries_.end()));
    }

    // Throws MissingKeyError when no item is stored under the key.
    const T& Item(std::string_view key) const { return Find(key)->item; }

    // Takes the item out and returns it. Throws MissingKeyError when no item is stored under the key.
    T Remove(std::string_view key) {
        auto entry = Find(key);
        T item = std::move(entry->item);
        index_.erase(Fold(key));
        entries_.erase(entry);
        return item;
    }

    bool Contains(std::string_view key) const { return index_.contains(Fold(key)); }
    std::size_t Count() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    using Entries = std::list<Entry>;

    static std::string Fold(std::string_view key) {
        std::string folded(key);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return folded;
    }

    typename Entries::iterator Find(std::string_view key) const {
        auto found = index_.find(Fold(key));
        if (found == index_.end()) throw MissingKeyError(key);
        return found->second;
    }

    Entries entries_;
    std::unordered_map<std::string, typename Entries::iterator> index_;
};

}  // namespace server::http
