/*
 * Checks the rules as plain functions on a room, with no server or clock. Table builds rooms with
 * known roles, relying on NewRoom to keep the passers in the order given and to put the godfather
 * after them. The tests then compare box texts, winners, role names and rights to act with fixed
 * values.
 */
#include "games/bluffing/rorezared/rules.h"

#include <gmock/gmock.h>

namespace pelmix::rorezared {
namespace {

using enum CubaRolls;

// The number of roles must be one that NewRoom accepts, four to nine here, because its result is
// dereferenced at once. The godfather sits after the last role.
RoreZaredRoom Table(const std::vector<CubaRolls>& roles) {
    UserIds passers;
    for (size_t i = 0; i < roles.size(); ++i) passers.push_back("p" + std::to_string(i));
    RoreZaredRoom room = *NewRoom(passers, "god", "r");
    for (size_t i = 0; i < roles.size(); ++i) room.Players[i].Roll = roles[i];
    return room;
}

TEST(RoreZaredRules, TheBoxAndSmokeFollowTheNumberOfPlayers) {
    const struct {
        int Players;
        const char* Box;
        const char* Smoke;
    } boxes[] = {
        {5, "15;1;0;1;0;1/15;1;0;1;0;1", "0;0"},
        {7, "15;1;1;1;0;2/15;1;1;1;0;2", "1;1"},
        {10, "15;2;1;1;1;3/15;2;1;1;1;3", "2;2"},
    };
    for (const auto& box : boxes) {
        const RoreZaredRoom room = Table(std::vector<CubaRolls>(box.Players - 1, None));
        EXPECT_EQ(BoxText(room), box.Box);
        EXPECT_EQ(SmokeText(room), box.Smoke);
        // The godfather is no passer, so with five at the table the last passer has index 3.
        EXPECT_TRUE(IsLastPlayer(room, room.Players[box.Players - 2].UserId));
        const std::optional<BoxCounts> read = GetBoxItems(box.Box);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Current.at(5).first + std::to_string(read->Current.at(5).second),
                  "Loyal" + std::to_string(room.MaxLoyalCount));
    }
    // Three passers and the godfather make four, one short of a game.
    EXPECT_FALSE(NewRoom({"a", "b", "c"}, "god", "r"));
    EXPECT_FALSE(NewRoom(UserIds(10, "a"), "god", "r"));
    for (const char* bad : {"", "15;1;0;1;0;1", "15;1;0;1;0/15;1;0;1;0;1", "x;1;0;1;0;1/15;1;0;1;0;1"})
        EXPECT_FALSE(GetBoxItems(bad)) << bad;
}

TEST(RoreZaredRules, ADriverWinsWithThePlayerAfterHim) {
    const struct {
        std::vector<CubaRolls> Roles;
        UserIds Winners;
        UserIds WithDrivers;
    } cases[] = {
        {{Driver, Thief, Loyal, Tramp}, {"p1"}, {"p1", "p0"}},
        {{Thief, Loyal, Tramp, Driver}, {"god"}, {"god", "p3"}},
        {{Driver, Driver, Thief, Loyal}, {"p2"}, {"p2", "p1"}},
        {{Thief, Driver, Tramp, Driver}, {"p0"}, {"p0"}},
    };
    // In the third case p0 sits before p1, who wins only as a driver, and gains nothing: a win
    // does not travel down a chain of drivers. In the fourth, p3 sits before the godfather, so
    // p0's win does not reach him round the table.
    for (const auto& c : cases) EXPECT_EQ(WithDrivers(Table(c.Roles), c.Winners), c.WithDrivers);
    EXPECT_EQ(WinnersText({"a", "b"}), "a;b;");
}

TEST(RoreZaredRules, RoleNamesAreReadByTheFirstNameInTheirList) {
    EXPECT_EQ(GetRollByName("Thief"), Thief);
    // Two role names fit this text, and Loyal must be found before Godfather.
    EXPECT_EQ(GetRollByName("GodfatherLoyal"), Loyal);
    EXPECT_EQ(GetRollByName("nobody"), None);
    EXPECT_EQ(RollName(CIA), "CIA");
}

TEST(RoreZaredRules, OnlyTheGodfatherAsksAndNobodyAccusesHimself) {
    RoreZaredRoom room = Table({Thief, Loyal, Tramp, Driver});
    EXPECT_FALSE(MayAccuse(room, "god", "p0")) << "before the box is back";
    room.IsStartedGame = true;
    room.Players[1].IsKilled = true;
    EXPECT_TRUE(MayAccuse(room, "god", "p0"));
    EXPECT_FALSE(MayAccuse(room, "god", "p1"));
    EXPECT_FALSE(MayAccuse(room, "god", "god"));
    EXPECT_FALSE(MayAccuse(room, "p0", "p2"));
    EXPECT_EQ(ToggleFloor(room, "god", "p0"), true);
    // Giving the floor to p2 also takes it from p0.
    EXPECT_EQ(ToggleFloor(room, "god", "p2"), true);
    EXPECT_FALSE(room.Players[0].IsOpenedMic);
    EXPECT_EQ(ToggleFloor(room, "god", "p2"), false);
    EXPECT_EQ(ToggleFloor(room, "p0", "p2"), std::nullopt);
}

}  // namespace
}  // namespace pelmix::rorezared
