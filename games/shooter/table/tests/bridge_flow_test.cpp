/*
 * Checks how a finished match is split into winners and losers, how a bridge session becomes the
 * info of the room to open, and how a session resolves teams and the local name. Two helpers build
 * players and rooms out of custom properties alone, which the result tests pass to
 * CollectBridgeResult. The session tests call the setters in sequence on one session, so each
 * expectation depends on the calls above it.
 */
#include <gmock/gmock.h>

#include "games/shooter/table/bridge_bootstrap.h"
#include "shooter/core/properties.h"

namespace pelmix {
namespace {

using namespace shooter;
using testing::ElementsAre;

// An empty user or team leaves its property unset instead of storing an empty string; kills are
// written even when 0.
PlayerPtr Player(std::string user, int kills, std::string team = {}) {
    auto player = std::make_shared<zv_LiteNetPlayer>();
    if (!user.empty()) player->CustomProperties->Set(ZORVBridgeKeys::UserId, std::move(user));
    player->CustomProperties->Set(PropertiesKeys::KillsKey, kills);
    if (!team.empty()) player->CustomProperties->Set(PropertiesKeys::TeamKey, std::move(team));
    return player;
}

zv_LiteNetRoom Room(std::string mode, int team1 = 0, int team2 = 0) {
    zv_LiteNetRoom room;
    room.CustomProperties->Set(PropertiesKeys::GameModeKey, std::move(mode));
    room.CustomProperties->Set(PropertiesKeys::Team1Score, team1);
    room.CustomProperties->Set(PropertiesKeys::Team2Score, team2);
    return room;
}

TEST(BridgeResult, KillsDecideAFreeForAllAndRoomScoresATeamMatch) {
    const zv_LiteNetRoom ffa = Room("FFA");
    // A tie at the top: nobody wins.
    BridgeResult tie = CollectBridgeResult({Player("a", 5), Player("b", 5), Player("c", 3)}, &ffa);
    EXPECT_TRUE(tie.Winners.empty());
    EXPECT_THAT(tie.Losers, ElementsAre("a", "b", "c"));
    // A player without an app user is in neither list.
    BridgeResult alone = CollectBridgeResult({Player("a", 7), Player("b", 5), Player("", 2)}, &ffa);
    EXPECT_THAT(alone.Winners, ElementsAre("a"));
    EXPECT_THAT(alone.Losers, ElementsAre("b"));

    // Player c has no team, and a has the most kills, so the level match below shows that kills
    // break no tie between teams.
    const std::vector<PlayerPtr> sides = {Player("a", 1, "Team1"), Player("b", 0, "Team2"), Player("c", 0)};
    const zv_LiteNetRoom level = Room("TDM", 50, 50);
    EXPECT_THAT(CollectBridgeResult(sides, &level).Losers, ElementsAre("a", "b", "c"));
    // At 60 to 50 Team1 wins: a is a winner, while c, on neither side, loses along with b.
    const zv_LiteNetRoom won = Room("TDM", 60, 50);
    const BridgeResult result = CollectBridgeResult(sides, &won);
    EXPECT_THAT(result.Winners, ElementsAre("a"));
    EXPECT_THAT(result.Losers, ElementsAre("b", "c"));
}

TEST(BridgeRoomInfo, TheAdminsRoomIsNamedByTheMatchAndKeepsItsLimits) {
    ZORVBridgeSession session;
    session.Configure(BridgeRole::Admin, "127.0.0.1", 9051, "room-1", "u1");
    EXPECT_EQ(BridgeRoomInfo(session).roomName, "room-1");
    session.SetMatchId("m1");
    ZorvRoomConfig config;
    // Zero time, one player, zero ping and an empty map come back as 600, 2, 500 and Sangar; the
    // mode passes through.
    config.time = 0;
    config.maxPlayers = 1;
    config.maxPing = 0;
    config.gameMode = "CTF";
    config.mapName = "";
    session.SetRoomConfig(config);
    const ZORVRoomInfo info = BridgeRoomInfo(session);
    EXPECT_EQ(info.roomName, "m1");
    EXPECT_EQ(info.time, 600);
    EXPECT_EQ(info.maxPlayers, 2);
    EXPECT_EQ(info.maxPing, 500);
    EXPECT_EQ(info.gameMode, GameMode::CTF);
    EXPECT_EQ(info.mapName, "Sangar");
    session.Clear();
    EXPECT_EQ(session.RoomName(), "BridgeRoom");
    EXPECT_FALSE(session.IsActive);
}

TEST(BridgeSession, TeamsAndTheLocalUser) {
    ZORVBridgeSession session;
    session.SetLocalUser("u", "  ");
    EXPECT_EQ(session.LocalDisplayName, "u");
    session.SetLocalUser("u", "Sara");
    // The display name set before this call must survive it. User c is only in the third list yet
    // gets team 1, as x does; d, in the fourth, gets 2.
    session.BeginPlayer("h", 1, "r", "", "u", {"u", "x"}, {"x"}, {"c"}, {"d"});
    EXPECT_EQ(session.LocalDisplayName, "Sara");
    EXPECT_EQ(session.GetTeamForUser("x"), 1);
    EXPECT_EQ(session.GetTeamForUser("c"), 1);
    EXPECT_EQ(session.GetTeamForUser("d"), 2);
    EXPECT_EQ(session.GetTeamForUser(""), 0);
    // Text that is no number gives port 0.
    EXPECT_EQ(ZORVBridgeManager::ParsePort("x"), 0);
    EXPECT_EQ(ZORVBridgeManager::ParsePort("9051"), 9051);
}

}  // namespace
}  // namespace pelmix
