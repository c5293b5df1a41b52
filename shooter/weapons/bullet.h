// What a shot becomes: a bullet that flies step by step and decides its hit where it was fired, a thrown grenade,
// a launcher's shell. Copies of other players' shots (`isNetwork`) fly and show blood and holes but hurt nobody.
#pragma once

#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"
#include "shooter/engine/physics.h"

namespace pelmix::shooter {

// What a bullet, a knife or an explosion hurts: hit boxes, bots, vehicles, props.
class IZORVDamageable {
public:
    virtual ~IZORVDamageable() = default;
    virtual void ReceiveDamage(DamageData damageData) = 0;
};

// The damageable component on the object, if any.
IZORVDamageable* FindDamageable(GameObject& object);

// What shots strike: the hit boxes, vehicles, the level and the default layer; not the players' capsules, which
// hold the hit boxes.
inline constexpr LayerMask ShotLayers = LayerBit(0) | LayerBit(10) | LayerBit(11) | LayerBit(12);

class zv_ProjectileBase : public zv_KilnBehaviour {
public:
    virtual void InitProjectile(BulletData data) = 0;
};

class zv_Bullet;

// The newest rounds that vehicles' guns fired on this machine, the player's own or others', and when, the newest
// last: what their tracers are drawn from. A round that goes with its scene forgets itself here.
struct VehicleRounds {
    struct Round {
        zv_Bullet* Bullet = nullptr;
        double FiredAt = -1000;
    };
    // As many as a burst keeps in the air at once.
    static constexpr size_t Kept = 8;
    std::vector<Round> Recent;
    void Add(zv_Bullet* bullet, double firedAt);
    void Forget(const zv_Bullet* bullet);
};

class zv_Bullet : public zv_ProjectileBase {
public:
    // Impacts on surfaces also hurt what can be hurt there.
    bool checkDamageables = false;
    LayerMask HittableLayers = ShotLayers;
    // Shown while tracers are on.
    bool ShowTrail = true;

    BulletData bulletData;
    int ActorViewID = -1;
    Vec3 velocity, newPos, oldPos, direction, gravity;
    float totalTraveledDistance = 0, bulletRange = 0;
    bool hasHit = false, realisticBallistics = true;
    int fixedFrame = 0, detectionStep = 1;
    LayerMask bulletMask = 0;
    // The path's start, for the tracer.
    Vec3 StartPosition;
    // What the bullet flies through: the vehicle whose gun fired it. Set after `InitProjectile`, for this flight.
    GameObject* Firer = nullptr;

    void InitProjectile(BulletData data) override;
    void OnFixedUpdate() override;
    void OnDestroy() override;
    // Whether the flight ends there.
    bool OnHit(const RaycastHit& hit);
    void Disable();
    void ResetBullet();
    DamageData BuildBaseDamageData() const;

private:
    void SendPlayerDamage(const RaycastHit& hit);
    void InstanceHitParticle(const std::string& effect, const RaycastHit& hit, bool overrideDamageable);
    void ShowBlood(const RaycastHit& hit);
    Routine LifeTimer();
    RoutineId _life;
};

enum class ProjectileType { Grenade = 0, Molotov = 1, Smoke = 2 };
enum class ExplosionMethod { Timer = 0, OnCollision = 1 };

// A thrown grenade: it bursts when its seconds run out, or at its first contact.
class zv_Projectile : public zv_ProjectileBase {
public:
    ProjectileType m_Type = ProjectileType::Grenade;
    ExplosionMethod explosionMethod = ExplosionMethod::Timer;
    int TimeToExploit = 3;
    std::string explosion = "Explosion";
    float ExplosionRadius = 8;
    float impactForce = 0, damage = 0;
    int ID = 0;
    std::string mName;
    bool isNetwork = false;
    BulletData bulletData;
    // How fast it loses its speed along what it lies on, in m/s each second: a grenade is no ball, and it tumbles to
    // rest a few metres from where it lands rather than rolling on. A glancing touch takes little of it.
    float RollFriction = 0;

    void InitProjectile(BulletData data) override;
    void IgnoreOwnerCollisions(GameObject& owner);
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

private:
    Routine Counter();
    void Explode(Vec3 position);
    void Rub(const Collision& collision);
    bool _exploded = false;
};

// A launcher's shell: it bursts at its first contact that is not its own shooter's.
class zv_GrenadeLauncherProjectile : public zv_ProjectileBase {
public:
    std::string explosionPrefab = "Explosion";
    float ExplosionRadius = 6;
    bool detecting = true;
    BulletData bulletData;
    double instanceTime = 0;

    void InitProjectile(BulletData data) override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace pelmix::shooter
