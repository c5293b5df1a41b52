/*
 * Hands out pooled copies of templates and teaches the component factory to build the parts those
 * templates name. Take makes a pool on the first request for its name and hangs the copies under
 * one shared holder object. When that holder is destroyed, its watch component empties the pools,
 * and the next Take builds holder and pools afresh.
 */
#include "shooter/weapons/weapon_pools.h"

#include "shooter/core/scene_components.h"
#include "shooter/loadout/fitted_gun.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/explosion.h"

namespace pelmix::shooter {

namespace {
// What a server never draws.
bool IsEffect(const std::string& name) {
    return name == "Blood" || name == "Impact";
}

// On the pools' holder: the copies under it go with it, and the pools must not hand them out afterwards.
class HolderWatch final : public Component {
public:
    explicit HolderWatch(WeaponPools& pools) : _pools(pools) {}
    void OnDestroy() override { _pools.OnHolderGone(); }

private:
    // A bare reference, used when the holder is destroyed, so the pools must still exist then.
    WeaponPools& _pools;
};
}  // namespace

void WeaponPools::OnHolderGone() {
    _pools.clear();
    // A stale pointer here would make the next Take hang new copies under a destroyed object.
    _holder = nullptr;
}

GameObject* WeaponPools::Take(const std::string& templateName, Vec3 position, Quat rotation) {
    if (templateName.empty() || (_world.IsServer() && IsEffect(templateName))) return nullptr;
    // A first request inserts an empty slot. If the template is missing the slot stays empty, so a
    // later request looks the template up again.
    auto& pool = _pools[templateName];
    if (!pool) {
        if (!_world.Service<Resources>().Json("templates/" + templateName)) return nullptr;
        if (!_holder) {
            _holder = &_world.CreateObject("WeaponPools");
            _holder->AddComponent<HolderWatch>(*this);
        }
        // The count is read only now; changing CopiesPerPool later affects just the pools made
        // afterwards.
        pool = std::make_unique<ObjectPool>(_world, templateName, CopiesPerPool, _holder);
    }
    return pool->Take(position, rotation);
}

void RegisterGunComponents(World& world) {
    // The pooled copies' way back and the sound pieces, which the guns' templates may carry.
    RegisterSceneComponents(world);
    auto& factory = world.Service<ComponentFactory>();
    // This one name stands for the whole set below, so a repeated call registers nothing twice.
    if (factory.Knows("zv_Bullet")) return;
    factory.Register("zv_Bullet", [](GameObject& object, const JsonValue&) { object.AddComponent<zv_Bullet>(); });
    factory.Register("zv_Projectile", [](GameObject& object, const JsonValue& settings) {
        auto& projectile = object.AddComponent<zv_Projectile>();
        // The new component's own value is passed as the fallback, so its defaults are set in one
        // place, the class.
        projectile.TimeToExploit = static_cast<int>(settings["TimeToExploit"].AsInt(projectile.TimeToExploit));
        projectile.ExplosionRadius = static_cast<float>(settings["radius"].AsDouble(projectile.ExplosionRadius));
        projectile.RollFriction = static_cast<float>(settings["rollFriction"].AsDouble(projectile.RollFriction));
        projectile.explosionMethod =
            settings["onCollision"].AsBool() ? ExplosionMethod::OnCollision : ExplosionMethod::Timer;
    });
    factory.Register("zv_GrenadeLauncherProjectile",
                     [](GameObject& object, const JsonValue&) { object.AddComponent<zv_GrenadeLauncherProjectile>(); });
    // A gun's further renderers that take its camo, each by its path below the gun.
    factory.Register("zv_MultiCamoRenders", [](GameObject& object, const JsonValue& settings) {
        auto& multi = object.AddComponent<zv_MultiCamoRenders>();
        // Without a list the component stays on the object with no renders added.
        if (!settings["renders"].IsList()) return;
        for (const JsonValue& render : settings["renders"].AsList()) {
            multi.renders.push_back(
                {.Path = render["path"].AsString(), .MaterialID = static_cast<int>(render["slot"].AsInt())});
        }
    });
    factory.Register("zv_ExplosionDamage", [](GameObject& object, const JsonValue& settings) {
        auto& blast = object.AddComponent<zv_ExplosionDamage>();
        blast.DisappearIn = static_cast<float>(settings["DisappearIn"].AsDouble(blast.DisappearIn));
    });
}

}  // namespace pelmix::shooter
