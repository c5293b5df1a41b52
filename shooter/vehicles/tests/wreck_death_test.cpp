// Deaths in the yard beside a wreck and in one, on a server in the test's process: a player's death while a wreck
// waits for its respawn, and while none does, by his own hand from the pause menu, by an enemy's shot and by a fall;
// and a driver's death with the car wrecked under him. Each machine lives through it, the victim respawns, and the
// wreck comes back when the server says.
#include <gtest/gtest.h>

#include <array>

#include "shooter/core/game_data.h"
#include "shooter/engine/input.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/match_ui.h"
#include "shooter/vehicles/tests/yard_match.h"
#include "shooter/vehicles/vehicle_parts.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

enum class Death { Suicide, Shot, Fall };

struct DeathCase {
    Death How;
    bool WreckWaiting;
};

class YardWreckTest : public InProcessYardTest {
protected:
    YardWreckTest() { MatchTime = 300; }
    static zv_PlayerHealthManager* HealthOf(YardPlayer& who) {
        GameObject* body = who.LocalPlayer();
        return body ? body->GetComponent<zv_PlayerHealthManager>() : nullptr;
    }
    // The enemy's copy of that player's body, on the enemy's machine.
    static zv_PlayerHealthManager* CopyOn(YardPlayer& seer, YardPlayer& of) {
        zv_LiteNetView* view = seer.Runtime.FindPlayerViewByOwner(of.Actor());
        return view ? view->Object().GetComponent<zv_PlayerHealthManager>() : nullptr;
    }
    // Azar and Bahram in a started match on the yard, each machine with the car that stands at its middle.
    void StartWithTheCar(int32_t car) {
        A = &Join("Azar");
        B = &Join("Bahram");
        StartMatch(*A, *B);
        ASSERT_TRUE(Paced([&] { return CarOf(*A, car) && CarOf(*B, car); }, 5s));
    }
    // B's grenade on the car: a wreck everywhere.
    void Wreck(int32_t car) {
        Grenade(*B, car);
        ASSERT_TRUE(Paced([&] { return !CarOf(*A, car)->Utilizable && !CarOf(*B, car)->Utilizable; }, 2s));
    }
};

class WreckDeathTest : public YardWreckTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(WreckDeathTest, TheVictimLivesThroughHisDeathAndRespawnsAndTheWreckComesBack) {
    const DeathCase death = GetParam();
    const int32_t car = ComputeNetId({0, 0.75f, 0});
    ASSERT_NO_FATAL_FAILURE(StartWithTheCar(car));
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    // A stands where the car's blast reaches him and hurts him, B far off; their spawn protection runs out.
    WalkTo(a, {0, 0.05f, 22});
    WalkTo(b, {0, 0.05f, -60});
    ASSERT_TRUE(Paced([&] { return HealthOf(a) && !HealthOf(a)->HasSpawnProtection(); }, 10s));

    if (death.WreckWaiting) {
        Wreck(car);
        ASSERT_TRUE(Paced([&] { return HealthOf(a)->GetHealth() < 100; }, 2s)) << "the blast reached him";
        Paced(1s);
    }
    GameObject* body = a.LocalPlayer();
    zv_PlayerHealthManager* health = HealthOf(a);
    ASSERT_NE(health, nullptr);
    switch (death.How) {
        case Death::Suicide: {
            // The pause menu's choice, as the HUD takes it.
            auto* ui = zv_UIReferences::Instance(a.GameWorld);
            ASSERT_NE(ui, nullptr);
            ASSERT_TRUE(ui->Suicide());
            break;
        }
        case Death::Shot: {
            // B fires his rifle at him from a few metres: the shot first, as the server takes a hit only after a
            // shot of that gun, then its hits until he falls.
            WalkTo(b, a.LocalPlayer()->Position() + Vec3(0, 0, -8));
            const auto& rifle = GameDataOf(b.GameWorld).GetWeapon(0);
            ASSERT_GT(rifle.Damage, 0);
            const int32_t ownView = b.Runtime.FindPlayerViewByOwner(b.Actor())->ViewID;
            for (int burst = 0; burst < 10 && !health->IsDeath(); ++burst) {
                PropertyTable shot;
                shot.Set("cmd", 0);
                shot.Set("viewId", ownView);
                shot.Set("gunId", 0);
                shot.Set("weaponType", static_cast<int32_t>(rifle.Type));
                b.Session->Transport.SendEvent(EventCode::PlayerRpcEvent, shot);
                zv_PlayerHealthManager* copy = CopyOn(b, a);
                ASSERT_NE(copy, nullptr);
                DamageData hit;
                hit.Damage = rifle.Damage;
                hit.Cause = DamageCause::Player;
                hit.GunID = 0;
                hit.From = "Bahram";
                hit.Direction = b.LocalPlayer()->Position();
                hit.ZORVActor.Name = hit.From;
                hit.ZORVActor.Team = b.GameWorld.Service<zv_GameManager>().LocalTeam();
                copy->DoDamage(hit);
                Paced(300ms);
            }
            break;
        }
        case Death::Fall: health->DoFallDamage(150); break;
    }
    ASSERT_TRUE(Paced([&] { return health->IsDeath(); }, 2s));
    // He respawns in a new body, seen by the other, while every machine goes on.
    ASSERT_TRUE(Paced([&] { return a.LocalPlayer() && a.LocalPlayer() != body && !HealthOf(a)->IsDeath(); }, 20s));
    EXPECT_TRUE(Paced([&] { return CopyOn(b, a) && !CopyOn(b, a)->IsDeath(); }, 3s));
    if (death.WreckWaiting) {
        EXPECT_TRUE(Paced([&] { return CarOf(a, car)->Utilizable && CarOf(b, car)->Utilizable; }, 15s));
    }
}

// A driver dies with the car that is wrecked under him and his body goes: his kill camera names who wrecked it; the
// wreck keeps nothing of his body on any machine (its colliders are its own), comes back when the server says, and he
// takes its wheel again.
TEST_F(YardWreckTest, ADriverWhoDiesInHisWreckLeavesNothingOfHisBodyInItAndDrivesItAgainOnceItIsBack) {
    const int32_t car = ComputeNetId({0, 0.75f, 0});
    const Vec3 door{-2.5f, 0.05f, 0};
    ASSERT_NO_FATAL_FAILURE(StartWithTheCar(car));
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    WalkTo(b, {0, 0.05f, -60});
    TakeTheWheel(a, b, car, door);
    GameObject* body = a.LocalPlayer();
    Wreck(car);
    ASSERT_TRUE(Paced([&] { return HealthOf(a) == nullptr || HealthOf(a)->IsDeath() || a.LocalPlayer() != body; }, 2s));
    // His kill camera names who wrecked the car.
    ASSERT_NE(HudWidgetOf<zv_KillCamUI>(a.GameWorld), nullptr);
    EXPECT_EQ(HudWidgetOf<zv_KillCamUI>(a.GameWorld)->KillerNameText, "Bahram");
    // The car's colliders on each machine are those that it has now, without a body in it.
    auto own = [](zv_VehicleManager& vehicle) {
        size_t count = 0;
        for (Collider* collider : vehicle.Object().GetComponentsInChildren<Collider>()) {
            if (!collider->IsTrigger() && !collider->Object().GetComponentInParent<zv_PlayerVehicle>()) ++count;
        }
        return count;
    };
    ASSERT_TRUE(Paced([&] { return CarOf(a, car)->Utilizable && CarOf(b, car)->Utilizable; }, 15s));
    for (YardPlayer* who : {&a, &b}) {
        zv_VehicleManager& vehicle = *CarOf(*who, car);
        EXPECT_EQ(vehicle.AllColliders().size(), own(vehicle)) << who->Session->Network.NickName();
    }
    ASSERT_TRUE(Paced([&] { return a.LocalPlayer() && !HealthOf(a)->IsDeath(); }, 10s));
    TakeTheWheel(a, b, car, door);
}

std::string CaseName(const ::testing::TestParamInfo<DeathCase>& info) {
    static constexpr std::array<const char*, 3> How{"Suicide", "Shot", "Fall"};
    return std::string(How[static_cast<size_t>(info.param.How)]) +
           (info.param.WreckWaiting ? "WithAWreckWaiting" : "WithNoWreck");
}

INSTANTIATE_TEST_SUITE_P(Deaths, WreckDeathTest,
                         ::testing::Values(DeathCase{Death::Suicide, true}, DeathCase{Death::Suicide, false},
                                           DeathCase{Death::Shot, true}, DeathCase{Death::Shot, false},
                                           DeathCase{Death::Fall, true}, DeathCase{Death::Fall, false}),
                         CaseName);

}  // namespace
}  // namespace pelmix::shooter
