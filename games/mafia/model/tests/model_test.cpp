/*
 * Checks the parts of the model where a slip would still compile: the side and name of each role,
 * the votes needed at each table size, what a role change moves, and whether a nested action comes
 * back unchanged from encoding and decoding. Each test builds its own data, so their order does
 * not matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "games/mafia/model/game.h"
#include "games/mafia/model/records.h"
#include "platform/json/record_registry.h"
#include "protocol/envelope.h"

namespace pelmix::mafia {
namespace {

using testing::ElementsAre;

TEST(Roles, EachHasASideAndANameThatReadsBack) {
    std::map<Group, int> sides;
    // Relies on the role values running from 0 to `RollCount` - 1 without a gap.
    for (int value = 0; value < RollCount; ++value) {
        const auto role = static_cast<Rolls>(value);
        ++sides[GetRollGroup(role)];
        EXPECT_EQ(GetRollFromName(GetRollName(role)), role);
    }
    // The numbers add up to `RollCount`: 30 + 69 + 11 + 1 + 2 = 113. A new role therefore changes
    // that constant and one of these counts.
    const std::map<Group, int> expected{
        {Group::Mafia, 30}, {Group::Citizen, 69}, {Group::Group3, 11}, {Group::Other, 1}, {Group::Gorgine, 2}};
    EXPECT_EQ(sides, expected);
    EXPECT_EQ(GetRollFromName("doctor"), std::nullopt);
    EXPECT_EQ(GetRollFromName("2"), std::nullopt);
}

TEST(Votes, TheMinimumGrowsWithTheTable) {
    std::vector<int> needed;
    for (int alive = 0; alive <= 13; ++alive) needed.push_back(GetMinVotCount(alive));
    // The position in the list is the number of living players. The steps are uneven: 8, 9 and 10
    // players all need 4 votes, 11 and 12 need 5, and 13 need 6.
    EXPECT_THAT(needed, ElementsAre(1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6));
}

TEST(ChangePlayerRole, MovesRoleCountersAndLodgeButNotTheUser) {
    MafiaGame game;
    game.RollList = {{Rolls::Sniper, "a"}, {Rolls::Godfather, "b"}, {Rolls::Ostrakar, "c"}};
    game.FreemasonryList = {"a"};

    // Afterwards "a" is the Godfather and "b" the Sniper with his one shot, while both ids stay on
    // their seats.
    game.ChangePlayerRole(game.RollList[0], game.RollList[1], true);
    EXPECT_EQ(game.GetRoll("a")->group, Group::Mafia);
    EXPECT_EQ(game.GetRoll("b")->sniperShot, 1);

    game.GetRoll("b")->Kill();
    // By now "b" is a dead Sniper. The change hands his role to "c", who must still be found among
    // the living.
    game.ChangePlayerRole(game.RollList[1], game.RollList[2], false);
    EXPECT_EQ(game.GetAliveRoll(Rolls::Sniper)->UserID, "c");
    EXPECT_THAT(game.FreemasonryList, ElementsAre("a", "b", "c"));
}

TEST(Records, AnActionWithNestedActionsSurvivesTheWire) {
    MiniMafiaAction action(AdditionalAction::GodRequestPlayerActions, "room", "u1");
    // `emplace_back` returns a reference to the stored element, so the target is set on the nested
    // action itself and not on a copy.
    action.AdditionalActionList.emplace_back(AdditionalAction::MafiaShot, "room", "u1").Target = {"u2"};
    action.KilledRolls = {{"u3", Rolls::Triple}};

    RecordRegistry registry;
    // The reader finds record types through the registry, so they have to be registered before it
    // decodes.
    RegisterMafiaRecords(registry);
    const Net_MafiaGame sent{.Type = Net_MafiaGame::ActionType, .RoomID = "room", .MiniMafiaAction = action};
    const AnyRecord read = EnvelopeReader(registry).Decode(EncodePayload(sent));
    // An assertion that ends the test, because the lines below dereference the result of `As`.
    ASSERT_TRUE(read.Is<Net_MafiaGame>());
    EXPECT_EQ(read.As<Net_MafiaGame>()->MiniMafiaAction, action);
    // An optional that was not set must come back empty, not as a default record.
    EXPECT_FALSE(read.As<Net_MafiaGame>()->MafiaGameData);
}

}  // namespace
}  // namespace pelmix::mafia
