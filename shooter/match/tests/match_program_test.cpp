#include <gtest/gtest.h>

#include <thread>

#include "shooter/core/extensions.h"
#include "shooter/match/tests/match_fixture.h"
#include "shooter/net/keys.h"
#include "testing/process/child_process.h"

namespace pelmix::shooter::testing {
namespace {

using namespace std::chrono_literals;

// The real `pelmix-server shooter` and two scripted players over loopback, in real time: the server's clock is its
// own, so each frame of the players waits for the time it stands for.
class MatchProgramTest : public ::testing::Test {
protected:
    MatchProgramTest()
        : server({"pelmix-server", "shooter", "--bind", "127.0.0.1", "-port", "0", "-map", "Sangar", "-mode", "TDM",
                  "-noBots", "-openLobby"}),
          port(server.WaitUntilListening()) {}
    ~MatchProgramTest() override { players.clear(); }

    MatchPlayer& AddPlayer(const std::string& nick) {
        players.push_back(std::make_unique<MatchPlayer>(loop, nick, players.size() + 2, data));
        players.back()->session->Transport.Connect("127.0.0.1", port);
        return *players.back();
    }
    bool Until(const std::function<bool()>& condition, double seconds) {
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
            if (condition()) return true;
            next += 20ms;
            while (std::chrono::steady_clock::now() < next) {
                for (auto& player : players) player->session->Update(1ms);
            }
            loop.Advance(20ms);
            for (auto& player : players) player->Frame();
        }
        return condition();
    }
    bool EveryoneSees(int32_t team1, int32_t team2) {
        for (auto& player : players) {
            if (player->RoomInt(Keys::Team1Score) != team1 || player->RoomInt(Keys::Team2Score) != team2) return false;
        }
        return true;
    }

    ShooterGameData data{.SceneNames = {"Sangar"}, .GameModes = {{GameMode::TDM, {300}}}};
    ChildProcess server;
    uint16_t port;
    VirtualLoop loop;
    std::vector<std::unique_ptr<MatchPlayer>> players;
};

TEST_F(MatchProgramTest, TwoPlayersPlayTheServersTeamDeathmatchToItsGoal) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    ASSERT_TRUE(Until(
        [&] { return dara.session->Transport.IsClientRegistered() && bahar.session->Transport.IsClientRegistered(); },
        10));
    dara.session->Lobby.SetPendingClientJoin(true);
    dara.session->Lobby.RequestCreateRoom(SangarRoom(2));
    ASSERT_TRUE(Until([&] { return dara.session->Lobby.HasJoinedLobbyRoom(); }, 10));
    bahar.session->Lobby.SetPendingClientJoin(true);
    bahar.session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return bahar.session->Lobby.HasJoinedLobbyRoom(); }, 10));
    ASSERT_TRUE(Until(
        [&] {
            return zv_Extensions::GetPlayerTeam(*dara.session->Network.LocalPlayer()) != Team::None &&
                   zv_Extensions::GetPlayerTeam(*bahar.session->Network.LocalPlayer()) != Team::None;
        },
        5));
    dara.session->Lobby.RequestStartMatch();
    ASSERT_TRUE(Until([&] { return dara.Manager().LocalPlayer && bahar.Manager().LocalPlayer; }, 15));
    EXPECT_NE(server.Output().find("[Match] Authority countdown started (5s)."), std::string::npos);
    // The server's line may come a moment after the players saw the start.
    EXPECT_TRUE(Until(
        [&] {
            return server.Output().find("[Match] Match started. TimeState=Started Playing=Playing Initialized=True") !=
                   std::string::npos;
        },
        2));
    EXPECT_FALSE(dara.CountsShown.empty());

    MatchPlayer& red = dara.Manager().LocalTeam() == Team::Team1 ? dara : bahar;
    MatchPlayer& blue = &red == &dara ? bahar : dara;
    ASSERT_EQ(blue.Manager().LocalTeam(), Team::Team2);
    for (int kill = 1; kill <= 2; ++kill) {
        red.ShootDead(blue);
        ASSERT_TRUE(Until([&] { return EveryoneSees(kill, 0); }, 6)) << kill;
        // Hits on the fallen count again once he is back, after the respawn time.
        if (kill < 2) Until([] { return false; }, GameDataOf(red.world).PlayerRespawnTime + 0.2);
    }
    ASSERT_TRUE(Until([&] { return red.Clock().IsTimeUp() && blue.Clock().IsTimeUp(); }, 3));
    EXPECT_EQ(red.Clock().Screens.RoundFinishWinner, "Shir");
    EXPECT_NE(server.Output().find("[TDM] Goal reached (goal=2, T1=2, T2=0, master=True)"), std::string::npos);
    ASSERT_TRUE(Until([&] { return !red.match.Host().InMatch() && !blue.match.Host().InMatch(); }, 14));
    server.Stop();
}

}  // namespace
}  // namespace pelmix::shooter::testing
