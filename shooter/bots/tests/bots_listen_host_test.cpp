// The bots on a listen host: the player's own process serves the match, runs the bots and draws them.
#include <gtest/gtest.h>

#include "platform/log/log_capture.h"
#include "shooter/bots/tests/bots_fixture.h"
#include "shooter/core/game_data.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/weapons/hit_boxes.h"

namespace pelmix::shooter::testing {
namespace {

TEST(BotsListenHostTest, TheHostRunsTheBotsAndDrawsThemWalkingAndFalling) {
    LogCapture log;
    VirtualLoop loop;
    BotsClient host(loop, "Dara", 31);
    for (auto& mode : GameDataOf(host.world).gameModes) mode.RequiredPlayersToStart = 1;
    ASSERT_TRUE(host.session->Transport.StartServer(0, "127.0.0.1"));
    host.session->RoomState.CreateRoom(BotsRoom(100), 0);
    bool loaded = false;
    host.match.Match().LoadScene("Sangar", [&](bool done) { loaded = done; });
    auto until = [&](const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02) && !condition(); ++i) {
            loop.Advance(std::chrono::milliseconds(20));
            host.session->Update(std::chrono::milliseconds(1));
            host.world.Frame();
        }
        return condition();
    };
    ASSERT_TRUE(until([&] { return loaded; }, 10));
    // The host's player picks his team, which starts the countdown.
    host.world.Service<zv_MatchTimeManager>().TryStartCountdownAfterTeamJoin();
    ASSERT_TRUE(until([&] { return !host.Bots().Bots().empty(); }, 30)) << log.All();
    EXPECT_TRUE(host.Bots().Authority());
    bool stride = false, fell = false;
    until(
        [&] {
            for (zv_AIShooterAgent* bot : host.Bots().Bots()) {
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

}  // namespace
}  // namespace pelmix::shooter::testing
