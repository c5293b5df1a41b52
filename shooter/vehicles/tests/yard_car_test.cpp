// The yard's car as its players meet it, on a server in the test's process, each machine a client's whole world played
// by its keys and mouse: the passenger keeps his gun, looks about within his seat's range and fires from it; a shot on
// the car that his enemy drives marks the shooter's crosshair and shows the driver where it came from; the driver's
// brake lights up its lamps on every machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/log/log_capture.h"
#include "shooter/core/properties.h"
#include "shooter/core/utility.h"
#include "shooter/engine/glow.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/room_menu.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_settings.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/vehicles/tests/yard_match.h"
#include "shooter/vehicles/vehicle_collision.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// The yard's car, at its middle, and the doors at its sides.
constexpr Vec3 CarSpawn{0, 0.75f, 0};
constexpr Vec3 DriverDoor{-2.5f, 0.05f, 0};
constexpr Vec3 PassengerDoor{2.5f, 0.05f, 0};

class YardCarTest : public InProcessYardTest {
protected:
    YardCarTest() {
        MatchTime = 300;
        A = &Join("Azar");
        B = &Join("Bahram");
    }

    static Input& Keys(YardPlayer& who) { return who.GameWorld.Service<Input>(); }
    static float Yaw(const GameObject& body) { return body.Rotation().EulerAngles().y; }
    static float Turn(float degrees) { return std::remainder(degrees, 360.f); }
    // The mouse turns him, a few pixels a frame as a hand does, until he faces that point.
    void Face(YardPlayer& who, Vec3 point) {
        int settled = 0;
        for (int frame = 0; frame < 400; ++frame) {
            GameObject& body = *who.LocalPlayer();
            const Vec3 way = point - body.Position();
            const float wanted = std::atan2(way.x, way.z) * Rad2Deg;
            const float left = Turn(wanted - Yaw(body));
            // The look eases on for some frames after the hand stops: he turns again while it has not settled there.
            if (std::abs(left) < 1 && ++settled > 15) return;
            if (std::abs(left) >= 1) {
                settled = 0;
                Keys(who).MoveMouse(std::clamp(left / 12, -2.f, 2.f), 0);
            }
            Step();
        }
        ADD_FAILURE() << "never faced the point";
    }
    // He comes up to the door on foot, as into the car's area and then its door, and its prompt shows.
    void ComeToDoor(YardPlayer& who, Vec3 door) {
        zv_VehicleManager& car = *CarOf(who, carId);
        Vec3 out = door - car.Object().Position();
        out.y = 0;
        out = out.Normalized();
        WalkTo(who, door + out * 2.5f);
        WalkTo(who, door);
        ASSERT_TRUE(Paced([&] { return who.GameWorld.Service<zv_VehicleUI>().PromptShown; }, 2s))
            << "the door's prompt";
    }
    // He comes up to the door and takes the seat by the key.
    void Board(YardPlayer& who, Vec3 door, VehicleLocalPlayerState seated) {
        zv_VehicleManager& car = *CarOf(who, carId);
        ASSERT_NO_FATAL_FAILURE(ComeToDoor(who, door));
        Keys(who).Tap(KeyCode::E);
        ASSERT_TRUE(Paced([&] { return car.vehiclePlayerState == seated; }, 1s));
    }
    // His spawn's protection, which keeps him from firing, is over.
    void AwaitArmed(YardPlayer& who) {
        ASSERT_TRUE(Paced(
            [&] {
                auto* health = who.LocalPlayer()->GetComponent<zv_PlayerHealthManager>();
                return health && !health->HasSpawnProtection() && GunOf(who);
            },
            10s));
    }
    // His grenade in flight or at rest, none before he throws it or after it burst.
    static zv_Projectile* GrenadeOf(YardPlayer& who) {
        for (GameObject* root : who.GameWorld.Roots()) {
            if (auto* grenade = root->GetComponentInChildren<zv_Projectile>()) return grenade;
        }
        return nullptr;
    }
    // He takes his grenade by its key, faces that point and throws it with a click; a click while the grenade still
    // comes up into his hand throws nothing, and he clicks again.
    zv_Projectile* ThrowGrenadeAt(YardPlayer& who, Vec3 point) {
        Keys(who).Tap(KeyCode::Alpha3);
        const bool ready = Paced(
            [&] { return GunOf(who) && GunOf(who)->Info().Type == GunType::Grenade && GunOf(who)->bulletsLeft() >= 1; },
            5s);
        EXPECT_TRUE(ready) << "a grenade in his hand";
        if (!ready) return nullptr;
        Face(who, point);
        for (int click = 0; click < 10 && !GrenadeOf(who); ++click) {
            Keys(who).Press(KeyCode::Mouse0);
            Paced(100ms);
            Keys(who).Release(KeyCode::Mouse0);
            Paced([&] { return GrenadeOf(who) != nullptr; }, 500ms);
        }
        EXPECT_NE(GrenadeOf(who), nullptr) << "his grenade thrown";
        return GrenadeOf(who);
    }
    static zv_Gun* GunOf(YardPlayer& who) {
        auto* guns = who.LocalPlayer()->GetComponentInChildren<zv_GunManager>();
        return guns ? guns->CurrentGun : nullptr;
    }
    // Both in a started match, the car on every machine.
    void Start() {
        StartMatch(*A, *B);
        ASSERT_TRUE(Paced([&] { return CarOf(*A, carId) && CarOf(*B, carId); }, 5s));
    }
    // Both in a started match, and A at the car's wheel.
    void StartAtTheWheel() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(Board(*A, DriverDoor, VehicleLocalPlayerState::PlayerIn));
    }

    // The car's network id, the same on every machine.
    const int32_t carId = ComputeNetId(CarSpawn);
};

TEST_F(YardCarTest, TheCarsPassengerKeepsHisGunLooksAboutWithinHisSeatsRangeAndFiresFromIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    YardPlayer& a = *A;
    ASSERT_NO_FATAL_FAILURE(Board(a, PassengerDoor, VehicleLocalPlayerState::PlayerInPassenger));
    zv_VehicleManager& car = *CarOf(a, carId);
    GameObject& body = *a.LocalPlayer();
    const zv_VehicleSeat& seat = *car.VehicleSeats()->CurrentSeat();
    ASSERT_TRUE(seat.PlayerCanShoot);
    // His arms, his gun and his crosshair are with him.
    EXPECT_TRUE(body.GetComponent<zv_PlayerSettings>()->LocalObjects->ActiveInHierarchy());
    auto* crosshair = HudWidgetOf<zv_Crosshair>(a.GameWorld);
    ASSERT_NE(crosshair, nullptr);
    EXPECT_TRUE(crosshair->Shown);
    EXPECT_FALSE(crosshair->Block);

    // The mouse turns him a long way each way: he stops at the edges of the seat's range, in the car's space.
    const auto [least, most] = seat.GetViewAngleLimits();
    for (const float hand : {12.f, -12.f}) {
        for (int frame = 0; frame < 120; ++frame) {
            Keys(a).MoveMouse(hand, 0);
            Step();
        }
        Paced(500ms);
        const float local = Turn(body.LocalRotation().EulerAngles().y);
        EXPECT_NEAR(local, hand > 0 ? most : least, 2) << "turned " << (hand > 0 ? "right" : "left");
    }
    // He looks ahead again and fires: his gun spends a round.
    for (int frame = 0; frame < 60; ++frame) {
        Keys(a).MoveMouse(Turn((least + most) / 2 - Turn(body.LocalRotation().EulerAngles().y)) / 10, 0);
        Step();
    }
    ASSERT_NO_FATAL_FAILURE(AwaitArmed(a));
    const int before = GunOf(a)->bulletsLeft();
    Keys(a).Press(KeyCode::Mouse0);
    Paced(200ms);
    Keys(a).Release(KeyCode::Mouse0);
    EXPECT_TRUE(Paced([&] { return GunOf(a)->bulletsLeft() < before; }, 1s)) << "fired from the seat";
    // The other sees him in the seat, in the car.
    zv_LiteNetView* copy = B->Runtime.FindPlayerViewByOwner(a.Actor());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Paced([&] { return copy->Object().Parent() == &CarOf(*B, carId)->Object(); }, 2s));

    // Out again, his look is free and his crosshair his.
    Keys(a).Tap(KeyCode::E);
    ASSERT_TRUE(Paced([&] { return car.vehiclePlayerState == VehicleLocalPlayerState::Unused; }, 1s));
    EXPECT_FALSE(body.GetComponent<zv_FirstPersonController>()->GetMouseLook().ClampHorizontal);
    EXPECT_TRUE(crosshair->Shown);
    EXPECT_EQ(body.Parent(), nullptr);
}

TEST_F(YardCarTest, AShotOnTheCarThatHisEnemyDrivesMarksHisCrosshairAndShowsTheDriverWhereItCameFrom) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheWheel());
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    zv_VehicleManager& driven = *CarOf(a, carId);
    ASSERT_TRUE(Paced([&] { return CarOf(b, carId)->vehicleOwnedBy == VehicleOwnedBy::UseByRemote; }, 2s));

    // B stands 12 m behind the car, turns to it and looks down at its cabin.
    WalkTo(b, {0, 0.05f, -12});
    Face(b, CarSpawn);
    for (int frame = 0; frame < 3; ++frame) {
        Keys(b).MoveMouse(0, -0.5f);
        Step();
    }
    auto* mark = HudWidgetOf<zv_Crosshair>(b.GameWorld);
    auto* arrow = HudWidgetOf<zv_DamageIndicator>(a.GameWorld);
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NO_FATAL_FAILURE(AwaitArmed(b));
    const float health = driven.Object().GetComponent<zv_VehicleHealth>()->CurrentHealth;
    EXPECT_EQ(mark->HitMark(b.GameWorld.Time().Time), 0);
    EXPECT_EQ(arrow->Alpha, 0);

    Keys(b).Press(KeyCode::Mouse0);
    Paced(150ms);
    Keys(b).Release(KeyCode::Mouse0);
    ASSERT_TRUE(Paced([&] { return driven.Object().GetComponent<zv_VehicleHealth>()->CurrentHealth < health; }, 2s))
        << "the shot reached the car";
    // The shooter's mark is lit; the driver's arrow points behind him, where the shot came from.
    EXPECT_GT(mark->HitMark(b.GameWorld.Time().Time), 0);
    EXPECT_GT(arrow->Alpha, 0);
    ASSERT_TRUE(arrow->Source.has_value());
    EXPECT_LT(Distance(Vec3{arrow->Source->x, 0, arrow->Source->z}, Vec3{0, 0, -12}), 1.5f);
    Paced(100ms);
    EXPECT_GT(std::abs(arrow->Angle), 120) << "the arrow points behind the driver";
    // Nobody marks the driver's own crosshair for another's hit.
    EXPECT_EQ(HudWidgetOf<zv_Crosshair>(a.GameWorld)->HitMark(a.GameWorld.Time().Time), 0);
}

// The other sees the driver sit in the car, his head and arms under the cabin's roof and his feet above its floor,
// where he stood through the roof from the waist; out again, he stands on his feet beside it.
TEST_F(YardCarTest, TheOtherSeesTheDriverSitInsideTheCarAndStandAgainOutOfIt) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheWheel());
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    zv_LiteNetView* copy = b.Runtime.FindPlayerViewByOwner(a.Actor());
    ASSERT_NE(copy, nullptr);
    GameObject& car = CarOf(b, carId)->Object();
    ASSERT_TRUE(Paced([&] { return copy->Object().Parent() == &car; }, 2s));
    Paced(1s);
    // The height of a part's end along its own length, in the car's space, where its floor and roof stand however it
    // sways.
    const auto half = [](GameObject& part) { return part.GetComponent<Collider>()->Size().y / 2; };
    const auto end = [&](GameObject& part, float side) {
        return car.InverseTransformPoint(part.Position() + part.Rotation() * Vec3::Up() * (side * half(part))).y;
    };
    GameObject* head = copy->Object().Find("Head", true);
    GameObject* cabin = car.Find("HitBoxCabin", true);
    GameObject* floor = car.Find("HitBoxFront", true);
    ASSERT_TRUE(head && cabin && floor);
    EXPECT_LT(end(*head, 1), end(*cabin, 1)) << "his head stands out of the roof";
    // His arms reach down to the wheel from shoulders that came down with him.
    for (const char* arm : {"UpperArmLeft", "UpperArmRight", "LowerArmLeft", "LowerArmRight"}) {
        GameObject* part = copy->Object().Find(arm, true);
        ASSERT_NE(part, nullptr);
        EXPECT_LT(std::max(end(*part, 1), end(*part, -1)), end(*cabin, 1)) << arm << " above the roof";
    }
    // His rifle, which the wheel's hands do not hold, stays under the roof with them.
    if (GameObject* rifle = copy->Object().Find("ThirdPersonRifle", true); rifle && rifle->ActiveInHierarchy()) {
        const auto along = [&](float side) {
            return car
                .InverseTransformPoint(rifle->TransformPoint({0, 0, side * rifle->GetComponent<Visual>()->Size.z / 2}))
                .y;
        };
        EXPECT_LT(std::max(along(1), along(-1)), end(*cabin, 1)) << "his rifle through the roof";
    }
    for (const char* shin : {"LowerLegLeft", "LowerLegRight"}) {
        GameObject* leg = copy->Object().Find(shin, true);
        ASSERT_NE(leg, nullptr);
        EXPECT_GT(end(*leg, -1), end(*floor, -1) - 0.05f) << shin << " below the car";
    }

    Keys(a).Tap(KeyCode::E);
    ASSERT_TRUE(Paced([&] { return copy->Object().Parent() == nullptr; }, 2s));
    Paced(200ms);
    EXPECT_GT(head->Position().y - copy->Object().Position().y, 1.5f) << "he stands again";
}

// B throws his grenade by keys and mouse at the car that A drives, from north of it: it comes to rest on the bonnet and
// its blast wrecks the car on every machine, its driver's too, who dies in it, where the car's own hit boxes took
// nothing while he sat in it and it stood whole until a blast had killed him first.
TEST_F(YardCarTest, AGrenadeThrownAtTheCarThatTheOtherDrivesWrecksItWithHimInside) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheWheel());
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    zv_VehicleManager& car = *CarOf(b, carId);
    auto* health = car.Object().GetComponentInChildren<zv_VehicleHealth>(true);
    auto* driven = CarOf(a, carId)->Object().GetComponentInChildren<zv_VehicleHealth>(true);
    ASSERT_TRUE(health && driven);
    zv_LiteNetView* copy = b.Runtime.FindPlayerViewByOwner(a.Actor());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(Paced([&] { return copy->Object().Parent() == &car.Object(); }, 2s));
    auto* driver = a.LocalPlayer()->GetComponent<zv_PlayerHealthManager>();
    ASSERT_NE(driver, nullptr);
    WalkTo(b, {0.6f, 0.05f, 14.8f});
    ASSERT_NO_FATAL_FAILURE(AwaitArmed(b));
    ASSERT_NE(ThrowGrenadeAt(b, car.Object().Position()), nullptr);
    // Its fuse burns out on the bonnet.
    EXPECT_TRUE(Paced([&] { return health->Burning(); }, 6s)) << "the car whole after his grenade";
    EXPECT_TRUE(Paced([&] { return driven->Burning(); }, 2s)) << "the car whole on its driver's machine";
    EXPECT_TRUE(Paced([&] { return driver->IsDeath(); }, 2s)) << "its driver alive in his wreck";
}

// B throws his grenade by keys and mouse from north of the car that A drives, over its bonnet onto its cabin's roof,
// where it comes to rest above A's seat (a throw hard enough to reach it glances off, so the test stops it there): its
// blast reaches A where he sits, below the roof, under the sight lines that aimed where a standing body's middle is.
TEST_F(YardCarTest, AGrenadeRestingOnTheRoofAboveTheSeatedDriverHurtsHim) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheWheel());
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    zv_VehicleManager& car = *CarOf(b, carId);
    zv_LiteNetView* copy = b.Runtime.FindPlayerViewByOwner(a.Actor());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(Paced([&] { return copy->Object().Parent() == &car.Object(); }, 2s));
    // What A's machine hears of his health from B's: the blast's own damage, apart from what his wreck would add.
    const int32_t view = copy->ViewID;
    int blasted = 0;
    a.Session->Network.AddCallback(EventCode::HealthEvent, [&](const PropertyTable& t) {
        if (t.ReadInt32(std::string(SenderActorKey), 0) == b.Actor() && t.ReadInt32("viewId", -1) == view &&
            t.ReadInt32("cause", -1) == static_cast<int32_t>(DamageCause::Explosion)) {
            blasted += t.ReadInt32("damage", 0);
        }
    });
    WalkTo(b, {0.6f, 0.05f, 12.5f});
    ASSERT_NO_FATAL_FAILURE(AwaitArmed(b));
    ASSERT_NE(ThrowGrenadeAt(b, car.Object().Position()), nullptr);
    GameObject& cabin = *car.Object().Find("HitBoxCabin", true);
    const float roof = cabin.GetComponent<Collider>()->Size().y / 2 + 0.06f;
    ASSERT_TRUE(
        Paced([&] { return car.Object().InverseTransformPoint(GrenadeOf(b)->Object().Position()).z < 0.6f; }, 2s))
        << "his grenade over the car";
    GameObject& grenade = GrenadeOf(b)->Object();
    grenade.SetPosition(cabin.TransformPoint({-0.2f, roof, 0}));
    auto* body = grenade.GetComponent<RigidBody>();
    body->SetVelocity({});
    body->SetAngularVelocity({});
    ASSERT_TRUE(Paced([&] { return blasted > 0; }, 4s)) << "the blast passed him by";
    EXPECT_GT(blasted, 50) << "the blast only grazed him, a metre below it";
}

// B throws his grenade hard and flat by keys and mouse from north of the car that A drives: it glances off the cabin's
// roof, flies on and lands behind the car, and there it tumbles to rest within a few metres, where it rolled on along
// the ground as a ball on ice and burst some 20 m past the car.
TEST_F(YardCarTest, AGrenadeThatGlancesOffTheCabinsRoofComesToRestAFewMetresFromWhereItLands) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheWheel());
    YardPlayer& b = *B;
    GameObject& car = CarOf(b, carId)->Object();
    WalkTo(b, {0.6f, 0.05f, 12.5f});
    ASSERT_NO_FATAL_FAILURE(AwaitArmed(b));
    zv_Projectile* grenade = ThrowGrenadeAt(b, car.Position());
    ASSERT_NE(grenade, nullptr);
    // Where it lies on the ground behind the car, and the last place it lay before it burst.
    std::optional<Vec3> landed;
    Vec3 last;
    const bool burst = Paced(
        [&] {
            zv_Projectile* now = GrenadeOf(b);
            if (!now) return true;
            last = now->Object().Position();
            if (!landed && last.y < 0.2f && car.InverseTransformPoint(last).z < -2) landed = last;
            return false;
        },
        4s);
    ASSERT_TRUE(burst) << "his grenade never burst";
    ASSERT_TRUE(landed.has_value()) << "his grenade never passed over the car, burst at " << last.z;
    EXPECT_LT(Distance(*landed, last), 4) << "landed at " << landed->z << ", burst at " << last.z;
}

// Counts the steps that a body's footsteps play on one machine: each step draws its own pitch.
struct StepsHeard {
    explicit StepsHeard(GameObject& body)
        : footstep(body.GetComponent<zv_Footstep>()), source(footstep ? body.GetComponent<SoundSource>() : nullptr) {
        if (source) pitch = source->Pitch;
    }
    void Listen() {
        if (!source || source->Pitch == pitch) return;
        pitch = source->Pitch;
        ++Count;
    }
    zv_Footstep* footstep;
    SoundSource* source;
    float pitch = -1;
    int Count = 0;
};

// A walks up to the car's door by his keys and takes its wheel with the interact key on his way, and drives off: no
// footsteps sound from him, on his machine or on B's, where the seated body went on walking at the pace at which he
// came to the door.
TEST_F(YardCarTest, NoFootstepsSoundFromTheDriverWhoTookTheWheelOnHisWay) {
    ASSERT_NO_FATAL_FAILURE(Start());
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    zv_VehicleManager& car = *CarOf(a, carId);
    WalkTo(a, DriverDoor + Vec3{-3, 0, 0});
    Face(a, CarSpawn);
    Keys(a).Press(KeyCode::W);
    ASSERT_TRUE(Paced([&] { return a.GameWorld.Service<zv_VehicleUI>().PromptShown; }, 3s)) << "the door's prompt";
    Keys(a).Tap(KeyCode::E);
    ASSERT_TRUE(Paced([&] { return car.vehiclePlayerState == VehicleLocalPlayerState::PlayerIn; }, 1s));
    zv_LiteNetView* copy = b.Runtime.FindPlayerViewByOwner(a.Actor());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(Paced([&] { return copy->Object().Parent() != nullptr; }, 2s));
    StepsHeard own(*a.LocalPlayer()), seen(copy->Object());
    ASSERT_TRUE(own.source && seen.source);
    // He drives on by the same key.
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        own.Listen();
        seen.Listen();
    }
    Keys(a).Release(KeyCode::W);
    EXPECT_EQ(own.Count, 0) << "his own steps heard in the car";
    EXPECT_EQ(seen.Count, 0) << "his steps heard from the car on the other's machine";
}

// Two steps of the wheel at the car's wheel zoom its camera in; the gun he carries on foot is the one he got in with
// when he gets out.
TEST_F(YardCarTest, TheWheelInTheDriversSeatZoomsTheCameraAndSwitchesNoGun) {
    ASSERT_NO_FATAL_FAILURE(Start());
    YardPlayer& a = *A;
    ASSERT_TRUE(Paced([&] { return GunOf(a) != nullptr; }, 5s));
    const int carried = GunOf(a)->GunID;
    ASSERT_NO_FATAL_FAILURE(Board(a, DriverDoor, VehicleLocalPlayerState::PlayerIn));
    zv_VehicleCamera* camera = SeatedVehicleCamera(a.GameWorld);
    ASSERT_NE(camera, nullptr);
    Paced(1s);
    const float wide = camera->FieldOfView;
    for (int notch = 0; notch < 2; ++notch) {
        Keys(a).Scroll(-1);
        Paced(300ms);
    }
    EXPECT_LT(camera->FieldOfView, wide - 1) << "the wheel zooms the car's camera";
    zv_VehicleManager& car = *CarOf(a, carId);
    Keys(a).Tap(KeyCode::E);
    ASSERT_TRUE(Paced([&] { return car.vehiclePlayerState == VehicleLocalPlayerState::Unused; }, 1s));
    Paced(500ms);
    ASSERT_NE(GunOf(a), nullptr);
    EXPECT_EQ(GunOf(a)->GunID, carried) << "the gun he carries on foot";
}

// He leaves the match from its menu while he drives, as the match's end takes him away too: the car goes with the
// map, and the crosshair that his seat held back is his again for the next match, where it had stayed away.
TEST_F(YardCarTest, LeavingTheMatchWhileHeDrivesGivesHimBackHisCrosshairForTheNext) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheWheel());
    YardPlayer& a = *A;
    auto* crosshair = HudWidgetOf<zv_Crosshair>(a.GameWorld);
    ASSERT_NE(crosshair, nullptr);
    ASSERT_TRUE(crosshair->Block) << "the driver has no crosshair of his own";
    auto* menu = a.GameWorld.FindComponent<zv_RoomMenu>();
    ASSERT_NE(menu, nullptr);
    menu->LeaveRoom();
    ASSERT_TRUE(Paced([&] { return CarOf(a, carId) == nullptr; }, 10s)) << "the map left with the match";
    EXPECT_FALSE(crosshair->Block);
}

// Two at the passenger's door, both offered its seat: once the other sits in it, the prompt that offered it goes, and
// the interact key, which it named, seats nobody.
TEST_F(YardCarTest, ADoorsPromptGoesWhenAnotherTakesItsSeatAndItsKeySeatsNobodyThen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    YardPlayer& a = *A;
    zv_VehicleManager& car = *CarOf(a, carId);
    ASSERT_NO_FATAL_FAILURE(ComeToDoor(a, PassengerDoor));
    auto& prompt = a.GameWorld.Service<zv_VehicleUI>();
    ASSERT_NO_FATAL_FAILURE(Board(*B, PassengerDoor, VehicleLocalPlayerState::PlayerInPassenger));
    EXPECT_TRUE(Paced([&] { return !prompt.PromptShown; }, 2s)) << "a taken seat offered still";
    Keys(a).Tap(KeyCode::E);
    Paced(500ms);
    EXPECT_NE(car.vehiclePlayerState, VehicleLocalPlayerState::PlayerInPassenger) << "seated in a taken seat";
}

// A player at the car's door who takes another team from the pause menu loses his body there without dying: the
// car's prompt goes with it.
TEST_F(YardCarTest, AChangeOfTeamAtTheCarsDoorTakesItsPromptWithTheBody) {
    ASSERT_NO_FATAL_FAILURE(Start());
    YardPlayer& a = *A;
    zv_VehicleManager& car = *CarOf(a, carId);
    ASSERT_NO_FATAL_FAILURE(ComeToDoor(a, PassengerDoor));
    auto& prompt = a.GameWorld.Service<zv_VehicleUI>();
    auto* ui = zv_UIReferences::Instance(a.GameWorld);
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->ChangeTeam());
    EXPECT_TRUE(Paced([&] { return !prompt.PromptShown; }, 500ms)) << "the prompt outlived the body";
    EXPECT_EQ(car.vehiclePlayerState, VehicleLocalPlayerState::Unused);
}

// The lamps' glow on a machine's copy of the car: none while unlit.
float LampGlow(zv_VehicleManager& car) {
    GameObject* lamp = car.Object().Find("BrakeLights", true);
    const Glow* glow = lamp ? lamp->GetComponent<Glow>() : nullptr;
    return glow ? glow->Strength : 0;
}

TEST_F(YardCarTest, TheDriversBrakeLightsTheCarsLampsBrighterThanTheirColourOnEveryMachine) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheWheel());
    YardPlayer& a = *A;
    zv_VehicleManager& driven = *CarOf(a, carId);
    zv_VehicleManager& seen = *CarOf(*B, carId);
    ASSERT_TRUE(Paced([&] { return seen.vehicleOwnedBy == VehicleOwnedBy::UseByRemote; }, 2s));
    // He drives off, and the lamps are dark.
    Keys(a).Press(KeyCode::W);
    Paced(2s);
    Keys(a).Release(KeyCode::W);
    EXPECT_EQ(LampGlow(driven), 0);
    EXPECT_EQ(LampGlow(seen), 0);
    // He brakes: red, and shining past their red, here and on the other's machine.
    Keys(a).Press(KeyCode::S);
    EXPECT_TRUE(Paced([&] { return LampGlow(driven) > 0.5f; }, 500ms));
    EXPECT_TRUE(Paced([&] { return LampGlow(seen) > 0.5f; }, 1s));
    const GameObject* lamp = driven.Object().Find("BrakeLights", true);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetComponent<Visual>()->Color, "#ff0000");
    // Off the brake, they are dark again everywhere.
    Keys(a).Release(KeyCode::S);
    EXPECT_TRUE(Paced([&] { return LampGlow(driven) == 0 && LampGlow(seen) == 0; }, 1s));
}

// What each machine and the server say of B: his own health, the driver's copy of him, his deaths and A's kills as
// the server counts them, and the kill lines that each window shows.
struct RunOverSeen {
    int OwnHealth = 0, CopyHealth = 0, Deaths = 0, Kills = 0;
    size_t LinesA = 0, LinesB = 0;
};

// The log from before the players join.
struct LoggedFromTheStart {
    LogCapture log;
};

// B stands at the car's nose, his spawn's protection over; A takes the wheel and sets off into him by the key.
class YardRunOverTest : protected LoggedFromTheStart, public YardCarTest {
protected:
    void SetOffIntoB(float ahead, bool refused = false) {
        ASSERT_NO_FATAL_FAILURE(StartAtTheWheel());
        WalkTo(*B, {3, 0.05f, ahead});
        WalkTo(*B, {0, 0.05f, ahead});
        zv_LiteNetView* copy = A->Runtime.FindPlayerViewByOwner(B->Actor());
        ASSERT_NE(copy, nullptr);
        copyView = copy->ViewID;
        ASSERT_TRUE(
            Paced([&] { return !Health(copy->Object()).HasSpawnProtection() && !Own().HasSpawnProtection(); }, 10s));
        if (refused) {
            // The server's book sees B nowhere in the match, as when he fell there a moment before: it refuses the
            // run-over that A's machine counts.
            zv_ServerVehicleBook& book = *server.assembly->Vehicles();
            book.PlayerPosition = [stands = book.PlayerPosition, view = copyView](int32_t viewId) {
                return viewId == view ? std::nullopt : stands(viewId);
            };
        }
        auto* collision = CarOf(*A, carId)->Object().GetComponent<zv_VehicleCollision>();
        auto token = collision->onRunOver.Add([&](GameObject&, const DamageData&) { ++runOvers; });
        // He sets off a moment after his machine told the car's place, as the others see it.
        const size_t told = snapshots.size();
        ASSERT_TRUE(Paced([&] { return snapshots.size() > told; }, 1s));
        for (int frame = 0; frame < 2; ++frame) Step();
        Keys(*A).Press(KeyCode::W);
        Paced([&] { return runOvers > 0; }, 3s);
        Keys(*A).Release(KeyCode::W);
        Keys(*A).Press(KeyCode::S);
        Paced(1500ms);
        Keys(*A).Release(KeyCode::S);
        collision->onRunOver.Remove(token);
        ASSERT_GT(runOvers, 0) << "the car never met him";
    }
    static zv_PlayerHealthManager& Health(GameObject& body) { return *body.GetComponent<zv_PlayerHealthManager>(); }
    zv_PlayerHealthManager& Own() { return Health(*B->LocalPlayer()); }
    RunOverSeen Seen() {
        auto count = [&](int32_t actor, const char* key) {
            const PlayerPtr player = A->Session->RoomState.GetPlayer(actor);
            return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
        };
        auto lines = [&](YardPlayer& who) {
            return static_cast<size_t>(
                std::ranges::count_if(who.GameWorld.Service<zv_KillFeed>().Lines, [&](const KillFeedLine& line) {
                    return line.Type == KillFeedLine::Kind::Kill && line.Right == B->Session->Network.NickName();
                }));
        };
        GameObject* own = B->LocalPlayer();
        // The copy goes a moment after its death.
        zv_LiteNetView* copy = A->Runtime.FindView(copyView);
        return {.OwnHealth = own ? Health(*own).GetHealth() : 0,
                .CopyHealth = copy && !copy->Object().IsBeingDestroyed() ? Health(copy->Object()).GetHealth() : 0,
                .Deaths = count(B->Actor(), PropertiesKeys::DeathsKey),
                .Kills = count(A->Actor(), PropertiesKeys::KillsKey),
                .LinesA = lines(*A),
                .LinesB = lines(*B)};
    }
    int32_t copyView = -1;
    int runOvers = 0;
};

// A car that sets off from rest reports its speed a little late: its snapshots said 1.7 m/s when the driver's
// machine ran B over at 2.1, 0.4 m from where it stood. The server takes the run-over, and every machine sees one
// death, one kill and one line.
TEST_F(YardRunOverTest, ARunOverAsTheCarSetsOffKillsTheVictimOnEveryMachineAndTheServer) {
    ASSERT_NO_FATAL_FAILURE(SetOffIntoB(2.4f));
    ASSERT_TRUE(Paced([&] { return Seen().Deaths == 1 && Seen().LinesB == 1; }, 3s))
        << "his health " << Seen().OwnHealth << ", deaths " << Seen().Deaths;
    const RunOverSeen seen = Seen();
    EXPECT_LT(seen.CopyHealth, 1);
    EXPECT_EQ(seen.Kills, 1);
    EXPECT_EQ(seen.LinesA, 1u);
    EXPECT_EQ(log.Count("a run-over by a vehicle at rest"), 0) << log.All();
}

// A run-over that the server refuses kills nobody: the driver's machine counted it, but neither its copy of B nor
// any window's feed shows a death that B's machine and the server never saw.
TEST_F(YardRunOverTest, ARunOverThatTheServerRefusesShowsNoDeathOnAnyMachine) {
    ASSERT_NO_FATAL_FAILURE(SetOffIntoB(5, true));
    Paced(1s);
    const RunOverSeen seen = Seen();
    EXPECT_EQ(seen.OwnHealth, 100);
    EXPECT_EQ(seen.CopyHealth, 100) << "the driver's copy of him fell";
    EXPECT_EQ(seen.Deaths, 0);
    EXPECT_EQ(seen.Kills, 0);
    EXPECT_EQ(seen.LinesA, 0u) << "a kill line on the driver's window";
    EXPECT_EQ(seen.LinesB, 0u) << "a kill line on the victim's window";
    EXPECT_EQ(log.Count("a run-over of a player who does not stand"), 1) << log.All();
}

}  // namespace
}  // namespace pelmix::shooter
