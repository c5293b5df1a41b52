/*
 * Checks a table whose entries can be found and removed by either of two of their own fields. One
 * test covers the freeing of both keys on removal, the other fills the table with 2000 entries and
 * moves a key between two of them. Number is no key, so it shows which entry a lookup really
 * found.
 */
#include "server/store/memory/dual_key_dictionary.h"

#include <gtest/gtest.h>

namespace pelmix::store {
namespace {

struct Device {
    std::string Owner;
    std::string Name;
    int Number = 0;
};
using Devices = DualKeyDictionary<Device, &Device::Owner, &Device::Name>;

TEST(DualKeyDictionary, RemovingByEitherKeyFreesBoth) {
    Devices table(1);
    table.TryAdd({"a", "phone", 1});
    table.TryAdd({"b", "tablet", 2});
    // The first key is free, but one taken key is enough to refuse the entry.
    EXPECT_FALSE(table.TryAdd({"c", "phone", 3}));

    EXPECT_TRUE(table.RemoveByKey2("phone"));
    EXPECT_FALSE(table.RemoveByKey2("phone"));
    EXPECT_TRUE(table.RemoveByKey1("b"));
    // The old keys come back in new pairs, which works only if each removal freed the key it was
    // not given.
    EXPECT_TRUE(table.TryAdd({"a", "tablet", 4}));
    EXPECT_TRUE(table.TryAdd({"b", "phone", 5}));

    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_FALSE(table.ContainsKey2("phone"));
}

// The keys view the values' own fields, which must stay right while the table grows and entries move keys.
TEST(DualKeyDictionary, FindsEachEntryByItsFieldsAsTheyAre) {
    Devices table(1);
    for (int number = 0; number < 2000; ++number) {
        // Long keys live outside the text, short ones inside it.
        const std::string suffix = number % 2 ? "" : std::string(20, 'x');
        ASSERT_TRUE(table.Load({"user" + std::to_string(number) + suffix, "device" + std::to_string(number), number}));
    }
    EXPECT_FALSE(table.Load({"user1", "another", -1})) << "the first entry keeps its key";
    // The entry of user1 takes "device2" from user2. The robbed entry stays, found by its first
    // key and with its Name unchanged, but "device2" now leads to user1.
    EXPECT_TRUE(table.UpdateKey2("user1", "device2"));
    EXPECT_FALSE(table.ContainsKey2("device1"));
    EXPECT_EQ(table.TryGetValueByKey2("device2")->Number, 1) << "the key was taken from the other entry";
    EXPECT_EQ(table.TryGetValueByKey1("user2" + std::string(20, 'x'))->Name, "device2");

    // Must remove user1, the present holder of the key, and not the entry whose field still reads
    // the same.
    EXPECT_TRUE(table.RemoveByKey2("device2"));
    EXPECT_FALSE(table.TryGetValueByKey1("user1"));
    EXPECT_TRUE(table.RemoveByKey1("user2" + std::string(20, 'x')));
    for (int number = 3; number < 2000; ++number) {
        const std::string user = "user" + std::to_string(number) + (number % 2 ? "" : std::string(20, 'x'));
        ASSERT_EQ(table.TryGetValueByKey1(user)->Number, number);
        ASSERT_EQ(table.TryGetValueByKey2("device" + std::to_string(number))->Owner, user);
    }
    // Of 2000 entries, numbers 1 and 2 were removed.
    EXPECT_EQ(table.Count(), 1998u);
}

}  // namespace
}  // namespace pelmix::store
