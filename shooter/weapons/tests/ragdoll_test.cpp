/*
 * Drops mannequins onto a box of ground and checks what their bodies do once Ragdolled is called.
 * The clock is virtual, so simulated seconds pass without real waiting. Each test spawns a body,
 * starts its ragdoll, then steps clock and world together before it looks at positions or at
 * whether the object still exists.
 */
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/weapons/hit_boxes.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

class Ragdolls : public ::testing::Test {
protected:
    Ragdolls() {
        ApplyLayers(world);
        GameObject& ground = world.CreateObject("Ground");
        ground.SetLayer(12);
        // The box is 1 m high and centred half a metre down, so its top lies at y = 0, from which
        // the tests measure heights.
        ground.SetPosition({0, -0.5f, 0});
        Collider::Box(ground, {40, 1, 40});
        world.Frame();
    }
    zv_PlayerRagdoll& Body(Vec3 at) {
        GameObject& body = *Instantiate(world, "Mannequin", at, {});
        auto& ragdoll = body.AddComponent<zv_PlayerRagdoll>();
        ragdoll.SetUpHitBoxes();
        return ragdoll;
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }

    // Declared before the world, which is given its address: the loop is built first and destroyed
    // last.
    VirtualLoop loop;
    World world{{&loop, 4, Role::Server, PELMIX_SHOOTER_CONTENT}};
};

TEST_F(Ragdolls, ALivingBodyStaysStillAndAFallenOneLiesOnTheGroundInOnePiece) {
    zv_PlayerRagdoll& ragdoll = Body({0, 0, 0});
    ASSERT_EQ(ragdoll.rigidBodys.size(), 10u);
    Seconds(1);
    EXPECT_NEAR(ragdoll.Object().Find("Head")->Position().y, 1.62f, 1e-3) << "kinematic while alive";
    // Ten bodies held together as one tree need nine joints.
    EXPECT_EQ(world.Physics().JointCount(), 9u);
    ragdoll.Ragdolled({{}, {0, 0, 2}, false, false, nullptr});
    Seconds(3);
    GameObject& head = *ragdoll.Object().Find("Head");
    GameObject& torso = *ragdoll.Object().Find("Torso");
    EXPECT_LT(head.Position().y, 0.6f) << "fallen";
    EXPECT_GT(head.Position().y, 0) << "not through the ground";
    EXPECT_LT(Distance(head.Position(), torso.Position()), 0.6f) << "the neck holds";
}

TEST_F(Ragdolls, ABlastPushesEveryBoxAwayAndABodyBelowTheGroundIsLiftedOntoIt) {
    zv_PlayerRagdoll& ragdoll = Body({0, -1.5f, 0});
    Seconds(0.1);
    Vec3 blast{-3, 0.5f, 0};
    ragdoll.Ragdolled({blast, {}, true, false, nullptr});
    // No frame has run since Ragdolled, so the lift has to happen inside that call.
    EXPECT_NEAR(ragdoll.PelvisBone->Position().y, 0.25f, 0.01f);
    // The blast is to the left: the body's middle goes right, away from it.
    auto middle = [&] {
        Vec3 sum;
        float mass = 0;
        for (RigidBody* body : ragdoll.rigidBodys)
            sum += body->Object().Position() * body->Mass(), mass += body->Mass();
        return sum / mass;
    };
    float before = middle().x;
    Seconds(0.5);
    EXPECT_GT(middle().x, before + 0.1f);
}

TEST_F(Ragdolls, ARemotePlayersRagdollGoesAfterTheRespawnTime) {
    zv_PlayerRagdoll& ragdoll = Body({0, 0, 0});
    GameObject* body = &ragdoll.Object();
    std::string name = body->Name();
    ragdoll.Ragdolled({{}, {}, false, true, nullptr});
    // Looks half a second before the respawn time and then half a second after it, by name, since
    // the pointer may dangle by then.
    Seconds(GameDataOf(world).PlayerRespawnTime - 0.5);
    EXPECT_NE(world.Find(name), nullptr);
    Seconds(1);
    EXPECT_EQ(world.Find(name), nullptr);
}

}  // namespace
}  // namespace pelmix::shooter
