// The clan rules the client shows by: the buttons of a member's row by the roles' rights, the creation and search
// checks, and the server's clan line read back.
#include "shooter/accounts/clans.h"

#include <gtest/gtest.h>

namespace pelmix::shooter {
namespace {

// Each case pairs a viewer's role with a member's role. The kick rule is the one setting that
// varies, so the last two cases differ from the plain officer and leader cases only by that
// switch.
TEST(Clans, AMembersRowOffersWhatTheViewersRoleMayDo) {
    constexpr int Tier1 = 0, Tier2 = 1, Leader = 2;
    struct Case {
        const char* Name;
        bool OnlyLeaderKicks;
        int Own, Member;
        bool Self;
        // Buttons left out of a case's braces are expected not to be offered, so an empty pair
        // means a row without any.
        ClanMemberButtons Expected;
    };
    // Demote and Transfer are expected only for the leader on an officer: a member of role 0 has
    // no lower role to go to.
    const Case cases[] = {
        {"the leader on a member", false, Leader, Tier1, false, {.Kick = true, .Promote = true}},
        {"the leader on an officer",
         false,
         Leader,
         Tier2,
         false,
         {.Kick = true, .Promote = true, .Demote = true, .Transfer = true}},
        {"an officer on a member", false, Tier2, Tier1, false, {.Kick = true}},
        {"an officer on the leader", false, Tier2, Leader, false, {}},
        {"a member on a member", false, Tier1, Tier1, false, {}},
        {"the leader on himself", false, Leader, Leader, true, {}},
        {"only leaders kick: an officer", true, Tier2, Tier1, false, {}},
        {"only leaders kick: the leader", true, Leader, Tier1, false, {.Kick = true, .Promote = true}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Fresh settings for each case, so that a kick rule set by one does not reach the next.
        zv_ClanSettings settings;
        settings.onlyLeaderCanKickMembers = test.OnlyLeaderKicks;
        EXPECT_EQ(MemberButtonsFor(settings, test.Own, test.Member, test.Self), test.Expected);
    }
}

TEST(Clans, TheCreationAndSearchFieldsAreCheckedInTheirOrder) {
    // A space fails the name here, while line breaks of other kinds, the underscore and hyphen of
    // "Tiger_s-1", pass.
    EXPECT_EQ(CheckClanCreation("My Clan", "TA", "Ours"), "Clan Name contain no allowed characters.");
    EXPECT_EQ(CheckClanCreation("Tigers", "AB-1", "Ours"), "Clan Tag can only contain letters and numbers");
    EXPECT_EQ(CheckClanCreation("Tigers", "TA", ""), "One or more fields are not assigned");
    // The bar separates the fields of the server's clan line, so a description holding one would
    // split into two.
    EXPECT_EQ(CheckClanCreation("Tigers", "TA", "Ours|hidden"), "Description contain no allowed characters.");
    EXPECT_EQ(CheckClanCreation("Tiger_s-1", "TA1", "Best (of) Tehran! #1 @home ~[x]."), "");
    EXPECT_EQ(CheckClanSearch(""), "Clan Name can't be empty");
    // The search takes a space and refuses a hyphen, the reverse of the creation check.
    EXPECT_EQ(CheckClanSearch("Team_1 A"), "");
    EXPECT_EQ(CheckClanSearch("Team-1"), "Clan Name contain no allowed characters.");
}

TEST(Clans, TheServersLineIsReadAndAColourOutOfTheListIsWhite) {
    // The members are id-role pairs, so "12-2" is player 12 with role 2. The comma after the last
    // pair must not count as a third member.
    const auto clan = zv_ClanInfo::FromAnswer("yes|Tigers|12-2,40-0,|TA|1,0,99|250|3|2025-01-01|Best of Tehran");
    ASSERT_TRUE(clan);
    EXPECT_EQ(clan->ID, 3);
    EXPECT_EQ(clan->Members.size(), 2u);
    EXPECT_EQ(clan->RoleOf(12), 2);
    EXPECT_EQ(clan->RoleOf(99), 0) << "nobody's role is the lowest";
    EXPECT_FALSE(clan->isPublic);
    EXPECT_EQ(clan->Description, "Best of Tehran");
    const zv_ClanSettings settings;
    // The line's colour index 99 lies beyond the list.
    EXPECT_EQ(settings.TagColor(clan->TagColor), "#FFFFFF");
    EXPECT_EQ(settings.Role(7).RoleName, "Member");
    // A "yes" with too few fields gives no clan at all, not one half filled.
    for (const char* other : {"no", "", "done", "yes|Tigers"}) EXPECT_FALSE(zv_ClanInfo::FromAnswer(other)) << other;
}

}  // namespace
}  // namespace pelmix::shooter
