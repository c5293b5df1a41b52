// A blast: it hurts every player and damageable thing in its radius that it can see, by a linear fall-off from
// full at its centre to nothing at the radius. Copies of other players' blasts hurt nobody. Also the ring of bullet
// holes that the level keeps.
#pragma once

#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"
#include "shooter/engine/physics.h"

namespace pelmix::shooter {

class IPlayerHealth;

// What a blast needs to know of the match: whether all play alone, and whether own blasts hurt their thrower.
struct zv_WeaponRules {
    bool OneTeamMode = false;
    bool FriendlyFire = false;
};

class zv_ExplosionBase : public zv_KilnBehaviour {
public:
    virtual void InitExplosion(BulletData data, ZORVPlayer creator) = 0;
    virtual void SetRadius(float radius) = 0;
};

enum class ExplosionType { Normal = 0, Shake = 1, Level = 2 };

class zv_ExplosionDamage : public zv_ExplosionBase {
public:
    ExplosionType explosionType = ExplosionType::Normal;
    bool CheckRootsOnly = false;
    float explosionDamage = 50, explosionRadius = 50;
    float DisappearIn = 3;
    LayerMask detectLayers = AllLayers;
    std::string shakerPresent, shakerKey = "explosion";

    void InitExplosion(BulletData data, ZORVPlayer creator) override;
    void SetRadius(float radius) override { explosionRadius = radius; }
    void OnUpdate() override;
    const BulletData& CachedData() const { return _cachedData; }
    const ZORVPlayer& Creator() const { return _creator; }
    // The fireball that every machine shows: how far it has grown since the burst, 0 to 1 over its life; below 0
    // before the burst and once it has burnt out.
    static constexpr double FireballSeconds = 0.9;
    float FireballShare(double now) const;

    void DoDamage();
    void DoPlayersDamage();
    void DoCollisionDamage();
    int CalculatePlayerDamage(Vec3 target, const IPlayerHealth* player) const;
    bool ExplosionCanHitTarget(GameObject& target, Vec3 offset, Vec3 targetPosition, bool rootOnly);

private:
    bool _hasData = false, _done = false;
    double _burstAt = -1;
    BulletData _cachedData;
    ZORVPlayer _creator;
};

// The level's bullet holes: a ring of decals, the oldest reused first. A hole on a moving body (a vehicle, a
// pushed crate) rides on it; one that goes with what carried it leaves the ring.
class zv_BulletDecalManager : public zv_KilnBehaviour {
public:
    int maxDecalInstances = 64;
    bool showDecals = true;

    // The scene's manager, found once; none on a server.
    static zv_BulletDecalManager* Instance(World& world);
    void InstantiateDecal(const RaycastHit& hit);
    // The colour of the hole that a surface of that tag keeps.
    static const char* DecalColor(const std::string& tag);
    const std::vector<GameObject*>& Decals() const { return _pool; }
    void OnDestroy() override;

private:
    GameObject& MakeDecal();
    std::vector<GameObject*> _pool;
    size_t _current = 0;
};

}  // namespace pelmix::shooter
