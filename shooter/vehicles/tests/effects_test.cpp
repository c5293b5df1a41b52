// Sparks from a vehicle's contacts, lent by the effect pool and taken back, in one match and the next.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/vehicles/effects.h"

namespace pelmix::shooter {
namespace {

Collision Touch(Vec3 velocity, Vec3 normal) {
    Collision collision;
    collision.RelativeVelocity = velocity;
    collision.Points.push_back({{0, 0.3f, 2}, normal, 0});
    return collision;
}

TEST(Sparks, GlancingHitsBurstHeadOnOnesDoNotAndTheNextMatchStillThrowsThem) {
    VirtualLoop loop;
    World world({&loop, 9, Role::Client, {}});
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    };
    for (int match = 0; match < 2; ++match) {
        world.BeginScene(match == 0 ? "First" : "Second", false);
        auto& sparks = world.CreateObject("Car").AddComponent<zv_VehicleCollisionSparks>();
        sparks.maxInstancesForThisPrefab = 2;
        frames(5);
        // Straight into a wall: none. Along it at the same speed: a burst.
        sparks.OnCollisionEnter(Touch({0, 0, -10}, {0, 0, 1}));
        EXPECT_EQ(sparks.Bursts, 0);
        sparks.OnCollisionEnter(Touch({-9, 0, -2}, {0, 0, 1}));
        EXPECT_EQ(sparks.Bursts, 1);
        frames(3);
        sparks.OnCollisionEnter(Touch({-9, 0, -2}, {0, 0, 1}));
        frames(3);
        // Both instances are out: a third burst is skipped until one comes back.
        sparks.OnCollisionEnter(Touch({-9, 0, -2}, {0, 0, 1}));
        EXPECT_EQ(sparks.Bursts, 2) << match;
        frames(30);
        sparks.OnCollisionEnter(Touch({-9, 0, -2}, {0, 0, 1}));
        EXPECT_EQ(sparks.Bursts, 3) << match;
        // A slide of 2.5 emits 2, as halves go to the even neighbour.
        sparks.slideCount = 2.5f;
        frames(30);
        sparks.OnCollisionStay(Touch({-5, 0, 0}, {0, 0, 1}));
        EXPECT_EQ(sparks.Bursts, 4);
        EXPECT_EQ(FxPool::Of(world).Count("Sparks"), 2);
    }
}

}  // namespace
}  // namespace pelmix::shooter
