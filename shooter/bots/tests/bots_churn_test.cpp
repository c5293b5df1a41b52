/*
 * Runs one long match in simulated time, with players coming and going, and checks that bots fill
 * the places left and that the world's objects do not pile up. The test takes an object count
 * early on and compares the final count with it, so steady growth fails even when no single cycle
 * does.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/log/log_capture.h"
#include "testing/shooter/bots_fixture.h"

namespace pelmix::shooter::testing {
namespace {

// Half an hour of a full room where a player comes every 10 s and the one before him goes.
using BotsChurnTest = BotsTest;

TEST_F(BotsChurnTest, HalfAnHourOfJoinsAndLeavesKeepsTheRoomFullAndTheWorldFlat) {
    LogCapture log;
    AddProbe("Watcher");
    ZORVRoomInfo room = BotsRoom(10000);
    room.time = 2400;
    OpenAndStart(room);
    BotsServer& host = *server;
    auto books = [&] { return host.Bots().Roster().BotsStatistics.size(); };
    ASSERT_TRUE(Until([&] { return books() == 10; }, 30));
    size_t objectsEarly = 0;
    for (int cycle = 0; cycle < 180; ++cycle) {
        ShooterProbe& comer = AddProbe(fmt::format("Player {}", cycle));
        comer.JoinRoom();
        ASSERT_TRUE(Until([&] { return comer.Joined(); }, 5)) << cycle;
        Enter(comer, cycle % 2 ? Team::Team2 : Team::Team1, {0, 0, cycle % 2 ? 28.f : -28.f});
        // The Watcher was added first and stays at index 0, so index 1 is the player of the cycle
        // before. The first cycle has only two probes and nobody leaves.
        if (probes.size() > 2) {
            probes[1]->Leave();
            RunFor(0.5);
            probes[1]->Session().Transport.Stop();
            probes.erase(probes.begin() + 1);
        }
        RunFor(8.5);
        // One player in, nine bots beside him in the book.
        ASSERT_EQ(books(), 9u) << cycle;
        if (cycle == 20) objectsEarly = host.world.ObjectCount();
    }
    // A fifth of growth is allowed over the count taken in cycle 20: from 500 objects, 599 passes
    // and 600 fails.
    EXPECT_LT(host.world.ObjectCount(), objectsEarly + objectsEarly / 5);
    int pastThePool = 0;
    const std::regex numbered("BOT [0-9]+");
    for (const auto& bot : host.Bots().Roster().BotsStatistics) pastThePool += std::regex_match(bot.Name, numbered);
    EXPECT_GT(pastThePool, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(log.Contains("[TDM] Goal reached"));
}

}  // namespace
}  // namespace pelmix::shooter::testing
