// The copies of what guns spawn often (bullets, impacts, blood), one pool a template, made on first use.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "shooter/engine/scene.h"

namespace pelmix::shooter {

class WeaponPools {
public:
    explicit WeaponPools(World& world) : _world(world) {}
    // A copy of "templates/NAME" at that pose, the oldest reused when all are out; null without such a template.
    // A server keeps no impact effects or blood: it draws nothing.
    GameObject* Take(const std::string& templateName, Vec3 position, Quat rotation);
    int CopiesPerPool = 48;

    // The holder of the copies went, as with the level it was made in: every pool starts anew.
    void OnHolderGone();

private:
    World& _world;
    std::map<std::string, std::unique_ptr<ObjectPool>> _pools;
    GameObject* _holder = nullptr;
};

// The components of guns and their shots made by name from templates: bullets, projectiles, explosions, camo
// renders. The pick-ups, which carry guns, register these with their own (`RegisterWeaponComponents`).
void RegisterGunComponents(World& world);

}  // namespace pelmix::shooter
