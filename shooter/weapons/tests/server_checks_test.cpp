/*
 * Feeds hand-made network events to the server's weapon checks and looks at which ones Accept lets
 * through. The fixture's helpers build shots (code 204) and damage (205) from one sender, and
 * pick-up events (113) are built in their test. What the checks send out themselves is caught in a
 * list of answers. Rates and the age of shots are measured on a virtual loop, so a test decides
 * exactly how much time lies between two events.
 */
#include "shooter/weapons/server_checks.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"

namespace pelmix::shooter {
namespace {

using Fault = zv_ServerWeaponChecks::Fault;
constexpr int32_t Sender = 3, Victim = 4;
// A view id carries its owner's actor number: 3 gives 301000 and 4 gives 401000, and dividing by
// 100000 gives the actor back, as Damage does.
constexpr int32_t SenderView = Sender * 100000 + 1000, VictimView = Victim * 100000 + 1000;

PropertyTable Table(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
    PropertyTable table;
    for (const auto& [key, value] : entries) table.Set(key, value);
    return table;
}

class ServerChecks : public ::testing::Test {
protected:
    ServerChecks() : checks(loop, Data()) {
        // The list is declared after the checks, which does no harm because the callback touches
        // it only when an event is accepted later on.
        checks.Broadcast = [this](uint8_t code, const PropertyTable& table) { answers.push_back({code, table}); };
    }
    static zv_GameData Data() { return ReadGameData(PELMIX_SHOOTER_CONTENT); }
    int Rifle() const { return 0; }
    // A negative gunId leaves the key out of the table altogether, which is how a test sends a
    // shot that does not name its gun.
    bool Fire(int gunId, GunType type = GunType::Machinegun, int32_t view = SenderView) {
        PropertyTable shot = Table({{"viewId", view}, {"cmd", int32_t{0}}, {"weaponType", int32_t(type)}});
        if (gunId >= 0) shot.Set("gunId", int32_t{gunId});
        return checks.Accept(204, shot, Sender);
    }
    // The event comes from Sender whatever the view is; passing SenderView turns it into damage he
    // reports on himself.
    bool Damage(int damage, int gunId, DamageCause cause = DamageCause::Player, int32_t view = VictimView) {
        return checks.Accept(205,
                             Table({{"cmd", int32_t{0}},
                                    {"viewId", view},
                                    {"actor", view / 100000},
                                    {"damage", int32_t{damage}},
                                    {"cause", int32_t(cause)},
                                    {"weapon", int32_t{gunId}}}),
                             Sender);
    }

    VirtualLoop loop;
    zv_ServerWeaponChecks checks;
    std::vector<std::pair<uint8_t, PropertyTable>> answers;
};

TEST_F(ServerChecks, ShotsPassAtTheGunsRateAndTenTimesFasterMostlyDoNot) {
    int passed = 0;
    for (int i = 0; i < 100; ++i) {
        passed += Fire(Rifle());
        loop.Advance(10ms);
    }
    // One second at ten times the rate: the rifle's ten shots and the bunched allowance.
    EXPECT_LE(passed, 16);
    // The lower bound matters as well: checks that refused everything would pass the upper one.
    EXPECT_GE(passed, 10);
    // The pause lets the refused burst fade, so that it does not count against the honest shots.
    loop.Advance(1s);
    int honest = 0;
    for (int i = 0; i < 50; ++i) {
        honest += Fire(Rifle());
        // Slightly slower than the rifle's 100 ms, so not one of the fifty may be refused.
        loop.Advance(110ms);
    }
    EXPECT_EQ(honest, 50);
    EXPECT_GT(checks.Dropped(Fault::FireRate), 0);
}

TEST_F(ServerChecks, AShotgunsPelletsAreOneShotAndAShotWithoutGunIdTakesItsTypesFastestGun) {
    // The clock stands still between the pellets, and that is what makes the eight events one
    // shot.
    for (int pellet = 0; pellet < 8; ++pellet) EXPECT_TRUE(Fire(2, GunType::Shotgun));
    loop.Advance(100ms);
    int passed = 0;
    for (int i = 0; i < 20; ++i) {
        for (int pellet = 0; pellet < 8; ++pellet) passed += Fire(2, GunType::Shotgun);
        loop.Advance(100ms);
    }
    // Two seconds at the shotgun's rate of 0.85 s: the bunched allowance and about two more shots.
    EXPECT_LE(passed, 8 * 5);
    // Without a gun id a pistol is held to the fastest pistol.
    int pistol = 0;
    // Forty tries 50 ms apart cover two seconds, of which at most 14 may pass.
    for (int i = 0; i < 40; ++i) {
        pistol += Fire(-1, GunType::Pistol);
        loop.Advance(50ms);
    }
    EXPECT_LE(pistol, 14);
}

TEST_F(ServerChecks, DamageToAnotherIsBoundByTheGunAndNeedsARecentShotOfIt) {
    EXPECT_FALSE(Damage(24, Rifle())) << "no shot yet";
    EXPECT_TRUE(Fire(Rifle()));
    // Five times 24 is 120, the rifle's damage to a head; the 999 that follows is refused although
    // the shot is just as recent.
    EXPECT_TRUE(Damage(24 * 5, Rifle()));
    EXPECT_FALSE(Damage(999, Rifle()));
    EXPECT_FALSE(Damage(24, 99));
    EXPECT_TRUE(Damage(999, Rifle(), DamageCause::FallDamage, SenderView)) << "his own view keeps its own bounds";
    loop.Advance(11s);
    EXPECT_FALSE(Damage(24, Rifle())) << "the shot is too old";
    // A grenade's blast after a throw, up to the grenade's damage.
    EXPECT_FALSE(Damage(50, 4, DamageCause::Explosion));
    EXPECT_TRUE(checks.Accept(204, Table({{"viewId", SenderView}, {"cmd", int32_t{1}}}), Sender));
    EXPECT_TRUE(Damage(50, 4, DamageCause::Explosion));
    EXPECT_FALSE(Damage(101, 4, DamageCause::Explosion));
    EXPECT_FALSE(Damage(30, Rifle(), DamageCause::Explosion)) << "a rifle makes no blast";
    // Three fits the refusals that lacked a recent shot or throw: the first damage, the one after
    // 11 seconds and the blast before the throw. Too much damage, gun 99 and the rifle's blast are
    // refused too, but not under this fault.
    EXPECT_EQ(checks.Dropped(Fault::DamageWithoutShot), 3);
}

TEST_F(ServerChecks, APickUpGoesToItsFirstTakerAndADroppedGunMustBeWellFormedAndTheSenders) {
    PropertyTable take = Table({{"type", int32_t{0}},
                                {"name", std::string("Rifle")},
                                {"gunID", int32_t{0}},
                                {"bullets", int32_t{30}},
                                {"clips", int32_t{3}},
                                {"actorID", int32_t{9}}});
    EXPECT_FALSE(checks.Accept(113, take, Sender)) << "the server answers itself";
    ASSERT_EQ(answers.size(), 1u);
    // The taker is the actor who sent the event, 3, and not the 9 written in the table.
    EXPECT_EQ(answers[0].second.ReadInt32("actorID", 0), Sender);
    EXPECT_FALSE(checks.Accept(113, take, Victim));
    EXPECT_EQ(answers.size(), 1u) << "a second taker gets nothing";
    EXPECT_EQ(checks.Dropped(Fault::PickUpTaken), 1);

    // The info comes in as a PropertyValue, so that a test can send a text where a list of numbers
    // belongs.
    auto drop = [&](PropertyValue info, int32_t gunId = 0) {
        return checks.Accept(113,
                             Table({{"type", int32_t{1}},
                                    {"name", std::string("Arash17")},
                                    {"gunID", gunId},
                                    {"info", std::move(info)},
                                    {"destroy", false},
                                    {"origin", Vector3{1, 1, 1}},
                                    {"dir", Vector3{0, 0, 1}}}),
                             Sender);
    };
    // The third number has to be the sender's own view: 301000 passes here, while 401000 is
    // refused below.
    EXPECT_TRUE(drop(std::vector<int32_t>{3, 30, SenderView}));
    EXPECT_FALSE(drop(std::vector<int32_t>{3}));
    EXPECT_FALSE(drop(std::vector<int32_t>{3, 30, VictimView}));
    EXPECT_FALSE(drop(std::string("3,30")));
    EXPECT_FALSE(drop(std::vector<int32_t>{3, 30, SenderView}, 70));
    checks.OnMatchEnd();
    // Accept returns false for a successful take too, since the event itself is not relayed; only
    // the second answer shows that Victim got the pick-up.
    EXPECT_FALSE(checks.Accept(113, take, Victim));
    EXPECT_EQ(answers.size(), 2u) << "the next match lays its pick-ups anew";
}

}  // namespace
}  // namespace pelmix::shooter
