// Capture the flag on the real `pelmix-server shooter` with two whole clients: a runner's own pick-up and capture, as
// his keys bring him to the flags, are requests that the server takes.
#include <gtest/gtest.h>

#include <functional>

#include "shooter/engine/input.h"
#include "shooter/match/capture_flag.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class FlagProgramTest : public ProgramMatchTest {
protected:
    FlagProgramTest() : ProgramMatchTest(GameMode::CTF) {}
    void RunFor(double seconds) {
        Until([] { return false; }, seconds);
    }
    static zv_FlagPoint& Flag(MatchPlayer& player, Team team) {
        return dynamic_cast<zv_CaptureOfFlag&>(*player.Manager().GameModeLogic).GetFlag(team);
    }
    // He turns by the mouse until the point is ahead.
    void TurnToward(MatchPlayer& player, Vec3 point) {
        shooter::testing::TurnToward(player, point, 10, 8, [this] { RunFor(0.03); });
    }
};

TEST_F(FlagProgramTest, ARunnersPickUpAndCaptureAreTakenAsHeAsksAndNothingOfHisIsRefused) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    ASSERT_NO_FATAL_FAILURE(JoinAndStart(dara, bahar, SangarRoom(3, GameMode::CTF)));
    MatchPlayer& red = dara.Manager().LocalTeam() == Team::Team1 ? dara : bahar;
    ASSERT_EQ(red.Manager().LocalTeam(), Team::Team1);
    // From where he spawned he runs at it, turning to it as he goes, and back home with it.
    auto& keys = red.world.Service<Input>();
    const auto runTo = [&](Vec3 base, const std::function<bool()>& done) {
        for (int leg = 0; leg < 20; ++leg) {
            TurnToward(red, base);
            keys.Press(KeyCode::W);
            if (Until(done, 1)) break;
        }
        keys.Release(KeyCode::W);
        return done();
    };
    EXPECT_TRUE(runTo(SangarTeam2FlagBase, [&] { return Flag(red, Team::Team2).Carrier == red.Actor(); }))
        << server.Output();
    EXPECT_TRUE(runTo(SangarTeam1FlagBase, [&] { return red.RoomInt(Keys::Team1Score) == 1; })) << server.Output();
    RunFor(1.5);
    EXPECT_EQ(server.Output().find("Dropped code 117"), std::string::npos) << server.Output();
}

}  // namespace
}  // namespace pelmix::shooter::testing
