// A vehicle of the content on a flat stretch of the yard's ground, in a client's world on the virtual clock, left to
// settle on its springs.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/scene.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_parts.h"

namespace pelmix::shooter {

class VehicleOnGround : public ::testing::Test {
protected:
    VehicleOnGround(const std::string& vehicle, Vec3 at, uint64_t seed, int settle)
        : world({&loop, seed, Role::Client, PELMIX_SHOOTER_CONTENT}) {
        RegisterVehicleComponents(world);
        ApplyLayers(world);
        GameObject& ground = world.CreateObject("Ground");
        ground.SetLayer(12);
        ground.SetPosition({0, -0.5f, 0});
        Collider::Box(ground, {1000, 1, 1000});
        object = Instantiate(world, vehicle, at, {});
        manager = object->GetComponent<zv_VehicleManager>();
        body = object->GetComponent<RigidBody>();
        Steps(settle);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(std::chrono::milliseconds(20));
            world.Frame();
        }
    }

    VirtualLoop loop;
    World world;
    GameObject* object = nullptr;
    zv_VehicleManager* manager = nullptr;
    RigidBody* body = nullptr;
};

}  // namespace pelmix::shooter
