// The day list's order, the minute index, and minute lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "control/panel/catalogue.h"

namespace replaypane {
namespace {

// Every still falls on the same day, 2003-05-12, so only the minute and time key decide the order.
StillRecord At(const std::string& name, int minute, int32_t timeKey) {
    return {name, 2003, 5, 12, minute, timeKey};
}

// Walks forward from First through Next until kNoFrame; an empty catalogue gives an empty vector.
std::vector<std::string> NamesInOrder(const Catalogue& catalogue) {
    std::vector<std::string> names;
    for (FrameRef ref = catalogue.First(); ref != kNoFrame; ref = catalogue.Next(ref))
        names.emplace_back(catalogue.Entry(ref).Name());
    return names;
}

// Backward links must mirror forward links, or stepping back and markers go astray.
void ExpectConsistentLinks(const Catalogue& catalogue) {
    // Starting from kNoFrame means the first entry's Prev must be kNoFrame, and for an empty list
    // Last must be kNoFrame too.
    FrameRef previous = kNoFrame;
    for (FrameRef ref = catalogue.First(); ref != kNoFrame; ref = catalogue.Next(ref)) {
        ASSERT_EQ(catalogue.Prev(ref), previous);
        previous = ref;
    }
    EXPECT_EQ(catalogue.Last(), previous);
}

// Both stills fall in minute 615; the second one added has the smaller key, 10000 against 30000,
// so it is linked in front and takes over the minute slot.
TEST(CatalogueOrder, LaterListedEarlierStillGoesFirst) {
    Catalogue catalogue;
    catalogue.Insert(At("101530", 615, 30000));
    catalogue.Insert(At("101510", 615, 10000));
    EXPECT_EQ(NamesInOrder(catalogue), (std::vector<std::string>{"101510", "101530"}));
    EXPECT_EQ(catalogue.Entry(catalogue.Minutes()[615]).Name(), "101510");
}

// Three stills share minute 600 and key 5000, so they keep the order they were added in, and the
// minute slot stays on the first even after equal ones arrive.
TEST(CatalogueOrder, EqualKeysKeepTheOrderOfAdding) {
    Catalogue catalogue;
    catalogue.Insert(At("b-late", 700, 5000));
    catalogue.Insert(At("a-first", 600, 5000));
    catalogue.Insert(At("a-second", 600, 5000));
    catalogue.Insert(At("a-third", 600, 5000));
    EXPECT_EQ(NamesInOrder(catalogue), (std::vector<std::string>{"a-first", "a-second", "a-third", "b-late"}));
    EXPECT_EQ(catalogue.Entry(catalogue.Minutes()[600]).Name(), "a-first");
}

TEST(CatalogueOrder, NamesAreCutTo31Characters) {
    Catalogue catalogue;
    const std::string longName(40, 'x');
    catalogue.Insert(At(longName, 0, 0));
    // A 40-character name comes back as its first 31 characters.
    EXPECT_EQ(catalogue.Entry(catalogue.First()).Name(), longName.substr(0, 31));
}

// Whatever order stills arrive in (the listing order of a file system is its own), the day list is the
// stable sort of the arrivals by ordering key. Keys include the odd ones names can give: negative
// sub-seconds, seconds past 59.
TEST(CatalogueOrder, AnyArrivalOrderGivesTheStableSortedList) {
    struct Arrival {
        int minute;
        int32_t timeKey;
        std::string name;
    };
    // The fixed seed makes every run build the same 6000 arrivals.
    std::mt19937 random(2003);
    // "read while adding" walks the list after every still, so late stills are linked one at a time
    // rather than in one sorted batch.
    for (const char* order : {"ascending", "descending", "shuffled", "read while adding"}) {
        SCOPED_TRACE(order);
        std::vector<Arrival> arrivals;
        for (int i = 0; i < 6000; ++i) {
            const int minute = static_cast<int>(random() % 1440);
            // random() % 12 gives 0..11, so keys run from -48 up to 11 * 9000 - 48 = 98952; with
            // only 12 values over about four stills per minute, ties are common.
            const int32_t timeKey = static_cast<int32_t>(random() % 12) * 9000 - 48;  // repeats on purpose
            arrivals.push_back({minute, timeKey, std::to_string(i)});
        }
        // Keys from neighbouring minutes overlap: minute 10 with key 98952 gives 698952, which is
        // above minute 11 with key 0 (660000), so that minute-11 still sorts first.
        auto key = [](const Arrival& a) { return int64_t{a.minute} * 60000 + a.timeKey; };
        // The shuffled run and the read-while-adding run keep the generated random order.
        if (std::string(order) == "ascending")
            std::stable_sort(arrivals.begin(), arrivals.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
        if (std::string(order) == "descending")
            std::stable_sort(arrivals.begin(), arrivals.end(), [&](auto& a, auto& b) { return key(a) > key(b); });

        Catalogue catalogue;
        const bool readWhileAdding = std::string(order) == "read while adding";
        for (const Arrival& a : arrivals) {
            catalogue.Insert(At(a.name, a.minute, a.timeKey));
            if (readWhileAdding) {
                // Only First is read here, but it is read after every single insert.
                ASSERT_NE(catalogue.First(), kNoFrame);
            }
        }

        // The stable sort of the arrival order is the reference, so equal keys keep the order they
        // arrived in.
        std::vector<Arrival> expected = arrivals;
        std::stable_sort(expected.begin(), expected.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
        std::vector<std::string> expectedNames;
        for (const Arrival& a : expected) expectedNames.push_back(a.name);
        ASSERT_EQ(NamesInOrder(catalogue), expectedNames);
        ExpectConsistentLinks(catalogue);

        // Each minute slot holds that minute's smallest time key, the first added on a tie.
        for (int m = 0; m < 1440; ++m) {
            const Arrival* best = nullptr;
            for (const Arrival& a : arrivals)
                if (a.minute == m && (best == nullptr || a.timeKey < best->timeKey)) best = &a;
            const FrameRef slot = catalogue.Minutes()[m];
            // A minute that received no still must have an empty slot.
            if (best == nullptr)
                ASSERT_EQ(slot, kNoFrame) << m;
            else
                ASSERT_EQ(catalogue.Entry(slot).Name(), best->name) << m;
        }
    }
}

TEST(CatalogueOrder, ClearEmptiesTheDayButKeepsTheRing) {
    Catalogue catalogue;
    // A still added with AddToRing goes into the ring, not the day list, so Clear must leave it in
    // place.
    catalogue.AddToRing(At("ring", 10, 0));
    catalogue.Insert(At("day", 10, 0));
    catalogue.SetCurrent(catalogue.First());
    catalogue.Clear();
    EXPECT_TRUE(catalogue.IsEmpty());
    EXPECT_EQ(catalogue.Current(), kNoFrame);
    // Clear also empties the minute index and drops the current frame.
    EXPECT_EQ(catalogue.Minutes()[10], kNoFrame);
    EXPECT_EQ(catalogue.Entry(catalogue.Newest()).Name(), "ring");
    // Inserting after a clear starts a fresh, consistent list.
    catalogue.Insert(At("again-b", 20, 0));
    catalogue.Insert(At("again-a", 5, 0));
    EXPECT_EQ(NamesInOrder(catalogue), (std::vector<std::string>{"again-a", "again-b"}));
    ExpectConsistentLinks(catalogue);
}

struct LookupRow {
    const char* label;
    int minute;
    SearchDirection direction;
    int found;  // -1: nothing found
};

TEST(MinuteLookup, FindsTheNearestFilledMinuteBothWays) {
    Catalogue catalogue;
    // The filled minutes are 420 (two stills), 495 and 599; every other minute is a gap.
    catalogue.Insert(At("0700a", 420, 0));
    catalogue.Insert(At("0700b", 420, 30000));
    catalogue.Insert(At("0815", 495, 0));
    catalogue.Insert(At("0959", 599, 0));
    const auto F = SearchDirection::Forwards;
    const auto B = SearchDirection::Backwards;
    // A search that runs off the end of the day turns back the other way, and minutes outside
    // 0..1439 are clamped first; for example 5000 becomes 1439, finds nothing ahead and turns back
    // to 599.
    const LookupRow rows[] = {
        {"forwards onto a filled minute", 420, F, 420},
        {"forwards into a gap", 421, F, 495},
        {"forwards from the start of the day", 0, F, 420},
        {"forwards past the last turns back", 600, F, 599},
        {"forwards from the last minute turns back", 1439, F, 599},
        {"forwards clamps below the day", -30, F, 420},
        {"forwards clamps above the day", 5000, F, 599},
        {"backwards into a gap", 494, B, 420},
        {"backwards onto a filled minute", 495, B, 495},
        {"backwards before the first turns forwards", 419, B, 420},
        {"backwards from the end of the day", 1439, B, 599},
        {"backwards clamps below the day", -1, B, 420},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Clearing the current frame makes each row's Current check reflect only its own lookup.
        catalogue.SetCurrent(kNoFrame);
        // GoToMinute returns the minute it found, not a frame reference.
        EXPECT_EQ(catalogue.GoToMinute(row.minute, row.direction), row.found);
        // The current frame is the first still of the minute found.
        EXPECT_EQ(catalogue.Current(), catalogue.Minutes()[row.found]);
    }
}

TEST(MinuteLookup, EmptyDayLeavesTheCurrentFrameAlone) {
    Catalogue catalogue;
    catalogue.SetCurrent(catalogue.Newest());
    // On an empty day both directions return -1 and Current is left unchanged.
    EXPECT_EQ(catalogue.GoToMinute(600, SearchDirection::Forwards), -1);
    EXPECT_EQ(catalogue.GoToMinute(600, SearchDirection::Backwards), -1);
    EXPECT_EQ(catalogue.Current(), catalogue.Newest());
}

}  // namespace
}  // namespace replaypane
