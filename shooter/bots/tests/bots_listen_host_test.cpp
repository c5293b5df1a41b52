// The bots on a listen host: the player's own process serves the match, runs the bots and draws them, and its own
// player fights them as a client of a dedicated server does.
#include <gtest/gtest.h>

#include "platform/log/log_capture.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/weapons/hit_boxes.h"
#include "testing/shooter/bots_fixture.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter::testing {
namespace {

class BotsListenHostTest : public ::testing::Test {
protected:
    // The host makes its room and loads the match; its player takes the team the room gives him.
    void Host(ZORVRoomInfo room) {
        ASSERT_TRUE(host.HostRoom(room, [this](const std::function<bool()>& c, double s) { return Until(c, s); }));
        ASSERT_TRUE(Until([&] { return Manager().LocalPlayer != nullptr && !Bots().empty(); }, 30)) << log.All();
        EXPECT_TRUE(host.Bots().Authority());
    }
    bool Until(const std::function<bool()>& condition, double seconds) {
        return UntilOnLoop(loop, condition, seconds, [&] {
            loop.Advance(std::chrono::milliseconds(20));
            host.session->Update(std::chrono::milliseconds(1));
            host.world.Frame();
        });
    }
    std::vector<zv_AIShooterAgent*> Bots() { return host.Bots().Bots(); }
    zv_GameManager& Manager() { return host.world.Service<zv_GameManager>(); }
    Team LocalTeam() { return Manager().LocalTeam(); }
    int32_t Own(std::string_view key) {
        const PlayerPtr local = host.session->Network.LocalPlayer();
        return local ? local->CustomProperties->ReadInt32(key, 0) : -1;
    }

    LogCapture log;
    VirtualLoop loop;
    BotsClient host{loop, "Dara", 31};
};

TEST_F(BotsListenHostTest, TheHostRunsTheBotsAndDrawsThemWalkingAndFallingWithPlatesOverTeamMates) {
    Host(BotsRoom(100));
    // The host's player holds one of the ten places: four bots beside him, five against.
    ASSERT_TRUE(Until([&] { return Bots().size() == 9; }, 10)) << Bots().size() << log.All();
    ASSERT_NE(LocalTeam(), Team::None);
    Until([] { return false; }, 0.1);
    int mates = 0;
    for (zv_AIShooterAgent* bot : Bots()) {
        mates += bot->AITeam == LocalTeam();
        EXPECT_EQ(bot->NamePlateVisible, bot->AITeam == LocalTeam()) << bot->AIName;
        // Made from its team's bot template.
        const auto* helmet = bot->Object().Find("Helmet", true)->GetComponent<Visual>();
        ASSERT_NE(helmet, nullptr);
        EXPECT_EQ(helmet->Color, bot->AITeam == Team::Team1 ? "#24406a" : "#3a5a2a") << bot->AIName;
    }
    EXPECT_EQ(mates, 4);
    bool stride = false, fell = false;
    Until(
        [&] {
            for (zv_AIShooterAgent* bot : Bots()) {
                GameObject* skin = bot->Object().Find("Skin", true);
                if (!skin) return false;
                if (!bot->isDeath && bot->Agent->Velocity().SqrLength() > 1) {
                    stride |= Angle(skin->Find("UpperLegLeft")->LocalRotation(), Quat::Identity()) > 5;
                }
                const auto* ragdoll = bot->Object().GetComponent<zv_PlayerRagdoll>();
                fell |= bot->isDeath && ragdoll && ragdoll->Ragdolled() && !skin->ActiveSelf();
            }
            return stride && fell;
        },
        60);
    EXPECT_TRUE(stride) << "no bot walked on the host";
    EXPECT_TRUE(fell) << "no bot fell as a ragdoll on the host";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
}

// The lobby's offline room: free-for-all with the places the lobby offers, nine bots beside the player; his kill of a
// bot is his as a client's is, and a bot's kill of him is that bot's, once.
TEST_F(BotsListenHostTest, TheOfflineRoomFillsWithBotsAndTheHostsKillsAndDeathsCount) {
    Host(zv_Lobby::OfflineRoom(LobbySettings{}));
    ASSERT_TRUE(Until([&] { return Bots().size() == 9; }, 10)) << Bots().size() << log.All();
    EXPECT_EQ(LocalTeam(), Team::All);
    for (zv_AIShooterAgent* bot : Bots()) EXPECT_FALSE(bot->NamePlateVisible) << "no team-mates in free-for-all";

    int localKills = 0;
    const auto feedToken =
        host.world.Service<zv_EventHandler>().onLocalKill.Add([&](const KillInfo&) { ++localKills; });
    // Past the bots' spawn protection.
    Until([] { return false; }, GameDataOf(host.world).SpawnProtectedTime + 0.1);
    zv_AIShooterAgent* victim = nullptr;
    for (zv_AIShooterAgent* bot : Bots()) {
        if (!bot->isDeath) victim = bot;
    }
    ASSERT_NE(victim, nullptr);
    const int kills = Own(PropertiesKeys::KillsKey);
    victim->AIHealth->DoDamage(500, "Rifle", Manager().LocalPlayer->Position(), Manager().LocalPlayerViewID, false,
                               LocalTeam(), false);
    EXPECT_TRUE(victim->isDeath);
    ASSERT_TRUE(Until([&] { return Own(PropertiesKeys::KillsKey) == kills + 1; }, 2)) << "his kill was not counted";
    EXPECT_EQ(localKills, 1) << "his own client was not told of his kill";
    host.world.Service<zv_EventHandler>().onLocalKill.Remove(feedToken);

    // Left standing, he falls to the bots: the bot that hurt him last has the kill, once, and he has the death.
    ASSERT_TRUE(Until([&] { return log.Contains("[AIManager] Actor 1 was killed by "); }, 240)) << "no bot killed him";
    EXPECT_EQ(Own(PropertiesKeys::DeathsKey), 1);
    // His body goes a few seconds later; the bots that aimed at it let it go first.
    Until([] { return false; }, 6);
    EXPECT_EQ(log.Count("[AIManager] Actor 1 was killed by "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
}

}  // namespace
}  // namespace pelmix::shooter::testing
