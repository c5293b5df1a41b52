#include "server/store/memory/dual_key_dictionary.h"

#include <gtest/gtest.h>

namespace pelmix::store {
namespace {

TEST(DualKeyDictionary, RemovingByEitherKeyFreesBoth) {
    DualKeyDictionary<int> table(1);
    table.TryAdd("a", "phone", 1);
    table.TryAdd("b", "tablet", 2);
    EXPECT_FALSE(table.TryAdd("c", "phone", 3));

    EXPECT_TRUE(table.RemoveByKey2("phone"));
    EXPECT_FALSE(table.RemoveByKey2("phone"));
    EXPECT_TRUE(table.RemoveByKey1("b"));
    EXPECT_TRUE(table.TryAdd("a", "tablet", 4));
    EXPECT_TRUE(table.TryAdd("b", "phone", 5));

    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_FALSE(table.ContainsKey2("phone"));
}

}  // namespace
}  // namespace pelmix::store
