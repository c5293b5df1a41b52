#include <gtest/gtest.h>
#include <algorithm>

#include "platform/log/log_capture.h"
#include "shooter/core/extensions.h"
#include "shooter/match/kill_feed.h"
#include "shooter/net/keys.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class MatchSliceTest : public MatchTest {
protected:
    MatchSliceTest() : MatchTest(false, true) {}
    // Both players in the room and the match running, each on his own team.
    void PlayToStart() {
        AddPlayer("Dara");
        AddPlayer("Bahar");
        OpenRoom(SangarRoom());
        StartMatch();
        ASSERT_TRUE(Until([&] {
            for (auto& player : players) {
                if (!player->Manager().LocalPlayer) return false;
            }
            return true;
        })) << "the players did not spawn";
    }
    MatchPlayer& OnTeam(Team team) {
        for (auto& player : players) {
            if (player->Manager().LocalTeam() == team) return *player;
        }
        ADD_FAILURE() << "nobody on " << TeamName(team);
        return *players.front();
    }
    void Kill(MatchPlayer& killer, MatchPlayer& victim) {
        serverWorld.Service<zv_GameManager>().OnActorDeath(
            {.VictimActor = victim.Actor(), .KillerActor = killer.Actor()});
    }
    bool EveryoneSees(int32_t team1, int32_t team2) {
        for (auto& player : players) {
            if (player->RoomInt(Keys::Team1Score) != team1 || player->RoomInt(Keys::Team2Score) != team2) return false;
        }
        return true;
    }
};

TEST_F(MatchSliceTest, ACountdownASpawnAtTheTeamsBaseKillsToTheGoalAndBackToTheLobby) {
    LogCapture log;
    PlayToStart();
    EXPECT_TRUE(log.Contains("[Match] Authority countdown started (5s)."));
    for (int count = 5; count >= 0; --count) EXPECT_TRUE(log.Contains(fmt::format("[Match] Countdown {}", count)));
    EXPECT_TRUE(log.Contains("[Match] Match started. TimeState=Started Playing=Playing Initialized=True"));
    // A client comes in from its loading screen while the server counts, and shows the rest a second apart.
    for (auto& player : players) {
        const auto& shown = player->CountsShown;
        ASSERT_FALSE(shown.empty());
        EXPECT_LE(shown.front(), 5);
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown.front() - static_cast<int>(i));
        EXPECT_EQ(shown.back(), 1) << player->session->Network.NickName();
    }

    MatchPlayer& red = OnTeam(Team::Team1);
    MatchPlayer& blue = OnTeam(Team::Team2);
    // Team1 spawns at the south end of the depot, Team2 at the north.
    EXPECT_LT(red.Manager().LocalPlayer->Position().z, -20);
    EXPECT_GT(blue.Manager().LocalPlayer->Position().z, 20);

    // The rifle's hits on the enemy's body bring him down: a point for the shooter's team.
    ASSERT_TRUE(Until(Shooting(red, blue, [&] { return EveryoneSees(1, 0); })));
    // Its line in everybody's kill feed.
    for (auto& player : players) {
        const auto& lines = player->world.Service<zv_KillFeed>().Lines;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().Left, red.session->Network.NickName());
        EXPECT_EQ(lines.back().Right, blue.session->Network.NickName());
        EXPECT_EQ(lines.back().GunId, 0);
        // And the counters of both.
        EXPECT_TRUE(Until(
            [&] {
                const auto killer = player->session->RoomState.GetPlayer(red.Actor());
                const auto victim = player->session->RoomState.GetPlayer(blue.Actor());
                return zv_Extensions::GetKills(*killer) == 1 && zv_Extensions::GetDeaths(*victim) == 1 &&
                       zv_Extensions::GetPlayerScore(*killer) == 100;
            },
            2));
    }
    // Two kills in one frame: both count.
    Kill(red, blue);
    Kill(blue, red);
    ASSERT_TRUE(Until([&] { return EveryoneSees(2, 1); }));
    // A team-mate or oneself scores nothing.
    Kill(red, red);
    RunFor(0.5);
    EXPECT_TRUE(EveryoneSees(2, 1));
    for (int i = 0; i < 3; ++i) Kill(red, blue);
    ASSERT_TRUE(Until([&] { return EveryoneSees(5, 1); }));
    EXPECT_TRUE(log.Contains("[TDM] Goal reached (goal=5, T1=5, T2=1, master=True)"));
    ASSERT_TRUE(Until([&] { return red.Clock().IsTimeUp() && blue.Clock().IsTimeUp(); }, 2));
    for (auto& player : players) {
        EXPECT_EQ(player->Manager().GameMatchState, MatchState::Finishing);
        EXPECT_TRUE(player->Clock().Screens.RoundFinishShown);
        EXPECT_EQ(player->Clock().Screens.RoundFinishWinner, "Shir");
    }
    EXPECT_TRUE(log.Contains("[LiteNetLobby] Match ended — auto-reset backstop armed in 30s."));
    // A kill after the end changes nothing.
    Kill(blue, red);
    RunFor(0.5);
    EXPECT_TRUE(EveryoneSees(5, 1));

    // "Return to Lobby in" from 10 to 0 on each player, then everybody leaves and the server's room goes.
    ASSERT_TRUE(Until([&] { return !server->Lobby.HasHostedRoom() && !serverMatch.Host().InMatch(); }, 15));
    for (int count = 10; count >= 0; --count) {
        const std::string line = fmt::format("[Match] Return to Lobby in {}", count);
        EXPECT_EQ(std::ranges::count(log.Entries(), line, &LogEntry::Message), 2) << count;
    }
    for (auto& player : players) EXPECT_FALSE(player->match.Host().InMatch());

    // A second match in the same processes starts from nothing.
    for (auto& player : players) player->CountsShown.clear();
    OpenRoom(SangarRoom());
    StartMatch();
    ASSERT_TRUE(Until([&] { return red.Manager().LocalPlayer && blue.Manager().LocalPlayer; }));
    EXPECT_EQ(log.Count("[Match] Match started."), 6);
    EXPECT_TRUE(EveryoneSees(0, 0));
    Kill(players[0].get() == &red ? red : blue, players[0].get() == &red ? blue : red);
    ASSERT_TRUE(Until([&] { return EveryoneSees(1, 0) || EveryoneSees(0, 1); }));
}

}  // namespace
}  // namespace pelmix::shooter::testing
