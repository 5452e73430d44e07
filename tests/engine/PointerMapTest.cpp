// The flat table the runtime keeps per-node records in: growth, erasing and reuse of slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/PointerMap.h"

using namespace lge;

namespace {

TEST(PointerMap, KeysSurviveGrowthAndErasingOthers) {
    std::vector<int> objects(5000);
    PointerMap<int> map;
    EXPECT_EQ(map.find(&objects[0]), nullptr);  // empty, without memory
    for (size_t i = 0; i < objects.size(); ++i) map[&objects[i]] = static_cast<int>(i);
    EXPECT_EQ(map.size(), objects.size());
    for (size_t i = 0; i < objects.size(); i += 2) EXPECT_TRUE(map.erase(&objects[i]));
    EXPECT_FALSE(map.erase(&objects[0]));  // already gone
    EXPECT_EQ(map.size(), objects.size() / 2);
    for (size_t i = 0; i < objects.size(); ++i) {
        const int* value = map.find(&objects[i]);
        if (i % 2 == 0) {
            EXPECT_EQ(value, nullptr) << i;
        } else {
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(*value, static_cast<int>(i));
        }
    }
    // A key put back starts from a fresh value.
    EXPECT_EQ(map[&objects[0]], 0);
    map[&objects[0]] = 7;
    EXPECT_EQ(*map.find(&objects[0]), 7);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(&objects[1]), nullptr);
}

// Nodes come and go all game long: endless adding and erasing must neither lose a key nor
// fill the table with erased slots until a search never ends.
TEST(PointerMap, ChurnKeepsEveryLiveKeyFindable) {
    std::vector<long> objects(64);
    PointerMap<std::vector<int>> map;
    for (int round = 0; round < 2000; ++round) {
        long* key = &objects[static_cast<size_t>(round % 64)];
        if (map.find(key)) {
            EXPECT_EQ(map.find(key)->front(), round - 64);
            EXPECT_TRUE(map.erase(key));
        }
        map[key].push_back(round);
        EXPECT_EQ(map.size(), static_cast<size_t>(std::min(round + 1, 64)));
    }
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_NE(map.find(&objects[i]), nullptr) << i;
}

}  // namespace
