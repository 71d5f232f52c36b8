// The flat key table behind the picture cache: it must agree with an ordinary map through
// any mix of keeping, replacing and forgetting, including keys that crowd onto the same
// entries (where an erase has to pull its neighbours back) and across the table's end.

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>

#include "engine/random.h"
#include "engine/render/key_table.h"

namespace {

using engine::KeyTable;

void ExpectSame(const KeyTable& table, const std::unordered_map<uint64_t, uint32_t>& reference,
                uint64_t keysUpTo, uint64_t (*keyOf)(uint64_t)) {
    ASSERT_EQ(table.size(), reference.size());
    for (uint64_t i = 0; i < keysUpTo; ++i) {
        const uint64_t key = keyOf(i);
        auto it = reference.find(key);
        EXPECT_EQ(table.Find(key), it == reference.end() ? KeyTable::kNone : it->second) << "key " << key;
    }
    size_t visited = 0;
    table.ForEach([&](uint64_t key, uint32_t slot) {
        ++visited;
        auto it = reference.find(key);
        ASSERT_NE(it, reference.end()) << "key " << key;
        EXPECT_EQ(slot, it->second);
    });
    EXPECT_EQ(visited, reference.size());
}

TEST(KeyTable, AgreesWithAMapThroughKeepingReplacingAndForgetting) {
    // Spread keys, keys that share their low bits (one long cluster of neighbours, which
    // wraps round the table's end) and small keys including zero.
    struct Case {
        const char* name;
        uint64_t (*keyOf)(uint64_t);
    };
    const Case cases[] = {
        {"spread", [](uint64_t i) -> uint64_t { return i * 0x9e3779b97f4a7c15ULL + 12345; }},
        {"same low bits", [](uint64_t i) -> uint64_t { return (i << 40) | 500; }},
        {"small", [](uint64_t i) -> uint64_t { return i; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyTable table;
        std::unordered_map<uint64_t, uint32_t> reference;
        engine::RandomSource random(11);
        constexpr uint64_t kKeys = 300;
        for (int step = 0; step < 4000; ++step) {
            const uint64_t key = c.keyOf(static_cast<uint64_t>(random.Range(0, static_cast<int>(kKeys))));
            if (random.Range(0.0f, 1.0f) < 0.4f) {
                EXPECT_EQ(table.Erase(key), reference.erase(key) == 1);
            } else {
                const auto slot = static_cast<uint32_t>(step);
                table.Set(key, slot);
                reference[key] = slot;
            }
            if (step % 500 == 0) ExpectSame(table, reference, kKeys, c.keyOf);
        }
        ExpectSame(table, reference, kKeys, c.keyOf);
        table.Clear();
        EXPECT_EQ(table.size(), 0u);
        EXPECT_EQ(table.Find(c.keyOf(1)), KeyTable::kNone);
        EXPECT_FALSE(table.Erase(c.keyOf(1)));
    }
}

}  // namespace
