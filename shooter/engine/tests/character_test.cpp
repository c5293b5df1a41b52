/*
 * Drives a character capsule through the loaded arena and checks where it ends up: on ramps and
 * slopes, at crates and walls, after falls and inside triggers. Place builds a body from a capsule
 * and a Walker, which moves the capsule once a physics step and records the heights and speed of
 * its falls. The tests then step the world, 50 steps to the second, and read the body's position,
 * the capsule's flags and the Walker's records. Table tests make a new Arena for each case, so no
 * body meets one from an earlier case.
 */
#include "shooter/engine/character.h"

#include <gtest/gtest.h>

#include "shooter/engine/tests/arena.h"

namespace pelmix::shooter {
namespace {

using testing::Arena;

// A body that walks at a steady speed and falls as the player's controller does, one move a physics step.
class Walker : public Component {
public:
    explicit Walker(Vec3 velocity) : Velocity(velocity) {}
    // Looks the capsule up once, so the capsule has to be on the object before the Walker is
    // added, as Place does.
    void OnCreate() override { Capsule = Object().GetComponent<CharacterCapsule>(); }
    void OnFixedUpdate() override {
        float step = GetWorld().Time().DeltaTime;
        bool wasGrounded = Capsule->IsGrounded();
        // On the ground the fall speed is held at 2 m/s downward, 4 cm a step, which presses the
        // body to ramps and steps. In the air gravity adds about 0.2 m/s a step.
        Fall = wasGrounded ? -2.f : Fall - 9.81f * step;
        Capsule->Move({Velocity.x * step, Fall * step, Velocity.z * step});
        // Both changes are judged across the one Move, so the height is that of the first step
        // without ground, or the first with it.
        if (wasGrounded && !Capsule->IsGrounded()) LeftAt = Object().Position().y;
        if (!wasGrounded && Capsule->IsGrounded()) {
            LandedAt = Object().Position().y;
            LandingSpeed = -Fall;
            ++Landings;
        }
        Highest = std::max(Highest, Object().Position().y);
    }
    CharacterCapsule* Capsule = nullptr;
    Vec3 Velocity;
    float Fall = 0;
    // NAN makes EXPECT_NEAR fail if the body never left the ground or never landed, where a zero
    // could pass for a height.
    float LeftAt = NAN, LandedAt = NAN, LandingSpeed = 0, Highest = -100;
    int Landings = 0;
};

struct Body {
    GameObject* Object;
    CharacterCapsule* Capsule;
    Walker* Legs;
};

Body Place(Arena& arena, Vec3 position, Vec3 velocity) {
    GameObject& object = arena.world.CreateObject("Player");
    object.SetLayer(arena.Layer("LocalPlayer"));
    object.SetPosition(position);
    auto& capsule = object.AddComponent<CharacterCapsule>();
    // The centre is half the height up, so the object's position is at the feet and a height of 0
    // means standing on the floor.
    capsule.SetCapsule(0.4f, 1.8f, {0, 0.9f, 0});
    auto& legs = object.AddComponent<Walker>(velocity);
    return {&object, &capsule, &legs};
}

TEST(CharacterCapsule, WalksUpTheRampButNotTheSteepSlope) {
    struct Case {
        const char* Name;
        Vec3 Start, Velocity;
        float Seconds;
        float MinHeight, MaxHeight;
    };
    std::vector<Case> cases{
        // The 30 degree ramp rises 8 m toward the low tower's top.
        {"up the ramp", {2, 0, -16}, {4, 0, 0}, 5, 7.9f, 8.2f},
        {"down the ramp", {20, 8, -16}, {-4, 0, 0}, 6, -0.05f, 0.05f},
        // The 60 degree slope is a wall to walk at.
        {"at the slope", {-22, 0, 5}, {0, 0, 4}, 3, -0.05f, 0.6f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Arena arena;
        Body body = Place(arena, test.Start, test.Velocity);
        // Steps are 20 ms, so 5 s is 250 steps: at 4 m/s the first case walks 20 m, from x = 2 to
        // the tower's top.
        arena.Steps(static_cast<int>(test.Seconds * 50));
        float height = body.Object->Position().y;
        EXPECT_GE(height, test.MinHeight);
        EXPECT_LE(height, test.MaxHeight);
        EXPECT_TRUE(body.Capsule->IsGrounded());
    }
}

TEST(CharacterCapsule, SlidesDownTheSteepSlope) {
    Arena arena;
    // Dropped onto the slope's face, halfway up.
    Body body = Place(arena, {-22, 3.5f, 10.2f}, {});
    // The Walker has no sideways speed here, so the way from z = 10.2 to below 8.5 comes from the
    // capsule turning its fall along the face.
    arena.Steps(250);
    EXPECT_LT(body.Object->Position().y, 0.05f);
    EXPECT_LT(body.Object->Position().z, 8.5f);
    EXPECT_TRUE(body.Capsule->IsGrounded());
}

TEST(CharacterCapsule, StepsUpACrateOfItsStepOffsetButNotAHigherOne) {
    struct Case {
        const char* Name;
        float X, Height;
        bool Climbs;
    };
    for (const Case& test : {Case{"0.3 m crate", -6, 0.3f, true}, Case{"0.5 m crate", 6, 0.5f, false}}) {
        SCOPED_TRACE(test.Name);
        Arena arena;
        Body body = Place(arena, {test.X, 0, -11}, {0, 0, 3});
        // Three metres on: over the crate's near edge, which lies at z = -9.
        arena.Steps(50);
        Vec3 position = body.Object->Position();
        if (test.Climbs) {
            EXPECT_NEAR(position.y, test.Height, 0.03);
            // One second at 3 m/s from z = -11 ends at -8, so climbing the crate must cost no
            // forward way.
            EXPECT_NEAR(position.z, -8, 0.05);
        } else {
            EXPECT_NEAR(position.y, 0, 0.03);
            // The capsule's middle stops its radius short of the edge, at -9 - 0.4 = -9.4; the
            // bound leaves 5 cm.
            EXPECT_LT(position.z, -9.35f);
            EXPECT_TRUE(body.Capsule->Flags() & CollidedSides);
        }
        EXPECT_TRUE(body.Capsule->IsGrounded());
    }
}

TEST(CharacterCapsule, LandsFromFallsWithTheHeightAndSpeedOfTheFall) {
    struct Case {
        const char* Name;
        Vec3 Start, Velocity;
        float Height;
    };
    std::vector<Case> cases{
        {"3 m, dropped", {0, 3, -12}, {}, 3},
        {"8 m, off the low tower", {22, 8, -19}, {0, 0, -3}, 8},
        {"16 m, off the high tower", {-22, 16, 19}, {0, 0, 3}, 16},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Arena arena;
        Body body = Place(arena, test.Start, test.Velocity);
        // A dropped body starts in the air; the others start on their ledge.
        bool dropped = test.Velocity == Vec3{};
        // One step lets the bodies on a ledge find their ground, which the Walker counts as a
        // landing; hence the reset of Landings below.
        arena.Steps(1);
        EXPECT_EQ(body.Capsule->IsGrounded(), !dropped);
        Walker& legs = *body.Legs;

        // A body that starts in the air never goes from grounded to not, so the Walker has no
        // LeftAt for it.
        if (dropped) legs.LeftAt = test.Start.y;
        legs.Landings = 0;
        // Four seconds: a 16 m fall takes about 1.8 s, and the rest is for walking to the edge and
        // for showing that no second landing follows.
        arena.Steps(200);
        EXPECT_EQ(legs.Landings, 1);
        // Rolling over the edge takes a few centimetres before the ground is lost.
        EXPECT_NEAR(legs.LeftAt - legs.LandedAt, test.Height, 0.15);
        // 16 m gives 17.7 m/s. Those who walk off a ledge start at 2 m/s downward, which makes it
        // only about 17.8, well within the tolerance.
        EXPECT_NEAR(legs.LandingSpeed, std::sqrt(2 * 9.81f * test.Height), 0.5);
        EXPECT_LE(legs.Highest, test.Start.y + 0.03f);
        EXPECT_NEAR(body.Object->Position().y, 0, 0.03);
        EXPECT_TRUE(body.Capsule->IsGrounded());
    }
}

TEST(CharacterCapsule, NeverPassesThroughAWallAtTwentyMetresASecond) {
    struct Case {
        const char* Name;
        Vec3 Start, Velocity;
    };
    std::vector<Case> cases{
        {"north wall head on", {0, 0, 20}, {0, 0, 20}},     {"north wall askew", {0, 0, 20}, {14, 0, 14}},
        {"the corner", {20, 0, 20}, {14, 0, 14}},           {"a crate", {-12, 0, -2}, {0, 0, 20}},
        {"the low tower's side", {22, 0, -28}, {0, 0, 20}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Arena arena;
        Body body = Place(arena, test.Start, test.Velocity);
        std::vector<CapsuleHit> hits;
        body.Capsule->OnHit = [&](const CapsuleHit& hit) { hits.push_back(hit); };
        // At 20 m/s a step covers 0.4 m, as much as the capsule's radius, so a check of end
        // positions alone could miss a thin wall. Two seconds would take the body 40 m on if
        // nothing stopped it.
        arena.Steps(100);
        Vec3 p = body.Object->Position();
        EXPECT_LT(p.z, 29.6f);
        EXPECT_LT(p.x, 29.6f);
        // The crate's near face is at z = 3; the radius of 0.4 is held to within 1 cm.
        if (std::string_view(test.Name) == "a crate") EXPECT_LT(p.z, 3 - 0.39f);
        if (std::string_view(test.Name) == "the low tower's side") EXPECT_LT(p.z, -20 - 0.39f);
        EXPECT_NEAR(p.y, 0, 0.05);
        EXPECT_FALSE(hits.empty());
        EXPECT_TRUE(body.Capsule->Flags() & CollidedSides);
    }
}

TEST(CharacterCapsule, ReportsItsVelocityAndLeavesTheWorldWhenOff) {
    Arena arena;
    Body body = Place(arena, {0, 0, -12}, {2, 0, 0});
    arena.Steps(10);
    EXPECT_NEAR(body.Capsule->Velocity().x, 2, 1e-3);
    body.Capsule->SetEnabled(false);
    RaycastHit hit;
    Vec3 at = body.Object->Position();
    // The ray comes down through where the body stands and must reach the ground, so the capsule
    // no longer blocks queries.
    EXPECT_TRUE(arena.world.Physics().Raycast(at + Vec3{0, 5, 0}, Vec3::Down(), 10, hit));
    EXPECT_EQ(hit.Object->Name(), "Ground");
    EXPECT_EQ(body.Capsule->Move({1, 0, 0}), CollidedNone);
    body.Capsule->SetEnabled(true);
    // No step runs in between, so enabling takes effect at once. The ray still uses the old place:
    // had the 1 m Move worked while off, it would miss a capsule of 0.4 m radius.
    EXPECT_TRUE(arena.world.Physics().Raycast(at + Vec3{0, 5, 0}, Vec3::Down(), 10, hit));
    EXPECT_EQ(hit.Object, body.Object);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// Keeps each name in order of arrival, so comparing with a list of one also catches a trigger that
// fires twice.
class Visitors : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Entered.push_back(other.Object().Name()); }
    void OnTriggerExit(Collider& other) override { Left.push_back(other.Object().Name()); }
    std::vector<std::string> Entered, Left;
};

TEST(CharacterCapsule, WakesTheLevelsTriggersAsItWalksThrough) {
    Arena arena;
    auto& pad = arena.level->JumpPads.at(0);
    auto& visitors = pad.Object->AddComponent<Visitors>();
    auto& ladder = arena.level->Ladders.at(0);
    auto& climbers = ladder.BottomTrigger->AddComponent<Visitors>();
    // Across the jump pad, which lies at x = -12, z = -4.
    Body body = Place(arena, {-16, 0, -4}, {4, 0, 0});
    // Two seconds at 4 m/s go from x = -16 to -8, in one side of the pad and out of the other.
    arena.Steps(100);
    EXPECT_EQ(visitors.Entered, std::vector<std::string>{"Player"});
    EXPECT_EQ(visitors.Left, std::vector<std::string>{"Player"});
    // Up to the foot of the low tower's ladder.
    body.Object->SetPosition({22, 0, -9});
    body.Legs->Velocity = {0, 0, -2};
    arena.Steps(50);
    EXPECT_EQ(climbers.Entered, std::vector<std::string>{"Player"});
    // The walk ends at about z = -11, still inside the trigger, so there is no exit yet.
    EXPECT_TRUE(climbers.Left.empty());
}

}  // namespace
}  // namespace pelmix::shooter
