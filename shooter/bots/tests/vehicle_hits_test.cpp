// A vehicle's shot, shell and body against the bots, as the server alone decides them: once each, by the ray, the
// blast's fall-off or the contact, and a bot run over stops.
#include <gtest/gtest.h>

#include "testing/shooter/bots_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class VehicleHitsTest : public BotsTest {
protected:
    // A living bot that stands still.
    zv_AIShooterAgent& StillBot(size_t index) {
        zv_AIShooterAgent& bot = *server->Bots().Bots()[index];
        bot.Agent->SetEnabled(false);
        return bot;
    }
    static std::vector<GameObject*> Parts(zv_AIShooterAgent& bot) {
        std::vector<GameObject*> parts;
        for (Collider* collider : bot.Object().GetComponentsInChildren<Collider>()) {
            if (collider->Object().Tag() == "BodyPart") parts.push_back(&collider->Object());
        }
        return parts;
    }
    static GameObject& Chest(zv_AIShooterAgent& bot) {
        auto parts = Parts(bot);
        return parts.empty() ? bot.Object() : *parts.front();
    }
};

TEST_F(VehicleHitsTest, AShotARunOverAndAShellHurtABotOnceEach) {
    AddProbe("Watcher");
    OpenAndStart(BotsRoom(100));
    ASSERT_TRUE(Until([&] { return server->Bots().Bots().size() >= 3; }, 30));
    // Three bots stand still long enough that where their shooters saw them is where they stand.
    for (size_t i = 0; i < 3; ++i) StillBot(i);
    PastSpawnProtection();
    auto& bots = server->Bots();
    // A turret's shot from 6 m at the bot's body: 10, and nothing for a shot past it.
    zv_AIShooterAgent& shot = StillBot(0);
    const int full = shot.AIHealth->Health;
    const Vec3 body = Chest(shot).Position();
    const Vec3 from = body + Vec3{6, 0, 0};
    bots.TryApplyVehicleBotDamage({.Damage = 10, .Weapon = "Armoured car", .Origin = from, .Direction = body - from});
    EXPECT_EQ(shot.AIHealth->Health, full - 10);
    bots.TryApplyVehicleBotDamage(
        {.Damage = 10, .Weapon = "Armoured car", .Origin = from, .Direction = body + Vec3{0, 5, 0} - from});
    EXPECT_EQ(shot.AIHealth->Health, full - 10);
    // A run-over: 110, and the bot stops.
    zv_AIShooterAgent& runOver = StillBot(1);
    runOver.Agent->SetEnabled(true);
    ASSERT_FALSE(runOver.isDeath);
    bots.TryApplyVehicleBotDamage({.Damage = 110, .Weapon = "Car", .Origin = body, .Struck = &Chest(runOver)});
    EXPECT_TRUE(runOver.isDeath);
    EXPECT_FALSE(runOver.Agent->IsActiveAndEnabled());
    // A shell's blast 3 m from the body: (int)(150 × (8 − 3) / 8) = 93, once however many parts it reaches.
    zv_AIShooterAgent& blast = StillBot(2);
    const int before = blast.AIHealth->Health;
    const Vec3 at = Chest(blast).Position();
    float nearest = 1e9f;
    const Vec3 centre = at + Vec3{0, 0, 3};
    for (GameObject* part : Parts(blast)) nearest = std::min(nearest, Distance(centre, part->Position()));
    bots.TryApplyVehicleBotDamage({.Damage = 150, .Weapon = "Tank", .Origin = centre, .BlastRadius = 8});
    EXPECT_EQ(before - blast.AIHealth->Health, static_cast<int>(150 * (8 - nearest) / 8));
    // Nothing from 8 m.
    const int after = blast.AIHealth->Health;
    bots.TryApplyVehicleBotDamage({.Damage = 150, .Weapon = "Tank", .Origin = at + Vec3{0, 30, 0}, .BlastRadius = 8});
    EXPECT_EQ(blast.AIHealth->Health, after);
}

}  // namespace
}  // namespace pelmix::shooter::testing
