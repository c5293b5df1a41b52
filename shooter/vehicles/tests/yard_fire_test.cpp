// Fire and blasts in the yard as its drivers meet them, on a server in the test's process. The armoured car's driver
// takes its wheel by the interact key, turns the vehicle camera by the pointer and holds the left button: the turret
// turns to his look, its rounds leave along the crosshair's line, a long burst takes nothing of the car's own health
// on any machine, and his own rifle does not fire with it; they kill in his name, as the tank's shells do. A wreck's
// blast reaches a seated driver only through his vehicle, by its health.
#include <gtest/gtest.h>

#include <cmath>

#include "shooter/engine/input.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/player/health_manager.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/vehicles/tests/yard_match.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

const int32_t YardArmouredCar = ComputeNetId({30, 1.3f, 10});

// The heading of a way, degrees to the right of the level's north.
float Heading(Vec3 way) {
    return std::atan2(way.x, way.z) * Rad2Deg;
}

class ArmouredCarYardTest : public InProcessYardTest {
protected:
    ArmouredCarYardTest() { MatchTime = 300; }
    // The rounds in flight on that machine: where each left and the way it flies.
    static std::vector<std::pair<Vec3, Vec3>> Rounds(YardPlayer& who) {
        std::vector<std::pair<Vec3, Vec3>> rounds;
        for (zv_Bullet* bullet : who.GameWorld.FindComponents<zv_Bullet>()) {
            if (bullet->Object().ActiveInHierarchy() && !bullet->hasHit && bullet->velocity.SqrLength() > 1)
                rounds.emplace_back(bullet->StartPosition, bullet->velocity.Normalized());
        }
        return rounds;
    }
};

TEST_F(ArmouredCarYardTest, ItsTurretTurnsToThePointersLookFiresAlongItsCrosshairAndNeverHurtsItsOwnCar) {
    A = &Join("Azar");
    B = &Join("Bahram");
    StartMatch(*A, *B);
    ASSERT_TRUE(Paced([&] { return CarOf(*A, YardArmouredCar) && CarOf(*B, YardArmouredCar); }, 5s));
    // B stands well behind the car, out of its line of fire.
    WalkTo(*B, {30, 0.05f, -50});
    zv_VehicleManager& car = TakeTheWheel(*A, *B, YardArmouredCar, {27.9f, 0.05f, 10.4f});
    auto& turret = *car.Object().GetComponent<zv_ArmouredCarTurret>();
    auto& seen = *CarOf(*B, YardArmouredCar)->Object().GetComponent<zv_ArmouredCarTurret>();
    Input& input = A->GameWorld.Service<Input>();
    auto* camera = A->GameWorld.FindComponent<zv_VehicleCamera>();
    ASSERT_NE(camera, nullptr);
    // Once the camera has glided in, 150 px of the pointer to the right, in strokes a frame, as the stage feeds them.
    Paced(800ms);
    const float hull = Heading(car.Object().Forward());
    for (int stroke = 0; stroke < 15; ++stroke) {
        input.MoveMouse(10 * 0.1f, 0);
        Step();
    }
    Paced(1500ms);
    const float look = Heading(camera->Object().Forward()) - hull;
    const float aimed = Heading(turret.firePoint->Forward()) - hull;
    fmt::print("The camera looks {:.1f}° right of the hull, the turret {:.1f}°, B sees it at {:.1f}°.\n", look, aimed,
               Heading(seen.firePoint->Forward()) - Heading(seen.Object().Forward()));
    ASSERT_GT(look, 8);
    EXPECT_NEAR(aimed, look, 2);
    EXPECT_NEAR(seen.yawAngle, turret.yawAngle, 2);

    // Fire held for twenty seconds: every round leaves from the muzzle along the crosshair's line, within the spread,
    // and the car keeps all of its health on both machines and on the server.
    const float before = car.VehicleHealth()->CurrentHealth;
    zv_Gun* rifle = A->LocalPlayer()->GetComponent<zv_GunManager>()->CurrentGun;
    ASSERT_NE(rifle, nullptr);
    const int magazine = rifle->bulletsLeft();
    input.Press(KeyCode::Mouse0);
    int checked = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        Step();
        const Vec3 muzzle = turret.firePoint->Position();
        const Vec3 crosshair = (A->GameWorld.Service<zv_AMVCrosshair>().AimPoint - muzzle).Normalized();
        for (const auto& [from, way] : Rounds(*A)) {
            if (Distance(from, muzzle) > 0.5f) continue;
            EXPECT_GT(Dot(way, crosshair), std::cos(3 * Deg2Rad)) << Heading(way) - Heading(crosshair);
            ++checked;
        }
    }
    input.Release(KeyCode::Mouse0);
    Paced(1s);
    fmt::print("{} rounds fired, {} checked against the crosshair; the car has {:.0f} of {:.0f}.\n", turret.ShotsFired,
               checked, car.VehicleHealth()->CurrentHealth, before);
    EXPECT_GT(turret.ShotsFired, 150);
    EXPECT_GT(checked, 100);
    EXPECT_EQ(car.VehicleHealth()->CurrentHealth, before);
    EXPECT_EQ(CarOf(*B, YardArmouredCar)->VehicleHealth()->CurrentHealth, before);
    EXPECT_EQ(server.assembly->Vehicles()->Find(YardArmouredCar)->Health, before);
    EXPECT_EQ(car.vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
    // The button was the turret's alone: his rifle, which he does not shoot from the driver's seat, kept its rounds.
    EXPECT_EQ(rifle->bulletsLeft(), magazine);
}

// B walks out to where the middle of A's view meets him at the chest, before the vehicle, and A holds the left button:
// the turret's rounds, or the tank's shell, kill B on his own machine, in A's name, as B's kill camera says.
struct GunCase {
    const char* Name;
    Vec3 Driven, Door;
};

class YardGunKillTest : public ArmouredCarYardTest, public ::testing::WithParamInterface<GunCase> {};

TEST_P(YardGunKillTest, ItsGunKillsTheOneInItsCrosshairInTheGunnersName) {
    const GunCase gun = GetParam();
    const int32_t driven = ComputeNetId(gun.Driven);
    A = &Join("Azar");
    B = &Join("Bahram");
    StartMatch(*A, *B);
    ASSERT_TRUE(Paced([&] { return CarOf(*A, driven) && CarOf(*B, driven); }, 5s));
    TakeTheWheel(*A, *B, driven, gun.Door);
    auto* camera = A->GameWorld.FindComponent<zv_VehicleCamera>();
    ASSERT_NE(camera, nullptr);
    Paced(800ms);
    const Vec3 eye = camera->Object().Position(), ahead = camera->Object().Forward();
    ASSERT_LT(ahead.y, -0.05f) << "the camera looks down over the vehicle";
    const Vec3 chest = eye + ahead * ((eye.y - 1.1f) / -ahead.y);
    WalkTo(*B, {chest.x, 0.05f, chest.z});
    const auto health = [&]() -> zv_PlayerHealthManager* {
        auto* body = B->LocalPlayer();
        return body ? body->GetComponent<zv_PlayerHealthManager>() : nullptr;
    };
    ASSERT_TRUE(Paced([&] { return health() && !health()->HasSpawnProtection(); }, 10s));
    // His copy on A's machine counts its own protection down.
    Paced(1500ms);
    Input& input = A->GameWorld.Service<Input>();
    input.Press(KeyCode::Mouse0);
    const bool died = Paced([&] { return !health() || health()->IsDeath(); }, 6s);
    input.Release(KeyCode::Mouse0);
    ASSERT_TRUE(died) << "B, " << Distance(B->LocalPlayer()->Position(), CarOf(*A, driven)->Object().Position())
                      << " m before the vehicle, has " << health()->GetHealth();
    ASSERT_NE(HudWidgetOf<zv_KillCamUI>(B->GameWorld), nullptr);
    EXPECT_EQ(HudWidgetOf<zv_KillCamUI>(B->GameWorld)->KillerNameText, "Azar");
}

INSTANTIATE_TEST_SUITE_P(Guns, YardGunKillTest,
                         ::testing::Values(GunCase{"ArmouredCarsTurret", {30, 1.3f, 10}, {27.9f, 0.05f, 10.4f}},
                                           GunCase{"TanksShell", {-30, 1.3f, -50}, {-32.6f, 0.05f, -49.5f}}),
                         [](const ::testing::TestParamInfo<GunCase>& info) { return std::string(info.param.Name); });

// A seated driver and the wreck of a vehicle that B's grenade blows up near him: his vehicle takes the blast as a hit
// box multiplies one, and he keeps his health while it stands; a vehicle that the blast wrecks kills him in it, in
// B's name.
struct BlastCase {
    const char* Name;
    Vec3 Driven, Door, Wrecked;
    bool Stands;
};

class YardBlastTest : public ArmouredCarYardTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(YardBlastTest, ASeatedDriverTakesAWrecksBlastOnlyThroughHisVehicle) {
    const BlastCase blast = GetParam();
    const int32_t driven = ComputeNetId(blast.Driven), wrecked = ComputeNetId(blast.Wrecked);
    A = &Join("Azar");
    B = &Join("Bahram");
    StartMatch(*A, *B);
    ASSERT_TRUE(Paced([&] { return CarOf(*A, driven) && CarOf(*B, wrecked); }, 5s));
    WalkTo(*B, {60, 0.05f, 60});
    zv_VehicleManager& vehicle = TakeTheWheel(*A, *B, driven, blast.Door);
    // His body's health while he has a body: the wreck's blast may take it.
    const auto health = [&]() -> zv_PlayerHealthManager* {
        auto* body = A->LocalPlayer();
        return body ? body->GetComponent<zv_PlayerHealthManager>() : nullptr;
    };
    ASSERT_TRUE(Paced([&] { return health() && !health()->HasSpawnProtection(); }, 10s));
    const float full = vehicle.VehicleHealth()->CurrentHealth;
    const float distance = Distance(vehicle.Object().Position(), CarOf(*A, wrecked)->Object().Position());
    const float expected = full - static_cast<float>(5 * static_cast<int>(100 * (50 - distance) / 50));
    Grenade(*B, wrecked);
    ASSERT_TRUE(Paced([&] { return !CarOf(*A, wrecked)->Utilizable; }, 2s));
    Paced(2s);
    const auto& book = *server.assembly->Vehicles()->Find(driven);
    fmt::print("{}: {:.1f} m from the wreck, the vehicle has {:.0f} of {:.0f} (the server's {:.0f}), its driver {}.\n",
               blast.Name, distance, vehicle.VehicleHealth()->CurrentHealth, full, book.Health,
               health() ? health()->GetHealth() : 0);
    if (blast.Stands) {
        EXPECT_NEAR(vehicle.VehicleHealth()->CurrentHealth, expected, 5.5f);
        EXPECT_LT(vehicle.VehicleHealth()->CurrentHealth, full);
        EXPECT_EQ(CarOf(*B, driven)->VehicleHealth()->CurrentHealth, vehicle.VehicleHealth()->CurrentHealth);
        EXPECT_EQ(book.Health, vehicle.VehicleHealth()->CurrentHealth);
        ASSERT_NE(health(), nullptr);
        EXPECT_EQ(health()->GetHealth(), 100);
        EXPECT_EQ(vehicle.vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
        return;
    }
    EXPECT_FALSE(vehicle.Utilizable);
    EXPECT_FALSE(CarOf(*B, driven)->Utilizable);
    EXPECT_FALSE(book.Utilizable);
    ASSERT_TRUE(Paced([&] { return !health() || health()->IsDeath(); }, 2s));
    // Killed in B's name, as his kill camera says.
    ASSERT_NE(HudWidgetOf<zv_KillCamUI>(A->GameWorld), nullptr);
    EXPECT_EQ(HudWidgetOf<zv_KillCamUI>(A->GameWorld)->KillerNameText, "Bahram");
}

INSTANTIATE_TEST_SUITE_P(
    Wrecks, YardBlastTest,
    ::testing::Values(
        // The helicopter's wreck 28 m from the first tank: the tank keeps 80 of its 300.
        BlastCase{"TankBesideTheHelicopter", {-30, 1.3f, -50}, {-32.6f, 0.05f, -49.5f}, {-20, 0.75f, -24}, true},
        // The first car's wreck 10 m from the second: the second goes too.
        BlastCase{"CarBesideACar", {8, 0.75f, -6}, {8, 0.05f, -3.5f}, {0, 0.75f, 0}, false}),
    [](const ::testing::TestParamInfo<BlastCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace pelmix::shooter
