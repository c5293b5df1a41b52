// The pace of a bots-only match, as a new player would meet it: each map and mode played from a fixed seed on the
// dedicated server's own assembly to its end, and its event log summarised in kills a minute and the match's length.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/log/log_capture.h"
#include "shooter/net/frames.h"
#include "testing/shooter/bots_fixture.h"

namespace pelmix::shooter::testing {
namespace {

struct PaceCase {
    std::string Scene;
    GameMode Mode;
    int32_t Goal;
    int32_t Seconds;
    // The least the match may last, in seconds: bots that end it sooner leave a new player nothing.
    double AtLeast;
};

void PrintTo(const PaceCase& pace, std::ostream* out) {
    *out << pace.Scene << " " << GameModeName(pace.Mode);
}

class BotsPaceTest : public BotsTest, public ::testing::WithParamInterface<PaceCase> {
protected:
    BotsPaceTest() : BotsTest(11) {}
};

TEST_P(BotsPaceTest, TenBotsLeaveAMatchOfMinutes) {
    const PaceCase& pace = GetParam();
    LogCapture log;
    ShooterProbe& watcher = AddProbe("Watcher");
    ZORVRoomInfo room = BotsRoom(pace.Goal);
    room.sceneName = pace.Scene;
    room.gameMode = pace.Mode;
    room.time = pace.Seconds;
    OpenAndStart(room);
    ASSERT_TRUE(Until([&] { return server->Bots().Bots().size() == 10; }, 30)) << "the bots did not come";
    const double start = server->world.Time().Time;
    ASSERT_TRUE(Until([&] { return watcher.Count(EventCode::MatchEndEvent) > 0; }, 1800.0)) << "the match did not end";
    const double minutes = (server->world.Time().Time - start) / 60;
    int kills = 0, best = 0;
    for (const auto& bot : server->Bots().Roster().BotsStatistics) {
        kills += bot.Kills;
        best = std::max(best, bot.Kills);
    }
    const std::string summary =
        fmt::format("{} {}: {:.1f} min, {} kills, {:.1f} kills a minute, the best bot {} kills, {} shots, {} grenades",
                    pace.Scene, GameModeName(pace.Mode), minutes, kills, kills / minutes, best,
                    watcher.Count(EventCode::BotFireEvent), watcher.Count(EventCode::BotGrenadeEvent));
    std::cout << summary << '\n';
    EXPECT_GE(minutes * 60, pace.AtLeast) << summary;
    EXPECT_GT(kills, 0) << summary;
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
}

INSTANTIATE_TEST_SUITE_P(EachMapAndMode, BotsPaceTest,
                         ::testing::Values(PaceCase{"Sangar", GameMode::TDM, 25, 300, 180},
                                           PaceCase{"VehicleYard", GameMode::TDM, 25, 300, 180},
                                           PaceCase{"Sangar", GameMode::ELIM, 3, 120, 120},
                                           PaceCase{"VehicleYard", GameMode::ELIM, 3, 120, 120},
                                           PaceCase{"Sangar", GameMode::GR, 5, 600, 120},
                                           PaceCase{"VehicleYard", GameMode::GR, 5, 600, 120}));

}  // namespace
}  // namespace pelmix::shooter::testing
