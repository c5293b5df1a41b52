/*
 * Checks that UserTable's lookups by phone number, invite code and device stay right when accounts
 * take over, change or lose these values. One scenario runs on a single table, each step building
 * on the one before.
 */
#include "server/store/memory/user_table.h"

#include <gtest/gtest.h>

namespace pelmix::store {
namespace {

Account AccountOf(const char* userid, const char* mobile) {
    return {.MobileNumber = mobile,
            .userid = userid,
            .MyInviteCode = std::string("code-") + userid,
            .deviceid = std::string("device-") + userid};
}

// The indexes' keys view the accounts' own numbers, codes and devices, and must follow each change of them.
TEST(UserTable, FindsAccountsByTheirNumbersCodesAndDevicesAfterEachChange) {
    UserTable users;
    Account* ali = users.TryAdd(AccountOf("1", "0912"));
    Account* sara = users.TryAdd(AccountOf("2", "0935"));
    ASSERT_TRUE(ali && sara);
    ASSERT_TRUE(users.TryAdd(AccountOf("3", "0999")));

    users.SetMobileNumber(*sara, "0912");  // Taken from Ali's entry, which viewed his number.
    // Ali's change must drop his old key without removing "0912", which by now belongs to Sara.
    users.SetMobileNumber(*ali, "0901");
    users.SetInviteCode(*ali, "777");
    // Takes device-1 from Ali, who gets a made-up device beginning with "detached-" that is itself
    // indexed; Sara's former device-2 no longer leads anywhere.
    users.MoveToDevice(*sara, "device-1");
    EXPECT_EQ(users.GetUserByMobile("0912"), sara);
    EXPECT_EQ(users.GetUserByMobile("0901"), ali);
    EXPECT_EQ(users.GetUserByMobile("0935"), nullptr);
    EXPECT_EQ(users.GetUserByInviteCode("777"), ali);
    EXPECT_EQ(users.GetUserByInviteCode("code-1"), nullptr);
    EXPECT_EQ(users.GetUserByDeviceId("device-1"), sara);
    EXPECT_EQ(users.GetUserByDeviceId("device-2"), nullptr);
    EXPECT_TRUE(ali->deviceid.starts_with("detached-")) << "the device left his account";
    EXPECT_EQ(users.GetUserByDeviceId(ali->deviceid), ali);

    // The id passed in belongs to the account being removed, so Remove must not read it after the
    // account is gone. The sara pointer must not be followed from here on.
    users.Remove(sara->userid);
    EXPECT_EQ(users.GetUserByMobile("0912"), nullptr);
    EXPECT_EQ(users.GetUserByDeviceId("device-1"), nullptr);
    EXPECT_EQ(users.GetUserById("1"), ali);
    EXPECT_EQ(users.Count(), 2u);
}

}  // namespace
}  // namespace pelmix::store
