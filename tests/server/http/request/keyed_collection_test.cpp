/*
 * Tests KeyedCollection, which stores items under string keys compared without regard to ASCII
 * letter case. It keeps insertion order for iteration and throws on a duplicate or missing key.
 */
#include "server/http/request/keyed_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace server::http {
namespace {

// Collects the keys in iteration order, each with the spelling it was added under.
std::vector<std::string> Keys(const KeyedCollection<int>& collection) {
    std::vector<std::string> keys;
    for (const auto& entry : collection) keys.push_back(entry.key);
    return keys;
}

TEST(KeyedCollectionTest, KeysIgnoreAsciiLetterCaseOnly) {
    KeyedCollection<int> collection;
    collection.Add("Host", 1);
    collection.Add("\xC4", 2);  // non-ASCII bytes are compared as they are
    EXPECT_EQ(collection.Item("host"), 1);
    EXPECT_EQ(collection.Item("HOST"), 1);
    EXPECT_EQ(collection.Item("\xC4"), 2);
    // A different non-ASCII byte is a miss, since case folding applies only to ASCII letters.
    EXPECT_THROW(collection.Item("\xE4"), MissingKeyError);
    EXPECT_THROW(collection.Item("Hos"), MissingKeyError);
}

TEST(KeyedCollectionTest, DuplicateAddFailsAndLeavesCollectionUnchanged) {
    KeyedCollection<int> collection;
    collection.Add("a", 1);
    EXPECT_THROW(collection.Add("A", 2), DuplicateKeyError);
    EXPECT_EQ(collection.Count(), 1u);
    EXPECT_EQ(collection.Item("a"), 1);
}

TEST(KeyedCollectionTest, RemoveTakesTheItemAndReAddGoesToTheEnd) {
    KeyedCollection<int> collection;
    collection.Add("a", 1);
    collection.Add("b", 2);
    collection.Add("c", 3);
    // Remove returns the removed item. Afterwards a key differing only in case can be added again;
    // it goes after the remaining entries and keeps its new spelling.
    EXPECT_EQ(collection.Remove("A"), 1);
    EXPECT_THROW(collection.Remove("a"), MissingKeyError);
    collection.Add("A", 4);
    EXPECT_EQ(Keys(collection), (std::vector<std::string>{"b", "c", "A"}));
}

}  // namespace
}  // namespace server::http
