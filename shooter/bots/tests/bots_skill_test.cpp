// A bot is held to the spawn protection as a player is, on the dedicated server in the test's process.
#include <gtest/gtest.h>

#include "shooter/core/game_data.h"
#include "testing/shooter/bots_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class BotsSkillTest : public BotsTest {};

// Nothing hurts a bot in the seconds after its spawn, nor after it comes back; then a shot does.
TEST_F(BotsSkillTest, ABotIsUnhurtUntilItsSpawnProtectionEnds) {
    AddProbe("Watcher");
    OpenAndStart(BotsRoom(100));
    ASSERT_TRUE(Until([&] { return server->Bots().Bots().size() == 10; }, 30));
    zv_AIShooterAgent* bot = server->Bots().Bots().front();
    const double protection = GameDataOf(server->world).SpawnProtectedTime;
    auto shoot = [&](int damage) {
        bot->AIHealth->DoDamage(damage, "Rifle", bot->Object().Position(), -1, false, Team::None, false);
    };
    shoot(40);
    EXPECT_EQ(bot->AIHealth->Health, zv_AIShooterHealth::MaxHealth) << "hurt at its spawn";
    RunFor(protection + 0.1);
    shoot(40);
    EXPECT_EQ(bot->AIHealth->Health, zv_AIShooterHealth::MaxHealth - 40);
    shoot(100);
    ASSERT_TRUE(bot->isDeath);
    // It comes back under its name, in a new body or in the old one.
    const std::string name = bot->AIName;
    ASSERT_TRUE(Until(
        [&] {
            bot = server->Bots().FindBotByName(name);
            return bot && !bot->isDeath;
        },
        30))
        << "it did not come back";
    shoot(40);
    EXPECT_EQ(bot->AIHealth->Health, zv_AIShooterHealth::MaxHealth) << "hurt as it came back";
}

}  // namespace
}  // namespace pelmix::shooter::testing
