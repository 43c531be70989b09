// The designer-authored table behind the catalogues and template lists.
#include "engine/KeyedTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(KeyedTable, KeepsAuthoredOrderAndRefusesARepeatedKey) {
    KeyedTable<int, std::string> table;
    EXPECT_TRUE(table.Add(3, "c"));
    EXPECT_TRUE(table.Add(1, "a"));
    // A refused Add changes nothing: the count stays 2 and key 3 keeps its first value.
    EXPECT_FALSE(table.Add(3, "again"));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(*table.Find(3), "c");
    EXPECT_EQ(table.Find(2), nullptr);
    std::vector<int> keys;
    for (const auto& [key, value] : table) keys.push_back(key);
    // Iteration follows the order of insertion, 3 before 1, and does not sort by key.
    EXPECT_EQ(keys, (std::vector<int>{3, 1}));
}

}  // namespace
}  // namespace engine
