// A driver, a passenger and a watcher of one car, each on a machine of his own.
#include <algorithm>

#include "shooter/engine/sound.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/tank.h"
#include "shooter/vehicles/tests/vehicle_link_fixture.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "shooter/weapons/explosion.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {
namespace {

TEST_F(Yard, TheDriversCarFollowsEverywhereAndSettlesAfterHeBailsOut) {
    Machine& a = Add(2);
    Machine& b = Add(3);
    Machine& c = Add(4);
    Run(1);
    ASSERT_TRUE(a.Manager->Registered);
    EXPECT_EQ(a.Manager->NetId, ComputeNetId({0, 0.75f, 0}));

    a.Enter(0);
    b.Enter(1);
    ASSERT_EQ(a.Manager->vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
    ASSERT_EQ(b.Manager->vehiclePlayerState, VehicleLocalPlayerState::PlayerInPassenger);
    EXPECT_EQ(c.Manager->vehicleOwnedBy, VehicleOwnedBy::UseByRemote);
    EXPECT_EQ(b.Manager->vehicleOwnedBy, VehicleOwnedBy::UseByRemote);
    // Everybody sees who sits where.
    EXPECT_EQ(a.Players[Machine::ViewOf(3)]->Parent(), a.Car);
    EXPECT_EQ(c.Players[Machine::ViewOf(2)]->Parent(), c.Car);
    EXPECT_TRUE(c.Manager->VehicleSeats()->seats[0]->isUtilized);

    a.Keys().Press(KeyCode::W);
    a.Keys().Press(KeyCode::D);
    const double start = hub.Now;
    Run(5);
    EXPECT_GT(Distance(a.Car->Position(), {0, 0.75f, 0}), 10);
    // At speed, turning, a copy keeps close: it aims where the car goes while it catches up with a report.
    ASSERT_GT(a.Car->GetComponent<RigidBody>()->Velocity().Length(), 19);
    float widest = 0;
    for (int frame = 0; frame < 50; ++frame) {
        Run(0.02);
        for (Machine* watcher : {&b, &c})
            widest = std::max(widest, Distance(watcher->Car->Position(), a.Car->Position()));
    }
    EXPECT_LT(widest, 1.2f);
    // Stopped, it stands where the driver's car stands.
    a.Keys().Release(KeyCode::W);
    a.Keys().Release(KeyCode::D);
    a.Keys().Press(KeyCode::S);
    Run(1.5);
    a.Keys().Release(KeyCode::S);
    Run(1.5);
    for (Machine* watcher : {&b, &c}) EXPECT_LT(Distance(watcher->Car->Position(), a.Car->Position()), 0.5f);
    a.Keys().Press(KeyCode::W);
    Run(3);
    // A snapshot every 0.08 s, from the driver only.
    EXPECT_NEAR(hub.Count(2, EventCode::VehicleSnapshotEvent, start), 12 / 0.08, 4);
    EXPECT_EQ(hub.Count(3, EventCode::VehicleSnapshotEvent), 0);
    EXPECT_EQ(hub.Count(4, EventCode::VehicleSnapshotEvent), 0);

    // He bails out at speed: his machine keeps the car in step until it rests, then stops.
    a.Keys().Release(KeyCode::W);
    ASSERT_GT(a.Car->GetComponent<RigidBody>()->Velocity().Length(), 5);
    a.Manager->ExitVehicle(false);
    EXPECT_TRUE(a.Manager->SettlingAfterExit());
    EXPECT_EQ(a.Me().Parent(), nullptr);
    Run(8.5);
    EXPECT_FALSE(a.Manager->SettlingAfterExit());
    const double rested = hub.Now;
    Run(2);
    EXPECT_EQ(hub.Count(2, EventCode::VehicleSnapshotEvent, rested), 0);
    for (Machine* watcher : {&b, &c}) EXPECT_LT(Distance(watcher->Car->Position(), a.Car->Position()), 0.5f);
    // The passenger still sits, and nobody drives.
    EXPECT_EQ(b.Manager->vehiclePlayerState, VehicleLocalPlayerState::PlayerInPassenger);
    EXPECT_EQ(c.Manager->vehicleOwnedBy, VehicleOwnedBy::None);
}

// At 30 frames a second a driver's machine still sends a snapshot every 0.08 s on the average: a frame's time past
// the interval counts towards the next.
TEST_F(Yard, ASlowDriversMachineKeepsTheSnapshotsRate) {
    FrameLength = std::chrono::microseconds(33333);
    Machine& a = Add(2);
    Add(3);
    Run(1);
    a.Enter(0);
    a.Keys().Press(KeyCode::W);
    Run(2);
    const double start = hub.Now;
    Run(6);
    EXPECT_NEAR(hub.Count(2, EventCode::VehicleSnapshotEvent, start), 6 / 0.08, 3);
}

TEST_F(Yard, ANewDriverEndsTheOldDriversSettleAtOnce) {
    Machine& a = Add(2);
    Machine& b = Add(3);
    Run(1);
    a.Enter(0);
    a.Keys().Press(KeyCode::W);
    Run(3);
    a.Keys().Release(KeyCode::W);
    a.Manager->ExitVehicle(false);
    Run(0.2);
    ASSERT_TRUE(a.Manager->SettlingAfterExit());
    b.Enter(0);
    EXPECT_FALSE(a.Manager->SettlingAfterExit());
    const double taken = hub.Now;
    Run(1);
    EXPECT_EQ(hub.Count(2, EventCode::VehicleSnapshotEvent, taken), 0);
    EXPECT_GT(hub.Count(3, EventCode::VehicleSnapshotEvent, taken), 10);
}

TEST_F(Yard, TheDriversProcessDiesAndThePassengerGetsOut) {
    Machine& a = Add(2);
    Machine& b = Add(3);
    Machine& c = Add(4);
    Run(1);
    a.Enter(0);
    b.Enter(1);
    hub.Silenced[2] = true;
    for (Machine* machine : {&b, &c}) machine->Manager->OnActorLeft(2);
    EXPECT_EQ(c.Manager->vehicleOwnedBy, VehicleOwnedBy::None);
    EXPECT_EQ(b.Manager->vehiclePlayerState, VehicleLocalPlayerState::PlayerInPassenger);
    b.Manager->ExitVehicle(false);
    EXPECT_EQ(b.Me().Parent(), nullptr);
    EXPECT_FALSE(c.Manager->VehicleSeats()->seats[0]->isUtilized);
    c.Enter(0);
    EXPECT_EQ(c.Manager->vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
}

TEST_F(Yard, TheServersRefusalAndRespawnAndANewcomersAnswer) {
    Machine& a = Add(2);
    Machine& b = Add(3);
    Run(1);
    // Two take the wheel within one round trip; the server gives it to B and tells A.
    hub.Silenced[2] = true;
    a.Enter(0);
    hub.Silenced[2] = false;
    b.Enter(0);
    PropertyTable refused;
    refused.Set("seatID", -1);
    refused.Set("vid", a.Manager->NetId);
    refused.Set("call", static_cast<int32_t>(VehicleCall::SeatRefused));
    zv_VehicleNetwork::Of(a.GameWorld).OnVehicleRpcEvent(refused);
    EXPECT_EQ(a.Manager->vehiclePlayerState, VehicleLocalPlayerState::Unused);
    EXPECT_EQ(a.Me().Parent(), nullptr);
    EXPECT_EQ(a.Manager->vehicleOwnedBy, VehicleOwnedBy::UseByRemote);
    // A client's copy of a server call changes nothing.
    refused.Set(std::string(SenderActorKey), 3);
    zv_VehicleNetwork::Of(b.GameWorld).OnVehicleRpcEvent(refused);
    EXPECT_EQ(b.Manager->vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);

    // A grenade on it: destroyed everywhere, the driver out; back only on the server's word.
    DamageData blast;
    blast.Damage = 500;
    blast.Cause = DamageCause::Explosion;
    blast.ActorViewID = Machine::ViewOf(4);
    blast.From = "Player 4";
    hub.Deliver(4, EventCode::VehicleRpcEvent, [&] {
        PropertyTable table = blast.GetAsHashtable();
        table.Set("vid", a.Manager->NetId);
        table.Set("call", static_cast<int32_t>(VehicleCall::VehicleDamage));
        return table;
    }());
    for (Machine* machine : {&a, &b}) EXPECT_FALSE(machine->Manager->Utilizable);
    EXPECT_EQ(b.Manager->vehiclePlayerState, VehicleLocalPlayerState::Unused);
    Run(12);
    EXPECT_FALSE(a.Manager->Utilizable);
    PropertyTable respawn;
    respawn.Set("vid", a.Manager->NetId);
    respawn.Set("call", static_cast<int32_t>(VehicleCall::Respawn));
    for (Machine* machine : {&a, &b}) zv_VehicleNetwork::Of(machine->GameWorld).OnVehicleRpcEvent(respawn);
    for (Machine* machine : {&a, &b}) {
        EXPECT_TRUE(machine->Manager->Utilizable);
        EXPECT_EQ(machine->Manager->VehicleHealth()->CurrentHealth, 100);
        EXPECT_LT(Distance(machine->Car->Position(), {0, 0.75f, 0}), 0.01f);
    }

    // A newcomer learns that A drives a car parked elsewhere.
    Machine& c = Add(4);
    Run(0.5);
    PropertyTable init;
    init.Set("state", 2);
    init.Set("driverID", Machine::ViewOf(2));
    init.Set("health", 40.f);
    init.Set("utilizable", true);
    init.Set("respawnIn", 0.f);
    for (auto [key, value] :
         {std::pair{"px", 5.f}, {"py", 0.6f}, {"pz", 9.f}, {"rx", 0.f}, {"ry", 0.f}, {"rz", 0.f}, {"rw", 1.f}}) {
        init.Set(key, value);
    }
    init.Set("vid", c.Manager->NetId);
    init.Set("call", static_cast<int32_t>(VehicleCall::VehicleInit));
    zv_VehicleNetwork::Of(c.GameWorld).OnVehicleRpcEvent(init);
    EXPECT_EQ(c.Manager->vehicleOwnedBy, VehicleOwnedBy::UseByRemote);
    EXPECT_EQ(c.Players[Machine::ViewOf(2)]->Parent(), c.Car);
    EXPECT_EQ(c.Manager->VehicleHealth()->CurrentHealth, 40);
    EXPECT_LT(Distance(c.Car->Position(), {5, 0.6f, 9}), 0.01f);
    // Malformed answers change nothing.
    init.Set("state", 7);
    init.Set("health", 1.f);
    zv_VehicleNetwork::Of(c.GameWorld).OnVehicleRpcEvent(init);
    EXPECT_EQ(c.Manager->VehicleHealth()->CurrentHealth, 40);
}

// The damage of a shot that the car takes rings on its plates for whoever sits in it, one of its hit sounds playing at
// full volume where his machine's listener is, and for nobody outside; a crash of the car's own is no shot. The damage
// is the car's as a bullet gives it, and the gain is the one the sound system mixes by, which is what this shows; the
// whole app's bed hears the ring at the rider's speaker (ShooterCarRingBed).
TEST_F(Yard, AShotsDamageRingsTheCarAtFullGainForItsRiderAloneAndACrashsDoesNot) {
    Machine& a = Add(2);
    Machine& c = Add(4);
    Run(1);
    a.Enter(0);
    // The car's hit sounds that the machine's listener hears now, as its sound system mixes them.
    const auto hits = [](Machine& machine) {
        const auto& sounds = machine.Manager->VehicleHealth()->bulletHitSounds;
        int heard = 0;
        for (SoundSource* source : machine.GameWorld.FindComponents<SoundSource>()) {
            if (std::find(sounds.begin(), sounds.end(), source->Clip()) == sounds.end()) continue;
            if (!source->IsPlaying()) continue;
            EXPECT_GT(source->HeardGain(), 0.9f) << "at full volume in the car";
            ++heard;
        }
        return heard;
    };
    ASSERT_EQ(a.Manager->VehicleHealth()->bulletHitSounds.size(), 3u);
    const auto strike = [&](DamageCause cause) {
        DamageData damage;
        damage.Damage = 30;
        damage.Cause = cause;
        damage.ActorViewID = Machine::ViewOf(4);
        damage.From = "Player 4";
        c.Manager->VehicleHealth()->ReceiveDamage(damage);
        Run(0.04);
    };
    strike(DamageCause::Player);
    EXPECT_EQ(hits(a), 1);
    EXPECT_EQ(hits(c), 0);
    // 30 of a shot is 1.5 of the car's health on both machines.
    for (Machine* machine : {&a, &c}) EXPECT_FLOAT_EQ(machine->Manager->VehicleHealth()->CurrentHealth, 98.5f);
    Run(1);
    strike(DamageCause::Vehicle);
    EXPECT_EQ(hits(a), 0);
    EXPECT_FLOAT_EQ(a.Manager->VehicleHealth()->CurrentHealth, 68.5f);
}

// A watcher's shot leaves a hole in the car's side that drives off with it, and one in the ground that stays; when
// the car is destroyed its hole is let go and stays where the wreck burned, while the car comes back at its spawn.
TEST_F(Yard, AHoleInTheCarDrivesOffWithItAndStaysWhereItWasDestroyed) {
    Machine& a = Add(2);
    Machine& c = Add(4);
    Run(1);
    auto* decals = zv_BulletDecalManager::Instance(c.GameWorld);
    ASSERT_NE(decals, nullptr);
    const auto shoot = [&](Vec3 from, Vec3 direction) {
        RaycastHit hit;
        EXPECT_TRUE(c.GameWorld.Physics().Raycast(from, direction, 20, hit));
        decals->InstantiateDecal(hit);
        return decals->Decals().back();
    };
    GameObject* onCar = shoot({-6, 0.9f, 0}, {1, 0, 0});
    GameObject* onGround = shoot({0, 2, -8}, {0, -1, 0});
    ASSERT_TRUE(onCar->IsChildOf(*c.Car));
    EXPECT_FALSE(onGround->IsChildOf(*c.Car));
    const Vec3 ground = onGround->Position();
    const Vec3 onItsSide = c.Car->InverseTransformPoint(onCar->Position());

    a.Enter(0);
    a.Keys().Press(KeyCode::W);
    Run(3);
    a.Keys().Release(KeyCode::W);
    Run(2);
    ASSERT_GT(Distance(c.Car->Position(), {0, 0.75f, 0}), 10);
    EXPECT_LT(Distance(onCar->Position(), c.Car->TransformPoint(onItsSide)), 0.01f);
    EXPECT_LT(Distance(onGround->Position(), ground), 0.001f);

    DamageData blast;
    blast.Damage = 1000;
    blast.Cause = DamageCause::Explosion;
    blast.ActorViewID = Machine::ViewOf(4);
    blast.From = "Player 4";
    c.Manager->VehicleHealth()->ReceiveDamage(blast);
    Run(0.1);
    ASSERT_FALSE(c.Manager->Utilizable);
    const Vec3 wreck = onCar->Position();
    EXPECT_FALSE(onCar->IsChildOf(*c.Car));
    EXPECT_TRUE(onCar->ActiveInHierarchy());
    PropertyTable respawn;
    respawn.Set("vid", c.Manager->NetId);
    respawn.Set("call", static_cast<int32_t>(VehicleCall::Respawn));
    zv_VehicleNetwork::Of(c.GameWorld).OnVehicleRpcEvent(respawn);
    ASSERT_TRUE(c.Manager->Utilizable);
    ASSERT_LT(Distance(c.Car->Position(), {0, 0.75f, 0}), 0.01f);
    EXPECT_LT(Distance(onCar->Position(), wreck), 0.001f);
    EXPECT_EQ(decals->Decals().size(), 2u);
}

// The server's answer to a newcomer, written before it saw A take the wheel, names no driver: A still drives his car,
// his snapshots still carry its speed, and a watcher's copy keeps up with it.
TEST_F(Yard, AnAnswerThatCameBeforeTheDriversEnterLeavesHimTheCar) {
    Machine& a = Add(2);
    Machine& b = Add(3);
    Run(1);
    a.Enter(0);
    PropertyTable init;
    init.Set("state", 0);
    init.Set("health", 100.f);
    init.Set("utilizable", true);
    init.Set("respawnIn", 0.f);
    for (auto [key, value] :
         {std::pair{"px", 0.f}, {"py", 0.75f}, {"pz", 0.f}, {"rx", 0.f}, {"ry", 0.f}, {"rz", 0.f}, {"rw", 1.f}}) {
        init.Set(key, value);
    }
    init.Set("vid", a.Manager->NetId);
    init.Set("call", static_cast<int32_t>(VehicleCall::VehicleInit));
    zv_VehicleNetwork::Of(a.GameWorld).OnVehicleRpcEvent(init);
    EXPECT_EQ(a.Manager->vehicleOwnedBy, VehicleOwnedBy::UseByLocal);

    a.Keys().Press(KeyCode::W);
    Run(4);
    const float speed = a.Car->GetComponent<RigidBody>()->Velocity().Length();
    ASSERT_GT(speed, 15);
    const auto last = std::ranges::find_if(hub.Log.rbegin(), hub.Log.rend(), [](const Hub::Sent& sent) {
        return sent.Actor == 2 && sent.Code == EventCode::VehicleSnapshotEvent;
    });
    ASSERT_NE(last, hub.Log.rend());
    EXPECT_GT(ReadVector3(last->Table, "v").value_or(Vec3{}).Length(), speed * 0.8f);
    float widest = 0;
    for (int frame = 0; frame < 50; ++frame) {
        Run(0.02);
        widest = std::max(widest, Distance(b.Car->Position(), a.Car->Position()));
    }
    EXPECT_LT(widest, 0.06f * speed);
}

TEST_F(Yard, ADrivenCarOnItsSideIsRightedAfterTwoSeconds) {
    Machine& a = Add(2);
    Run(1);
    a.Enter(0);
    struct Case {
        float Tilt;
        bool Righted;
    };
    for (const Case& tipped : {Case{90, true}, Case{60, false}}) {
        a.Car->SetPose({0, 1.5f, 0}, Quat::Euler(0, 0, tipped.Tilt));
        // Held where it was put, as a kinematic body is.
        auto* body = a.Car->GetComponent<RigidBody>();
        a.Car->GetComponent<zv_VehicleTransformView>()->controlKinematic = false;
        body->SetKinematic(true);
        Run(1.9);
        EXPECT_GT(Angle(a.Car->Up(), Vec3::Up()), std::min(tipped.Tilt, 70.f) - 1) << tipped.Tilt;
        Run(0.2);
        EXPECT_EQ(Angle(a.Car->Up(), Vec3::Up()) < 5, tipped.Righted) << tipped.Tilt;
        body->SetKinematic(false);
    }
}

TEST_F(Yard, ADriversHandsHoldTheWheelWhereverHisCarIsSeen) {
    Machine& a = Add(2);
    Machine& c = Add(4);
    // A's body as C sees it, with arms of two parts each.
    GameObject& body = *c.Players[Machine::ViewOf(2)];
    std::map<std::string, Vec3> rest;
    for (auto [name, at] : {std::pair{"UpperArmLeft", Vec3{-0.3f, 1.32f, 0}},
                            {"LowerArmLeft", Vec3{-0.3f, 1.0f, 0}},
                            {"UpperArmRight", Vec3{0.3f, 1.32f, 0}},
                            {"LowerArmRight", Vec3{0.3f, 1.0f, 0}}}) {
        GameObject& part = c.GameWorld.CreateObject(name, &body);
        part.SetLocalPosition(at);
        rest[name] = at;
    }
    Run(1);
    a.Enter(0);
    auto* seated = body.GetComponent<zv_PlayerVehicle>();
    ASSERT_NE(seated, nullptr);
    ASSERT_NE(seated->armsIK, nullptr);
    const auto& goals = seated->armsIK->allBones;
    ASSERT_EQ(goals.size(), 2u);
    // The hands fade onto the wheel, a hand's space either side of its centre.
    GameObject& wheel = *c.Manager->steerWheel.SteerWheel;
    const float space = c.Manager->steerWheel.SteeringHandSpace;
    EXPECT_LT(Distance(goals[0].GoalPosition(), wheel.Position() - wheel.Right() * space), 1e-4f);
    EXPECT_LT(Distance(goals[1].GoalPosition(), wheel.Position() + wheel.Right() * space), 1e-4f);
    EXPECT_LT(goals[0].Weight, 0.2f);
    Run(0.5);
    EXPECT_FLOAT_EQ(goals[1].Weight, 1);
    // Each arm points from its shoulder at its hand's goal.
    for (auto [upper, lower, goal] :
         {std::tuple{"UpperArmLeft", "LowerArmLeft", 0}, {"UpperArmRight", "LowerArmRight", 1}}) {
        const Vec3 shoulder = body.TransformPoint(rest[upper] + Vec3{0, 0.16f, 0});
        const Vec3 way = (goals[static_cast<size_t>(goal)].GoalPosition() - shoulder).Normalized();
        const Vec3 hand = body.Find(lower)->Position();
        EXPECT_GT(Dot((hand - shoulder).Normalized(), way), 0.999f) << upper;
    }
    // Out of the car, they hang at rest again.
    a.Manager->ExitVehicle(false);
    Run(0.1);
    EXPECT_EQ(seated->armsIK, nullptr);
    EXPECT_LT(Distance(body.Find("LowerArmLeft")->LocalPosition(), rest["LowerArmLeft"]), 1e-5f);
}

// A pilot's machine and a watcher's, each with the yard's helicopter.
class HelicopterYard : public Yard {
protected:
    HelicopterYard() : a(Add(2, "Helicopter")), b(Add(3, "Helicopter")) { Run(1); }
    Machine& a;
    Machine& b;
};

TEST_F(HelicopterYard, APilotWhoBailsOutInAHoverLeavesItToComeDownWhereEveryoneSeesIt) {
    auto* heli = a.Car->GetComponent<zv_Helicopter>();
    ASSERT_NE(heli, nullptr);
    a.Enter(0);
    ASSERT_EQ(a.Manager->vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
    // Up on the lift key, then a hover.
    a.Keys().Press(KeyCode::Space);
    Run(9);
    a.Keys().Release(KeyCode::Space);
    Run(3);
    ASSERT_GT(a.Car->Position().y, 6);
    ASSERT_LT(a.Car->GetComponent<RigidBody>()->Velocity().Length(), 1);
    EXPECT_LT(Distance(b.Car->Position(), a.Car->Position()), 1);
    // Out in the hover: slow as it is, it is not at rest; the pilot's machine keeps it in step until it is down.
    a.Manager->ExitVehicle(false);
    Run(1);
    EXPECT_TRUE(a.Manager->SettlingAfterExit());
    Run(7);
    EXPECT_FALSE(a.Manager->SettlingAfterExit());
    EXPECT_LT(a.Car->Position().y, 1.5f);
    Run(1);
    EXPECT_LT(Distance(b.Car->Position(), a.Car->Position()), 1);
}

TEST_F(HelicopterYard, TheBladesStrikeAWallForTenAndTwoStrikesWithinAFifthOfASecondAreOne) {
    a.Enter(0);
    auto* health = b.Manager->VehicleHealth();
    ASSERT_NE(health, nullptr);
    ASSERT_EQ(health->CurrentHealth, 150);
    // Walls at the rotor's reach on A's machine, which flies it: one, then another a step later, then a third.
    auto wall = [&](float x) {
        GameObject& block = a.GameWorld.CreateObject("Wall");
        block.SetLayer(12);
        block.SetPosition(a.Car->TransformPoint({x, 1.05f, 0.2f}));
        Collider::Box(block, {0.5f, 2, 2});
    };
    wall(4.5f);
    Run(0.04);
    wall(-4.5f);
    Run(0.1);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 140);
    EXPECT_FLOAT_EQ(a.Manager->VehicleHealth()->CurrentHealth, 140);
    Run(0.3);
    GameObject& post = a.GameWorld.CreateObject("Post");
    post.SetLayer(12);
    post.SetPosition(a.Car->TransformPoint({0, 1.05f, 4.5f}));
    Collider::Box(post, {0.5f, 2, 0.5f});
    Run(0.1);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 130);
}

// A driver's machine and a watcher's, each with a tank; the driver looks out through the vehicle camera that his
// world makes at the seat.
class TankYard : public Yard {
protected:
    TankYard() : a(Add(2, "Tank")), b(Add(3, "Tank")) { Run(1); }
    int Calls(VehicleCall call) const {
        int count = 0;
        for (const Hub::Sent& sent : hub.Log) {
            count += sent.Code == EventCode::VehicleRpcEvent &&
                     sent.Table.ReadInt32("call", -1) == static_cast<int32_t>(call);
        }
        return count;
    }
    Machine& a;
    Machine& b;
};

TEST_F(TankYard, TheWatcherSeesTheTurretTurnedAndTheShellLeaveTheDriversBarrelOncePerReload) {
    a.Enter(0);
    ASSERT_EQ(a.Manager->vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
    Run(0.6);
    // He looks to the right as far as the camera goes: his turret follows, and so does the watcher's.
    for (int frame = 0; frame < 40; ++frame) {
        a.Keys().MoveMouse(20, 0);
        Run(0.02);
    }
    Run(4);
    auto* own = a.Car->GetComponent<zv_TankTurret>();
    auto* seen = b.Car->GetComponent<zv_TankTurret>();
    EXPECT_GT(own->TurretYaw(), 30);
    EXPECT_NEAR(seen->TurretYaw(), own->TurretYaw(), 1);
    EXPECT_LT(Angle(seen->turretPivot->LocalRotation(), own->turretPivot->LocalRotation()), 2);
    // Looks every 0.1 s, from the driver only.
    EXPECT_NEAR(Calls(VehicleCall::TankLook), 5.4 / 0.1, 4);
    // Two presses within 2.5 s: one shell, leaving A's muzzle on B's machine too.
    a.Keys().Press(KeyCode::Mouse0);
    Run(0.1);
    a.Keys().Release(KeyCode::Mouse0);
    Run(1);
    a.Keys().Press(KeyCode::Mouse0);
    Run(0.1);
    a.Keys().Release(KeyCode::Mouse0);
    EXPECT_EQ(Calls(VehicleCall::TankFire), 1);
    auto* fired = b.Car->GetComponent<zv_TankCannon>();
    EXPECT_EQ(fired->ShotsFired, 1);
    const PropertyTable* shot = nullptr;
    for (const Hub::Sent& sent : hub.Log) {
        if (sent.Table.ReadInt32("call", -1) == static_cast<int32_t>(VehicleCall::TankFire)) shot = &sent.Table;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_LT(Distance(*ReadVector3(*shot, "p"), own->firePoint->Position()), 0.5f);
    EXPECT_GT(Dot(*ReadVector3(*shot, "d"), a.Car->Right()), 0.4f);
}

TEST_F(Yard, AWatcherSeesTheArmouredCarsThrottleAndItsWheelsSpinByItsSpeed) {
    Machine& a = Add(2, "ArmouredCar");
    Machine& b = Add(3, "ArmouredCar");
    Run(1);
    a.Enter(0);
    ASSERT_EQ(a.Manager->vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
    a.Keys().Press(KeyCode::W);
    Run(3);
    auto* own = a.Car->GetComponent<zv_ArmouredCarController>();
    auto* seen = b.Car->GetComponent<zv_ArmouredCarController>();
    EXPECT_GT(own->ForwardSpeed(), 3);
    EXPECT_NEAR(seen->smThrottle, own->smThrottle, 0.05f);
    EXPECT_LT(Distance(b.Car->Position(), a.Car->Position()), 1);
    // The watcher's wheels turn by the reported speed, not by any physics of their own.
    const float before = seen->wheels.front()->SpinAngle();
    Run(0.1);
    EXPECT_NE(seen->wheels.front()->SpinAngle(), before);
}

}  // namespace
}  // namespace pelmix::shooter
