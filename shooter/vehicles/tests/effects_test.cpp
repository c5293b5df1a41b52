// Sparks from a vehicle's contacts, lent by the effect pool and taken back, in one match and the next.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/glow.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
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

TEST(Sparks, TheLayerFilterStopsBurstsFromOtherLayersButNotSlides) {
    VirtualLoop loop;
    World world({&loop, 9, Role::Client, {}});
    auto& sparks = world.CreateObject("Car").AddComponent<zv_VehicleCollisionSparks>();
    sparks.useLayerFilter = true;
    sparks.allowedLayers = LayerBit(12);
    GameObject& body = world.CreateObject("Body");
    body.SetLayer(10);
    GameObject& wall = world.CreateObject("Wall");
    wall.SetLayer(12);
    auto touch = [](GameObject& other, Vec3 velocity) {
        Collision collision = Touch(velocity, {0, 0, 1});
        collision.OtherObject = &other;
        return collision;
    };
    sparks.OnCollisionEnter(touch(body, {-9, 0, -2}));
    EXPECT_EQ(sparks.Bursts, 0);
    loop.Advance(100ms);
    world.Frame();
    sparks.OnCollisionStay(touch(body, {-5, 0, 0}));
    EXPECT_EQ(sparks.Bursts, 1);
    sparks.OnCollisionEnter(touch(wall, {-9, 0, -2}));
    EXPECT_EQ(sparks.Bursts, 2);
}

TEST(VehicleLooks, EngineWheelTrailsAndBrakeLights) {
    VirtualLoop loop;
    World world({&loop, 9, Role::Client, {}});
    GameObject& car = world.CreateObject("Car");
    auto& body = car.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    Collider::Box(car, {2, 1, 4});
    auto& engine = car.AddComponent<zv_VehicleEngineSound>();
    engine.rb = &body;
    engine.idleSource = &world.CreateObject("Idle").AddComponent<SoundSource>();
    engine.movingSource = &world.CreateObject("Moving").AddComponent<SoundSource>();
    auto frames = [&](int count, Vec3 velocity) {
        for (int i = 0; i < count; ++i) {
            body.SetVelocity(velocity);
            loop.Advance(20ms);
            world.Frame();
        }
    };
    engine.StartEngine();
    // Moving from above 0.6 m/s to below 0.3, the pitch towards 0.5 + 0.1 a metre a second, at most 2.
    struct Case {
        float Speed;
        bool Moving;
        float Pitch;
    };
    for (const Case& step : {Case{0.5f, false, 0.55f}, Case{0.7f, true, 0.57f}, Case{0.4f, true, 0.54f},
                             Case{0.2f, false, 0.52f}, Case{15, true, 2}}) {
        frames(60, {0, 0, step.Speed});
        EXPECT_EQ(engine.isMoving, step.Moving) << step.Speed;
        EXPECT_NEAR(engine.movingSource->Pitch, step.Pitch, 0.01f) << step.Speed;
    }
    EXPECT_NEAR(engine.movingSource->Volume, 1, 1e-4);
    EXPECT_NEAR(engine.idleSource->Volume, 0, 1e-4);
    engine.StopEngine();
    EXPECT_FALSE(engine.isEngineRunning);

    // A remote wheel at 10 m/s turns 924.1 degrees a second and never leaves one turn either way.
    auto& wheel = world.CreateObject("Wheel").AddComponent<zv_VehicleWheel>();
    float turned = 0;
    for (int i = 0; i < 50; ++i) {
        const float before = wheel.SpinAngle();
        wheel.SpinWheelsOnRemote({0, 0, 10}, 0, false);
        turned += std::fmod(wheel.SpinAngle() - before + 360, 360);
        EXPECT_LT(std::abs(wheel.SpinAngle()), 360);
    }
    EXPECT_NEAR(turned, 924.1f, 0.5f);

    // Brake lights turn red at once, shining past their colour as bright again, and are written only when they
    // change.
    auto& lights = car.AddComponent<zv_VehicleBreakingLights>();
    auto& lamp = world.CreateObject("Lamp").AddComponent<Visual>();
    lamp.Color = "#808080";
    lights.SetLamp(lamp);
    for (float input : {-0.01f, -1.f, -0.5f}) lights.SetMotorInput(input);
    EXPECT_EQ(lights.LampColor, 0xff0000u);
    EXPECT_EQ(lamp.Color, "#ff0000");
    ASSERT_NE(lamp.Object().GetComponent<Glow>(), nullptr);
    EXPECT_EQ(lamp.Object().GetComponent<Glow>()->Strength, 1);
    lights.SetMotorInput(0);
    EXPECT_EQ(lights.LampColor, 0x808080u);
    EXPECT_EQ(lamp.Object().GetComponent<Glow>()->Strength, 0);
    EXPECT_EQ(lights.Writes, 2);

    // Bursts of trails: half of 12, and at least one.
    auto& trails = car.AddComponent<zv_VehicleTrailParticles>();
    auto& system = world.CreateObject("Dust").AddComponent<zv_ParticleSystem>();
    trails.particles = {&system};
    trails.Pulse(0.5f);
    EXPECT_EQ(system.Emitted, 6);
    trails.Pulse(0.01f);
    EXPECT_EQ(system.Emitted, 7);
}

}  // namespace
}  // namespace pelmix::shooter
