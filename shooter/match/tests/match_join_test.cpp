/*
 * Joins and rejoins a team deathmatch that is already 20 s into its round. The server's time left
 * is the reference for the clocks, and kills are given straight to the server's manager, so a
 * score seen on a client has travelled through the room's properties. One test adds a third
 * player, one breaks and restores a connection, and one presses the team button when a body
 * already exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shooter/core/extensions.h"
#include "shooter/match/room_menu.h"
#include "shooter/net/keys.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class MatchJoinTest : public MatchTest {
protected:
    void SetUp() override {
        AddPlayer("Dara");
        AddPlayer("Bahar");
        OpenRoom(SangarRoom(50));
        StartMatch();
        ASSERT_TRUE(Until([&] { return players[0]->Manager().LocalPlayer && players[1]->Manager().LocalPlayer; }));
        // Twenty seconds into the round.
        RunFor(20);
    }
    // Reads the optional unchecked, so it needs a server match whose round time is running, as it
    // is after SetUp.
    float ServerLeft() { return *serverMatch.Host().MatchRemaining(); }
    void Kill(MatchPlayer& killer, MatchPlayer& victim) {
        serverWorld.Service<zv_GameManager>().OnActorDeath(
            {.VictimActor = victim.Actor(), .KillerActor = killer.Actor()});
    }
    int32_t TeamScore(MatchPlayer& player, Team team) {
        return player.RoomInt(team == Team::Team1 ? Keys::Team1Score : Keys::Team2Score);
    }
};

TEST_F(MatchJoinTest, ALateJoinerTakesTheServersTimeLeftSpawnsAndScores) {
    MatchPlayer& late = AddPlayer("Cyrus");
    late.session->Lobby.SetPendingClientJoin(true);
    late.session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return late.Manager().LocalPlayer != nullptr; }, 10));
    EXPECT_EQ(late.Clock().TimeState, RoomTimeState::Started);
    // Its clock counts from the server's time left, not from a whole round of its own.
    EXPECT_NEAR(late.Clock().CurrentTime, ServerLeft(), 1.0);
    // A round is 300 s and SetUp has used up 20, so the joiner should read about 280. A clock
    // started afresh would stand near 300 and fail the bound of 282.
    EXPECT_LT(late.Clock().CurrentTime, 300 - 18);

    const Team team = late.Manager().LocalTeam();
    ASSERT_TRUE(team == Team::Team1 || team == Team::Team2);
    MatchPlayer& enemy = players[0]->Manager().LocalTeam() != team ? *players[0] : *players[1];
    const int32_t before = TeamScore(late, team);
    // The kill is reported on the server, so the server must know the killer's team before it is
    // asked to score for it.
    ASSERT_TRUE(
        Until([&] { return zv_Extensions::GetPlayerTeam(*server->RoomState.GetPlayer(late.Actor())) == team; }));
    Kill(late, enemy);
    ASSERT_TRUE(Until([&] { return TeamScore(late, team) == before + 1 && TeamScore(enemy, team) == before + 1; }));
}

TEST_F(MatchJoinTest, APlayerWhoDropsAndComesBackTakesTheServersTimeLeft) {
    MatchPlayer& dara = *players[0];
    // His own count has gone wrong while he was away.
    dara.Clock().ApplyReconnectMatchTime(20);
    const int32_t actor = dara.Actor();
    dara.session->Transport.LoseServerConnection(false);
    // The loss is awaited first. Otherwise the next wait could be met by the old registration,
    // before the connection has gone.
    ASSERT_TRUE(Until([&] { return !dara.session->Transport.IsClientConnected(); }, 5));
    ASSERT_TRUE(Until([&] { return dara.session->Transport.IsClientRegistered(); }, 20));
    EXPECT_EQ(dara.Actor(), actor);
    ASSERT_TRUE(Until([&] { return std::abs(dara.Clock().CurrentTime - ServerLeft()) < 1.0f; }, 1));
    EXPECT_TRUE(dara.Manager().LocalPlayer != nullptr);
    const Team team = dara.Manager().LocalTeam();
    const int32_t before = TeamScore(dara, team);
    Kill(dara, *players[1]);
    ASSERT_TRUE(Until([&] { return TeamScore(dara, team) == before + 1; }));
}

TEST_F(MatchJoinTest, ATeamButtonPressedTwiceAfterTheSpawnMakesNoSecondPlayer) {
    MatchPlayer& dara = *players[0];
    GameObject* body = dara.Manager().LocalPlayer;
    const size_t objects = dara.world.ObjectCount();
    // The player already has a body, so both presses must leave the same body and the same number
    // of objects in the world.
    for (int i = 0; i < 2; ++i) dara.match.Host().Menu()->JoinTeam(2);
    RunFor(0.5);
    EXPECT_EQ(dara.Manager().LocalPlayer, body);
    EXPECT_EQ(dara.world.ObjectCount(), objects);
    EXPECT_TRUE(dara.match.Host().Menu()->isCursorLocked);
}

}  // namespace
}  // namespace pelmix::shooter::testing
