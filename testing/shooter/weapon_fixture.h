// A headless player with the full gun set in an empty world on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/core/event_hub.h"
#include "shooter/engine/physics.h"
#include "shooter/weapons/gun_settings.h"

namespace pelmix::shooter {

struct Shot {
    GunType Type;
    int GunId;
    Vec3 HitPoint, Origin;
    double Time;
};

class HeadlessOwner : public IWeaponOwner {
public:
    // The world is the player's, given by `MakeHeadlessPlayer`. An owner outlives his world: its guns still ask him
    // as they go.
    GameObject* Root = nullptr;
    GameObject* Camera = nullptr;
    PlayerState Moving = PlayerState::Idle;
    Vec3 Speed;
    std::vector<Shot> Shots;
    int Grenades = 0, Shells = 0;
    int View = 1001;
    std::string Nick = "Arash";

    GameObject& PlayerRoot() override { return *Root; }
    GameObject& PlayerCamera() override { return *Camera; }
    PlayerState State() const override { return Moving; }
    Vec3 Velocity() const override { return Speed; }
    int LocalViewID() const override { return View; }
    ZORVPlayer LocalActor() const override { return {Nick, Root, true, true, Team::Team1, nullptr, View}; }
    std::string NickName() const override { return Nick; }
    void ReplicateFire(GunType type, int gunId, Vec3 hitPoint, Vec3, Vec3 origin) override {
        Shots.push_back({type, gunId, hitPoint, origin, Of ? Of->Time().Time : 0});
    }
    void IsFireGrenade(float, Vec3, Quat, Vec3) override { ++Grenades; }
    void SyncCustomProjectile(const PropertyTable&) override { ++Shells; }

    World* Of = nullptr;
};

// The local player's body, camera and guns in a world.
inline zv_GunManager& MakeHeadlessPlayer(World& world, HeadlessOwner& owner) {
    owner.Of = &world;
    world.Frame();
    GameObject& root = world.CreateObject(owner.Nick);
    root.SetLayer(8);
    Collider::Capsule(root, 0.4f, 1.8f, {0, 0.9f, 0});
    // Triggers see what moves: a body that floats where the test puts it.
    root.AddComponent<RigidBody>().SetUseGravity(false);
    GameObject& camera = world.CreateObject("Camera", &root);
    camera.SetLocalPosition({0, 1.6f, 0});
    owner.Root = &root;
    owner.Camera = &camera;
    auto& manager = root.AddComponent<zv_GunManager>();
    manager.Owner = &owner;
    MakeGunSet(manager, camera);
    return manager;
}

class WeaponWorld : public ::testing::Test {
protected:
    WeaponWorld() : manager(&MakeHeadlessPlayer(world, owner)) {}

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 50 + 0.5)); }
    zv_Gun& Gun(std::string_view name) { return *manager->GetGunOnListById(GameDataOf(world).GetWeaponID(name)); }
    // Holds fire on the current gun for that long, as the fire input held does.
    void HoldFire(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) {
            zv_Gun* gun = manager->GetCurrentWeapon();
            if (gun && gun->CanFire()) gun->LoopFire();
            Frames(1);
        }
    }
    void Press() {
        zv_Gun* gun = manager->GetCurrentWeapon();
        if (gun && gun->CanFire()) gun->SingleFire();
    }

    HeadlessOwner owner;
    VirtualLoop loop;
    World world{{&loop, 5, Role::Client, PELMIX_SHOOTER_CONTENT}};
    zv_GunManager* manager = nullptr;
};

}  // namespace pelmix::shooter
