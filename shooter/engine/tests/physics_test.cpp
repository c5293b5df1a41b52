#include "shooter/engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shooter/engine/character.h"
#include "shooter/engine/tests/arena.h"

namespace pelmix::shooter {
namespace {

using testing::Arena;

TEST(Casts, RaysSpheresAndOverlapsAgainstTheArena) {
    Arena arena;
    ASSERT_NE(arena.level, nullptr);
    PhysicsWorld& physics = arena.world.Physics();
    LayerMask environment = LayerBit(arena.Layer("Environment"));
    LayerMask interactable = LayerBit(arena.Layer("Interactable"));

    struct Ray {
        const char* Name;
        Vec3 Origin, Direction;
        float Length;
        CastOptions Options;
        const char* Object;  // null for a miss
        float Distance;
    };
    std::vector<Ray> rays{
        {"down onto the wooden step", {-6, 5, -8}, Vec3::Down(), 10, {}, "CrateStep", 4.7f},
        {"down onto the metal crate", {12, 5, 6}, Vec3::Down(), 10, {}, "CrateMetal", 3.5f},
        {"down into the water", {-4, 5, 8}, Vec3::Down(), 10, {}, "WaterPatch", 4.99f},
        {"too short to reach", {-6, 5, -8}, Vec3::Down(), 4, {}, nullptr, 0},
        {"at the north wall", {0, 1, 0}, Vec3::Forward(), 100, {}, "WallNorth", 30},
        {"through a trigger, which rays skip", {0, 1, -25}, Vec3::Forward(), 6, {}, nullptr, 0},
        {"into the flag base when triggers count",
         {0, 1, -25},
         Vec3::Forward(),
         6,
         {AllLayers, false, nullptr},
         "FlagBaseTeam1",
         4},
        {"with a mask without the environment",
         {-6, 5, -8},
         Vec3::Down(),
         10,
         {~environment, true, nullptr},
         nullptr,
         0},
        {"with the mask of interactables only",
         {-14, 5, -8},
         Vec3::Down(),
         10,
         {interactable, false, nullptr},
         "WeaponPickUp",
         4.5f},
    };
    for (const Ray& ray : rays) {
        SCOPED_TRACE(ray.Name);
        RaycastHit hit;
        bool found = physics.Raycast(ray.Origin, ray.Direction, ray.Length, hit, ray.Options);
        ASSERT_EQ(found, ray.Object != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.Object->Name(), ray.Object);
        EXPECT_NEAR(hit.Distance, ray.Distance, 0.02);
        EXPECT_NEAR(Distance(hit.Point, ray.Origin + ray.Direction * hit.Distance), 0, 0.02);
        EXPECT_EQ(hit.Root, &hit.Object->Root());
    }

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({12, 5, 6}, Vec3::Down(), 10, hit));
    EXPECT_EQ(hit.Tag(), "Metal");
    EXPECT_NEAR(hit.Normal.y, 1, 1e-3);
    // The slope's face looks south and up.
    ASSERT_TRUE(physics.Raycast({-22, 3, 0}, Vec3::Forward(), 20, hit));
    EXPECT_EQ(hit.Object->Name(), "Slope");
    EXPECT_NEAR(hit.Normal.y, 0.5f, 1e-3);
    EXPECT_NEAR(hit.Normal.z, -0.866f, 1e-3);

    // A sphere of 0.5 m stops half a metre short of the wall; one that starts touching a crate does not hit it.
    ASSERT_TRUE(physics.SphereCast({0, 1, 20}, 0.5f, Vec3::Forward(), 20, hit));
    EXPECT_EQ(hit.Object->Name(), "WallNorth");
    EXPECT_NEAR(hit.Distance, 9.5f, 0.05);
    EXPECT_NEAR(hit.Point.z, 30, 0.05);
    ASSERT_TRUE(physics.BoxCast({-6, 3, -8}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 45, 0), Vec3::Down(), 5, hit));
    EXPECT_EQ(hit.Object->Name(), "CrateStep");
    EXPECT_NEAR(hit.Distance, 2.2f, 0.05);

    auto near = physics.OverlapSphere({-6, 0.5f, -8}, 0.5f, {environment, true, nullptr});
    std::vector<std::string> names;
    for (Collider* collider : near) names.push_back(collider->Object().Name());
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"CrateStep", "Ground"}));
    EXPECT_TRUE(physics.OverlapSphere({0, 5, 0}, 1, {}).empty());
    EXPECT_EQ(physics.OverlapBox({-16 + 4, 0.25f, -4}, {0.5f, 0.5f, 0.5f}, {}, {interactable, false, nullptr}).size(),
              1u);

    auto all = physics.RaycastAll({-20, 0.2f, -8}, Vec3::Right(), 40, {environment, true, nullptr});
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].Object->Name(), "CrateStep");
    EXPECT_EQ(all[1].Object->Name(), "CrateKnee");
}

TEST(Casts, NeverHitTheCastersOwnColliders) {
    Arena arena;
    GameObject& player = arena.world.CreateObject("Player");
    Collider::Capsule(player, 0.4f, 1.8f, {0, 0.9f, 0});
    GameObject& head = arena.world.CreateObject("Head", &player);
    Collider::Sphere(head, 0.2f, {0, 1.75f, 0});
    player.SetPosition({0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(arena.world.Physics().Raycast({0, 5, 0}, Vec3::Down(), 5, hit));
    EXPECT_EQ(hit.Object, &head);
    EXPECT_EQ(hit.Root, &player);
    ASSERT_TRUE(arena.world.Physics().Raycast({0, 1.6f, 0}, Vec3::Forward(), 40, hit, {AllLayers, true, &player}));
    EXPECT_EQ(hit.Object->Name(), "WallNorth");
}

// Writes down what a collider meets.
class Witness : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Log.push_back("enter " + other.Object().Name()); }
    void OnTriggerExit(Collider& other) override { Log.push_back("exit " + other.Object().Name()); }
    void OnCollisionEnter(const Collision& collision) override {
        Log.push_back("touch " + collision.OtherObject->Name());
        Impulse = collision.Impulse;
        Speed = collision.RelativeVelocity.Length();
    }
    void OnCollisionStay(const Collision&) override { ++Stays; }
    void OnCollisionExit(const Collision& collision) override {
        Log.push_back("part " + collision.OtherObject->Name());
    }
    std::vector<std::string> Log;
    Vec3 Impulse;
    float Speed = 0;
    int Stays = 0;
};

TEST(Triggers, SwitchingOffSendsNoExitAndSwitchingOnAroundABodySendsAnEnter) {
    Arena arena;
    GameObject& zone = arena.world.CreateObject("Zone");
    zone.SetPosition({0, 1, 0});
    auto& trigger = Collider::Box(zone, {2, 2, 2});
    trigger.SetTrigger(true);
    auto& zoneLog = zone.AddComponent<Witness>();

    GameObject& ball = arena.world.CreateObject("Ball");
    ball.SetPosition({0, 1, 0});
    Collider::Sphere(ball, 0.2f);
    auto& body = ball.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    auto& ballLog = ball.AddComponent<Witness>();

    arena.Steps(1);
    EXPECT_EQ(zoneLog.Log, std::vector<std::string>{"enter Ball"});
    EXPECT_EQ(ballLog.Log, std::vector<std::string>{"enter Zone"});

    trigger.SetEnabled(false);
    arena.Steps(3);
    EXPECT_EQ(zoneLog.Log.size(), 1u);
    trigger.SetEnabled(true);
    EXPECT_EQ(zoneLog.Log.size(), 1u);
    arena.Steps(1);
    EXPECT_EQ(zoneLog.Log.back(), "enter Ball");

    // The body switched off and on again is news to the trigger in the same way.
    ball.SetActive(false);
    arena.Steps(1);
    ball.SetActive(true);
    arena.Steps(1);
    EXPECT_EQ(zoneLog.Log, (std::vector<std::string>{"enter Ball", "enter Ball", "enter Ball"}));

    ball.SetPosition({0, 1, 5});
    arena.Steps(1);
    EXPECT_EQ(zoneLog.Log.back(), "exit Ball");
    EXPECT_EQ(ballLog.Log.back(), "exit Zone");

    // The level's own colliders never wake a trigger.
    zone.SetPosition({-6, 0.2f, -8});
    arena.Steps(2);
    EXPECT_EQ(zoneLog.Log.size(), 4u);
}

TEST(Triggers, SeeKinematicBodiesAndTheLevelWhenAsked) {
    Arena arena;
    // A blade's trigger by a wall, with a kinematic box beside it, as another machine's vehicle is here.
    GameObject& wall = arena.world.CreateObject("Wall");
    wall.SetPosition({20, 1, 0});
    Collider::Box(wall, {0.5f, 2, 4});
    GameObject& parked = arena.world.CreateObject("Parked");
    parked.SetPosition({20, 1, 3});
    Collider::Box(parked, {1, 1, 1});
    parked.AddComponent<RigidBody>().SetKinematic(true);
    GameObject& blade = arena.world.CreateObject("Blade");
    blade.SetPosition({20, 1, 1.5f});
    auto& trigger = Collider::Box(blade, {2, 0.2f, 3});
    trigger.SetTrigger(true);
    auto& log = blade.AddComponent<Witness>();
    arena.Steps(2);
    EXPECT_EQ(log.Log, std::vector<std::string>{"enter Parked"});
    trigger.SetTriggerSeesStatic(true);
    arena.Steps(1);
    EXPECT_EQ(log.Log, (std::vector<std::string>{"enter Parked", "enter Wall"}));
}

TEST(Triggers, HoldWhatOverlapsThemAndNothingBesideThemHoweverItIsTurned) {
    Arena arena;
    // A box on the floor, as a level's gun box, and a player's capsule standing by its south side.
    GameObject& zone = arena.world.CreateObject("Zone");
    zone.SetPosition({0, 0.25f, 0});
    Collider::Box(zone, {0.8f, 0.5f, 0.8f}).SetTrigger(true);
    auto& log = zone.AddComponent<Witness>();
    GameObject& player = arena.world.CreateObject("Player");
    player.SetLayer(9);
    player.AddComponent<CharacterCapsule>().SetCapsule(0.35f, 1.8f, {0, 0.9f, 0});
    const auto turnAbout = [&](float z) {
        for (const float yaw : {0.f, 10.f, 25.f, 40.f, 0.f, 25.f, 0.f}) {
            player.SetPosition({0.1f, 0.02f, z});
            player.SetRotation(Quat::Euler(0, yaw, 0));
            arena.Steps(1);
        }
    };
    // Five centimetres short of the box: nothing is inside, whichever way he faces.
    turnAbout(-0.8f);
    EXPECT_EQ(log.Log, std::vector<std::string>{});
    // Five centimetres into it: inside once, and not let go while he turns.
    turnAbout(-0.7f);
    EXPECT_EQ(log.Log, std::vector<std::string>{"enter Player"});
}

TEST(Bodies, FallLandAndReportTheirContacts) {
    Arena arena;
    GameObject& crate = arena.world.CreateObject("Crate");
    crate.SetPosition({0, 3, 0});
    Collider::Box(crate, {1, 1, 1});
    auto& body = crate.AddComponent<RigidBody>();
    body.SetMass(20);
    auto& log = crate.AddComponent<Witness>();

    arena.Steps(150);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.05);
    EXPECT_EQ(log.Log, std::vector<std::string>{"touch Ground"});
    EXPECT_GT(log.Impulse.y, 0);
    // It met the ground at about the speed of a fall of 2.5 m.
    EXPECT_NEAR(log.Speed, std::sqrt(2 * 9.81f * 2.5f), 1.0);
    EXPECT_GT(log.Stays, 50);

    body.AddForce({0, 10, 0}, ForceMode::VelocityChange);
    arena.Steps(5);
    EXPECT_EQ(log.Log.back(), "part Ground");
    EXPECT_GT(body.Velocity().y, 8);
}

TEST(Bodies, ForcesImpulsesExplosionsAndKinematicBodies) {
    Arena arena;
    auto makeBall = [&](std::string name, Vec3 position) -> RigidBody& {
        GameObject& ball = arena.world.CreateObject(std::move(name));
        ball.SetPosition(position);
        Collider::Sphere(ball, 0.25f);
        auto& body = ball.AddComponent<RigidBody>();
        body.SetMass(2);
        body.SetUseGravity(false);
        return body;
    };
    RigidBody& pushed = makeBall("Pushed", {0, 5, 0});
    pushed.AddForce({4, 0, 0}, ForceMode::Impulse);
    arena.Steps(1);
    EXPECT_NEAR(pushed.Velocity().x, 2, 1e-3);
    // A steady force of 2 N for one second on 2 kg gives 1 m/s.
    for (int i = 0; i < 50; ++i) {
        pushed.AddForce({0, 0, 2});
        arena.Steps(1);
    }
    EXPECT_NEAR(pushed.Velocity().z, 1, 1e-2);

    // Off centre, an impulse also spins, within the clamp.
    RigidBody& spun = makeBall("Spun", {5, 5, 0});
    spun.SetMaxAngularVelocity(3);
    spun.AddForceAtPosition({0, 0, 100}, {5.25f, 5, 0}, ForceMode::Impulse);
    arena.Steps(1);
    EXPECT_NEAR(spun.AngularVelocity().Length(), 3, 1e-3);

    RigidBody& near = makeBall("Near", {10, 5, 1});
    RigidBody& far = makeBall("Far", {10, 5, 8});
    for (RigidBody* body : {&near, &far}) body->AddExplosionForce(100, {10, 5, 0}, 5, 0, ForceMode::Impulse);
    arena.Steps(1);
    EXPECT_NEAR(near.Velocity().z, 40, 0.5);
    EXPECT_EQ(far.Velocity().z, 0);

    // A kinematic body goes where its object is put and nowhere else.
    RigidBody& held = makeBall("Held", {-10, 5, 0});
    held.SetKinematic(true);
    held.SetUseGravity(true);
    held.Object().SetPosition({-10, 6, 0});
    arena.Steps(10);
    EXPECT_NEAR(held.Object().Position().y, 6, 1e-4);
}

TEST(Bodies, FastContinuousBodiesStopAtThinWalls) {
    Arena arena;
    GameObject& pane = arena.world.CreateObject("Pane");
    pane.SetPosition({0, 5, 10});
    Collider::Box(pane, {4, 4, 0.05f});
    GameObject& bullet = arena.world.CreateObject("Slug");
    bullet.SetPosition({0, 5, 0});
    Collider::Sphere(bullet, 0.05f);
    auto& body = bullet.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetContinuous(true);
    body.SetVelocity({0, 0, 300});
    arena.Steps(10);
    EXPECT_LT(bullet.Position().z, 10);
}

TEST(Layers, PairsTheMatrixSeparatesPassThroughEachOther) {
    Arena arena;
    int hitBox = arena.Layer("Player");
    ASSERT_GE(hitBox, 0);
    EXPECT_FALSE(arena.world.Physics().LayersCollide(hitBox, arena.Layer("Environment")));
    EXPECT_TRUE(arena.world.Physics().LayersCollide(arena.Layer("LocalPlayer"), arena.Layer("Environment")));

    GameObject& limb = arena.world.CreateObject("Limb");
    limb.SetLayer(hitBox);
    limb.SetPosition({0, 1, 0});
    Collider::Box(limb, {0.2f, 0.2f, 0.2f});
    limb.AddComponent<RigidBody>();
    arena.Steps(60);
    EXPECT_LT(limb.Position().y, -1);

    // Pairs can be kept apart one by one as well.
    GameObject& box = arena.world.CreateObject("Box");
    box.SetPosition({3, 0.5f, 0});
    auto& boxCollider = Collider::Box(box, {1, 1, 1});
    GameObject& dropped = arena.world.CreateObject("Dropped");
    dropped.SetPosition({3, 2, 0});
    auto& droppedCollider = Collider::Sphere(dropped, 0.2f);
    dropped.AddComponent<RigidBody>();
    arena.world.Physics().IgnoreCollision(boxCollider, droppedCollider);
    arena.Steps(60);
    EXPECT_NEAR(dropped.Position().y, 0.2f, 0.05);
    // A pair ends with one of its colliders: the next collider to come, or the other's switch back on, finds no
    // trace of the one that went.
    arena.world.DestroyImmediate(box);
    dropped.SetActive(false);
    dropped.SetActive(true);
    Collider::Sphere(arena.world.CreateObject("Another"), 0.2f);
    arena.Steps(2);
    EXPECT_NEAR(dropped.Position().y, 0.2f, 0.05);
}

// A collider that pushes nothing, as a seated body's limb: a ball dropped on it falls through to the ground, a ray
// still meets it, and once it pushes again the next ball comes to rest on it.
TEST(Bodies, AColliderThatPushesNothingIsMetByRaysAndPassedByBodies) {
    Arena arena;
    GameObject& limb = arena.world.CreateObject("Limb");
    limb.SetPosition({0, 1, 0});
    Collider& collider = Collider::Box(limb, {1, 0.2f, 1});
    collider.SetPushes(false);
    const auto drop = [&](const char* name) -> GameObject& {
        GameObject& ball = arena.world.CreateObject(name);
        ball.SetPosition({0, 2, 0});
        Collider::Sphere(ball, 0.1f);
        ball.AddComponent<RigidBody>();
        arena.Steps(90);
        return ball;
    };
    EXPECT_NEAR(drop("Through").Position().y, 0.1f, 0.05) << "fallen through to the ground";
    RaycastHit hit;
    ASSERT_TRUE(arena.world.Physics().Raycast({0.3f, 3, 0.3f}, Vec3::Down(), 5, hit));
    EXPECT_EQ(hit.Object, &limb);

    collider.SetPushes(true);
    EXPECT_NEAR(drop("OnIt").Position().y, 1.2f, 0.05) << "at rest on the limb";
}

TEST(Joints, AConeTwistJointHoldsALimbToItsBodyWithinItsConeAndGoesWithEitherBody) {
    Arena arena;
    // A block held high without gravity, and a limb hanging from its underside by a joint at the limb's top.
    GameObject& torso = arena.world.CreateObject("Torso");
    torso.SetPosition({0, 5, 0});
    Collider::Box(torso, {0.4f, 0.6f, 0.3f});
    auto& anchor = torso.AddComponent<RigidBody>();
    anchor.SetKinematic(true);
    GameObject& limb = arena.world.CreateObject("Limb");
    limb.SetPosition({0, 4.45f, 0});
    Collider::Box(limb, {0.12f, 0.4f, 0.12f});
    limb.AddComponent<RigidBody>();
    auto& joint = limb.AddComponent<ConeTwistJoint>();
    joint.Connected = &anchor;
    joint.Anchor = {0, 0.2f, 0};
    joint.SwingSpan1 = joint.SwingSpan2 = 30;
    limb.GetComponent<RigidBody>()->SetVelocity({6, 0, 0});
    arena.Steps(100);
    ASSERT_TRUE(joint.IsBuilt());
    EXPECT_EQ(arena.world.Physics().JointCount(), 1u);
    // Still hanging there, never fallen away, and swung no further than its cone.
    Vec3 top = limb.TransformPoint({0, 0.2f, 0});
    EXPECT_LT(Distance(top, {0, 4.65f, 0}), 0.05f);
    EXPECT_LT(Dot(limb.Up(), Vec3::Up()), 1.0f);
    EXPECT_GT(Dot(limb.Up(), Vec3::Up()), std::cos(35 * 3.14159f / 180));
    // The body gone, the joint goes with it and the limb falls.
    arena.world.Destroy(torso);
    arena.Steps(30);
    EXPECT_FALSE(joint.IsBuilt());
    EXPECT_LT(limb.Position().y, 4);
}

}  // namespace
}  // namespace pelmix::shooter
