/*
 * Puts fire zones and bodies into one world and steps physics by hand to see what each zone asks
 * of a body's health. Zone makes a trigger box around (0, 1, 0) and Body a small sphere with a
 * Health that records the calls, so a body created at that point is inside from the first step.
 * The world's role decides whether bots burn, which is why the server's cases have a fixture of
 * their own. A zone with thrower information, set by SetInfo, behaves differently from one
 * without.
 */
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/core/match_facade.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/scene.h"
#include "shooter/match/damage_area.h"

namespace pelmix::shooter {
namespace {

// A health manager that writes down what a zone asked of it.
class Health final : public Component, public IZoneDamageable {
public:
    void DoDamage(const DamageData& damage) override { Hits.push_back(damage); }
    void DoRepetingDamage(int damage, float rate, const std::optional<DamageData>& information) override {
        Repeating = damage;
        Rate = rate;
        Information = information;
    }
    // Clears the damage alone. Rate and Information keep what the last start gave them, so a test
    // may still read them after the body has left.
    void CancelRepetingDamage() override { Repeating = 0; }
    std::vector<DamageData> Hits;
    int Repeating = 0;
    float Rate = 0;
    std::optional<DamageData> Information;
};

class DamageAreaTest : public ::testing::Test {
protected:
    explicit DamageAreaTest(Role role = Role::Client) : world({&loop, 2, role, PELMIX_SHOOTER_CONTENT}) {
        world.Frame();
    }

    zv_DamageArea& Zone(zv_DamageArea::AreaType type) {
        GameObject& zone = world.CreateObject("Fire");
        zone.SetPosition({0, 1, 0});
        Collider::Box(zone, {3, 2, 3}).SetTrigger(true);
        auto& area = zone.AddComponent<zv_DamageArea>();
        area.m_Type = type;
        return area;
    }
    Health& Body(const char* tag, Vec3 at) {
        GameObject& body = world.CreateObject(tag);
        body.SetTag(tag);
        body.SetPosition(at);
        Collider::Sphere(body, 0.3f);
        body.AddComponent<RigidBody>().SetUseGravity(false);
        return body.AddComponent<Health>();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }

    // Declared before the world, which is built on a pointer to it and so must be destroyed first.
    VirtualLoop loop;
    World world;
};

TEST_F(DamageAreaTest, OnceOnTheWayInWithFireAsTheCause) {
    zv_DamageArea& zone = Zone(zv_DamageArea::AreaType::OneTime);
    Health& player = Body(zv_ZORV::PlayerTag, {0, 1, 0});
    // Twenty steps are 400 ms spent inside the zone, and still there is one hit: it comes from
    // entering, not from staying.
    Steps(20);
    ASSERT_EQ(player.Hits.size(), 1u);
    EXPECT_EQ(player.Hits[0].Damage, 5);
    EXPECT_EQ(player.Hits[0].Cause, DamageCause::Fire);
    EXPECT_EQ(player.Hits[0].Direction, zone.Object().Position());
}

TEST_F(DamageAreaTest, EverySecondWhileInsideAndNotOnceOut) {
    zv_DamageArea& zone = Zone(zv_DamageArea::AreaType::Repeting);
    zone.SetInfo({.Name = "Dara", .ActorViewID = 201000}, false);
    Health& player = Body(zv_ZORV::PlayerTag, {0, 1, 0});
    Steps(2);
    EXPECT_EQ(player.Repeating, 5);
    EXPECT_EQ(player.Rate, 1);
    ASSERT_TRUE(player.Information);
    EXPECT_EQ(player.Information->From, "Dara");
    // Ten units along z is outside the box, so the zone must cancel the repeat and forget the
    // body.
    player.Object().SetPosition({0, 1, 10});
    Steps(2);
    EXPECT_EQ(player.Repeating, 0);
    EXPECT_TRUE(zone.AllHitted.empty());

    // A zone of the map names nobody: its hits come without a record.
    zv_DamageArea& map = Zone(zv_DamageArea::AreaType::Repeting);
    // Moved to where the player now stands before any step runs. The first zone stays behind at
    // the origin, so the new repeat can come from this one alone.
    map.Object().SetPosition({0, 1, 10});
    Steps(2);
    EXPECT_EQ(player.Repeating, 5);
    // The record from the first zone was still stored here, so an empty one shows that the second
    // start passed none.
    EXPECT_FALSE(player.Information);
}

TEST_F(DamageAreaTest, AClientsZoneNeverHurtsABot) {
    // Covers the zone with the network flag off and on. Both stay in the world, and the bot stands
    // in both at once.
    for (const bool network : {false, true}) {
        zv_DamageArea& zone = Zone(zv_DamageArea::AreaType::OneTime);
        zone.SetInfo({.Name = "Dara"}, network);
    }
    Health& bot = Body(zv_ZORV::BotTag, {0, 1, 0});
    Steps(3);
    EXPECT_TRUE(bot.Hits.empty());
}

class ServerDamageAreaTest : public DamageAreaTest {
protected:
    ServerDamageAreaTest() : DamageAreaTest(Role::Server) {}
};

TEST_F(ServerDamageAreaTest, TheServersCopyOfAPlayersZoneBurnsABotForTheThrower) {
    zv_DamageArea& copy = Zone(zv_DamageArea::AreaType::OneTime);
    copy.SetInfo({.Name = "Dara"}, true);
    Health& bot = Body(zv_ZORV::BotTag, {0, 1, 0});
    Steps(3);
    ASSERT_EQ(bot.Hits.size(), 1u);
    EXPECT_EQ(bot.Hits.front().From, "Dara");
    // Nobody threw the map's fire: bots do not burn in it.
    zv_DamageArea& map = Zone(zv_DamageArea::AreaType::OneTime);
    map.Object().SetPosition({0, 1, 0});
    Steps(3);
    // The count covers both zones: the thrown one does not strike again while the bot stays
    // inside, and the map's adds nothing.
    EXPECT_EQ(bot.Hits.size(), 1u);
}

}  // namespace
}  // namespace pelmix::shooter
