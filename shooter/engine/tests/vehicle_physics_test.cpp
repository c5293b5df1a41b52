// What vehicles stand on: bodies of several parts, kinematic bodies that move at a speed, wheels, and the maths that
// every machine must count alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/wheel.h"

namespace pelmix::shooter {
namespace {

class Bench {
public:
    Bench() : world({&loop, 3, Role::Server, PELMIX_SHOOTER_CONTENT}) {
        GameObject& ground = world.CreateObject("Ground");
        ground.SetPosition({0, -0.5f, 0});
        Collider::Box(ground, {400, 1, 400});
        world.Frame();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }

    VirtualLoop loop;
    World world;
};

// Writes down what the components of an object hear.
class Listener : public Component {
public:
    void OnCollisionEnter(const Collision& collision) override {
        Heard.push_back(collision.Self->Object().Name() + ">" + collision.OtherObject->Name());
    }
    void OnTriggerEnter(Collider& other) override { Heard.push_back("trigger " + other.Object().Name()); }
    std::vector<std::string> Heard;
};

TEST(CompoundBodies, PartsMassCentreHitsAndNews) {
    Bench bench;
    GameObject& car = bench.world.CreateObject("Car");
    car.SetLayer(11);
    car.SetPosition({0, 3, 0});
    Collider::Box(car, {2, 0.5f, 4});
    GameObject& cabin = bench.world.CreateObject("Cabin", &car);
    cabin.SetLayer(11);
    cabin.SetLocalPosition({0, 0.75f, -1});
    Collider::Box(cabin, {2, 1, 2});
    // Not parts: a trigger, and a collider on another layer, which follow the body as objects of their own.
    GameObject& seat = bench.world.CreateObject("SeatTrigger", &car);
    seat.SetLayer(11);
    Collider::Box(seat, {3, 3, 3}).SetTrigger(true);
    GameObject& plate = bench.world.CreateObject("HitPlate", &car);
    plate.SetLayer(10);
    plate.SetLocalPosition({0, 0, 2.2f});
    Collider::Box(plate, {1, 0.2f, 0.2f});
    auto& body = car.AddComponent<RigidBody>();
    body.SetMass(1000);
    auto& heard = car.AddComponent<Listener>();
    auto& cabinHeard = cabin.AddComponent<Listener>();
    bench.world.Frame();

    ASSERT_EQ(body.Parts().size(), 2u);
    EXPECT_TRUE(cabin.GetComponent<Collider>()->IsBodyPart());
    EXPECT_FALSE(seat.GetComponent<Collider>()->IsBodyPart());
    EXPECT_FALSE(plate.GetComponent<Collider>()->IsBodyPart());
    EXPECT_EQ(plate.GetComponent<Collider>()->AttachedBody(), &body);
    // Volumes 4 and 4: the centre lies half way between the two parts' centres.
    EXPECT_NEAR(body.CenterOfMass().y, 0.375f, 1e-4);
    EXPECT_NEAR(body.CenterOfMass().z, -0.5f, 1e-4);
    // Spread along z, the body is harder to pitch than to roll.
    EXPECT_GT(body.InertiaTensor().x, body.InertiaTensor().z);

    RaycastHit hit;
    PhysicsWorld& physics = bench.world.Physics();
    ASSERT_TRUE(physics.Raycast({0, 10, -1}, Vec3::Down(), 20, hit));
    EXPECT_EQ(hit.Object, &cabin);
    EXPECT_EQ(hit.Body, &body);
    EXPECT_NEAR(hit.Point.y, 4.25f, 1e-3);
    ASSERT_TRUE(physics.Raycast({0, 10, 1.5f}, Vec3::Down(), 20, hit));
    EXPECT_EQ(hit.Object, &car);
    ASSERT_TRUE(physics.SphereCast({5, 3, -1}, 0.2f, {-1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.Object, &car);
    auto inside = physics.OverlapSphere({0, 4, -1}, 0.1f);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside.front()->Object().Name(), "Cabin");

    // It falls as one, the parts keep their places, and both the part's object and the body's hear the landing.
    bench.Steps(150);
    EXPECT_NEAR(car.Position().y, 0.25f, 0.05f);
    EXPECT_NEAR(cabin.Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(plate.Position().z, 2.2f, 0.05f);
    EXPECT_NE(std::ranges::find(heard.Heard, "Car>Ground"), heard.Heard.end());
    EXPECT_TRUE(cabinHeard.Heard.empty());

    // Switching a part off builds the body without it.
    cabin.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(body.Parts().size(), 1u);
    EXPECT_FALSE(physics.Raycast({0, 10, -1.5f}, Vec3::Down(), 8.6f, hit));
    cabin.GetComponent<Collider>()->SetEnabled(true);
    EXPECT_EQ(body.Parts().size(), 2u);

    // A centre of mass set by hand holds, and the body comes to rest on it.
    body.SetCenterOfMass({0, -0.5f, 0});
    EXPECT_NEAR(body.WorldCenterOfMass().y, car.Position().y - 0.5f, 1e-4);
    bench.Steps(20);
    EXPECT_NEAR(car.Position().y, 0.25f, 0.05f);

    // Without a body its parts stand as colliders of their own.
    body.SetEnabled(false);
    EXPECT_FALSE(cabin.GetComponent<Collider>()->IsBodyPart());
    ASSERT_TRUE(physics.Raycast({0, 10, -1}, Vec3::Down(), 20, hit));
    EXPECT_EQ(hit.Object, &cabin);
    EXPECT_EQ(hit.Body, &body);
}

TEST(KinematicBodies, MoveAtTheSpeedOfTheirPoseChangeAndPushAtIt) {
    Bench bench;
    GameObject& pusher = bench.world.CreateObject("Pusher");
    pusher.SetPosition({0, 1, 0});
    Collider::Box(pusher, {2, 2, 1});
    auto& kinematic = pusher.AddComponent<RigidBody>();
    kinematic.SetKinematic(true);
    kinematic.SetContactsWithStatic(true);
    auto& heard = pusher.AddComponent<Listener>();

    GameObject& ball = bench.world.CreateObject("Ball");
    ball.SetPosition({0, 1, 3});
    Collider::Sphere(ball, 0.25f);
    auto& struck = ball.AddComponent<RigidBody>();
    struck.SetMass(1);
    struck.SetUseGravity(false);

    Vec3 at = pusher.Position();
    for (int i = 0; i < 25; ++i) {
        at.z += 10 * 0.02f;
        kinematic.MovePosition(at);
        bench.Steps(1);
    }
    EXPECT_NEAR(kinematic.Velocity().z, 10, 0.05f);
    EXPECT_NEAR(pusher.Position().z, 5, 1e-3);
    EXPECT_NEAR(struck.Velocity().z, 10, 1.5f);
    // It rests on the ground without falling through it, and says that it touches it.
    EXPECT_NE(std::ranges::find(heard.Heard, "Pusher>Ground"), heard.Heard.end());

    // Put somewhere by its object, it goes there at once at no speed.
    pusher.SetPosition({0, 1, 40});
    bench.Steps(1);
    EXPECT_NEAR(kinematic.Velocity().Length(), 0, 1e-4);
    EXPECT_NEAR(pusher.Position().z, 40, 1e-4);
}

// A box car on four wheels of the given grip.
struct Car {
    static constexpr float Mass = 1400, Spring = 35000, Radius = 0.34f;

    Car(World& world, Vec3 position, Quat rotation = {}) {
        body = &world.CreateObject("Car");
        body->SetLayer(11);
        body->SetPose(position, rotation);
        Collider::Box(*body, {1.8f, 0.5f, 4});
        rigid = &body->AddComponent<RigidBody>();
        rigid->SetMass(Mass);
        // The mass low and in the middle, as a car's.
        rigid->SetCenterOfMass({0, -0.2f, 0});
        for (Vec3 place :
             {Vec3{-0.8f, -0.1f, 1.4f}, {0.8f, -0.1f, 1.4f}, {-0.8f, -0.1f, -1.4f}, {0.8f, -0.1f, -1.4f}}) {
            GameObject& mount = world.CreateObject("Wheel", body);
            mount.SetLayer(11);
            mount.SetLocalPosition(place);
            auto& wheel = mount.AddComponent<WheelCollider>();
            wheel.Radius = Radius;
            wheel.SuspensionDistance = 0.2f;
            wheel.Suspension = {Spring, 4500, 0};
            wheel.ForwardFriction = {0.2f, 1, 0.5f, 0.75f, 1};
            wheel.SidewaysFriction = {0.2f, 1, 0.5f, 0.75f, 1};
            wheels.push_back(&wheel);
        }
    }
    void Brake(float torque) {
        for (WheelCollider* wheel : wheels) wheel->BrakeTorque = torque;
    }

    GameObject* body = nullptr;
    RigidBody* rigid = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST(Wheels, SettleHoldAndNeverCreep) {
    Bench bench;
    Car car(bench.world, {0, 0.9f, 0});
    bench.Steps(250);
    for (WheelCollider* wheel : car.wheels) {
        ASSERT_TRUE(wheel->IsGrounded());
        EXPECT_NEAR(wheel->Compression(), Car::Mass * 9.81f / (4 * Car::Spring), 0.005f);
        EXPECT_NEAR(wheel->SprungMass(), Car::Mass / 4, 60);
    }
    Vec3 settled = car.body->Position();
    bench.Steps(250);
    EXPECT_LT(Distance(car.body->Position(), settled), 0.001f);

    // Braked on a 30 degree ramp it holds; unbraked it rolls down.
    GameObject& ramp = bench.world.CreateObject("Ramp");
    ramp.SetPose({50, 5, 0}, Quat::Euler(-30, 0, 0));
    Collider::Box(ramp, {20, 1, 40});
    Quat slope = Quat::Euler(-30, 0, 0);
    Car parked(bench.world, ramp.TransformPoint({0, 0.5f, 0}) + slope * Vec3{0, 0.85f, 0}, slope);
    parked.Brake(5000);
    bench.Steps(250);
    Vec3 held = parked.body->Position();
    bench.Steps(250);
    EXPECT_LT(Distance(parked.body->Position(), held), 0.002f);
    parked.Brake(0);
    bench.Steps(100);
    EXPECT_GT(Distance(parked.body->Position(), held), 1);
}

TEST(Wheels, RollLockAndSlip) {
    Bench bench;
    Car car(bench.world, {0, 0.9f, 0});
    bench.Steps(200);
    car.rigid->SetVelocity({0, 0, 10});
    bench.Steps(50);
    float speed = car.rigid->Velocity().z;
    ASSERT_GT(speed, 8);
    for (WheelCollider* wheel : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_NEAR(wheel->Rpm(), speed / (2 * Pi * Car::Radius) * 60, 0.02f * wheel->Rpm());
        EXPECT_LT(std::abs(hit.ForwardSlip), 0.05f);
        EXPECT_LT(std::abs(hit.SidewaysSlip), 0.05f);
    }
    // Locked at speed, the wheels stop turning and skid.
    car.rigid->SetVelocity({0, 0, 15});
    car.Brake(1e6f);
    bench.Steps(3);
    for (WheelCollider* wheel : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(wheel->Rpm(), 0);
        EXPECT_LT(hit.ForwardSlip, -0.6f);
    }
    bench.Steps(200);
    EXPECT_LT(car.rigid->Velocity().Length(), 0.01f);

    // A motor drives it forward; on a kinematic body a wheel is inert.
    car.Brake(0);
    for (WheelCollider* wheel : car.wheels) wheel->MotorTorque = 400;
    bench.Steps(100);
    EXPECT_GT(car.rigid->Velocity().z, 2);
    car.rigid->SetKinematic(true);
    float rpm = car.wheels[0]->Rpm();
    bench.Steps(20);
    EXPECT_EQ(car.wheels[0]->Rpm(), rpm);
}

TEST(Maths, NetIdsSmoothDampAndBlends) {
    EXPECT_EQ(ComputeNetId({1, 2, 3}), 609047);
    EXPECT_EQ(ComputeNetId({0, 0, 0}), 506447);
    // 1.5 and 2.5 cm both round to 2.
    EXPECT_EQ(ComputeNetId({0.015f, 0, 0}), 508369);
    EXPECT_EQ(ComputeNetId({0.025f, 0, 0}), 508369);

    float value = 0, speed = 0;
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        value = SmoothDamp(value, 10, speed, 0.3f, 0.02f);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10, 1e-3);
    EXPECT_LE(highest, 10);
    Vec3 point, velocity;
    for (int i = 0; i < 10; ++i) point = SmoothDamp(point, {0, 0, 10}, velocity, 1, 0.02f, 5);
    // Never faster than the limit.
    EXPECT_LE(point.z, 5 * 0.2f + 1e-3f);

    Vec3 turned = Slerp(Vec3{2, 0, 0}, Vec3{0, 0, 4}, 0.5f);
    EXPECT_NEAR(turned.Length(), 3, 1e-4);
    EXPECT_NEAR(Angle(turned, {1, 0, 0}), 45, 1e-2);
    Quat half = Nlerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.EulerAngles().y, 45, 0.01f);
}

}  // namespace
}  // namespace pelmix::shooter
