/*
 * Flies pooled bullets by ray casts on the fixed physics step, and bursts grenades and shells on a
 * timer or on contact. A bullet reads its object's position and rotation in InitProjectile, so
 * both must be set before that call; OnFixedUpdate then moves it, and OnHit sorts a strike by the
 * struck object's tag into damage and blood, or a surface impact. Disable ends a flight, whether
 * by hit, range or age, and leaves the object for reuse, while grenades and shells destroy theirs
 * once the blast is made. Bullets hurt through FindDamageable and ReceiveDamage; blasts pass the
 * shot's data on to zv_ExplosionBase.
 */
#include "shooter/weapons/bullet.h"

#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/core/match_facade.h"
#include "shooter/weapons/explosion.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {

namespace {
// Whatever happens, a bullet goes back to its pool after this long.
constexpr double BulletLife = 5;
// A copy's shell passes what it touches in the first moment, its own firer's body among them.
constexpr double ShellGrace = 0.005;
// The physics step the impact force was tuned for.
constexpr float TunedStep = 0.02f;

// What a bullet leaves on each surface.
struct SurfaceImpact {
    const char* Tag;
    const char* Effect;
    // Hurts a damageable object with this surface even when the bullet's checkDamageables is off.
    bool ForceDamageable;
};
constexpr SurfaceImpact SurfaceImpacts[] = {
    {"Wood", "decalw", false},   {"Concrete", "decalc", false}, {"Dirt", "decals", false},
    {"Water", "decalwt", false}, {"Metal", "decalm", true},
};
}  // namespace

// Gives the first match in component order, so a second damageable on the same object gets
// nothing. Parents and children are not searched.
IZORVDamageable* FindDamageable(GameObject& object) {
    for (auto& component : object.Components()) {
        if (auto* damageable = dynamic_cast<IZORVDamageable*>(component.get())) return damageable;
    }
    return nullptr;
}

void zv_Bullet::InitProjectile(BulletData data) {
    // Clears Firer and the step count too, so Firer has to be set after this call, and the first
    // fixed step of the flight casts a ray at once.
    ResetBullet();
    World& world = GetWorld();
    const zv_GameData& game = GameDataOf(world);
    bulletData = std::move(data);
    ActorViewID = bulletData.ActorViewID;
    hasHit = false;
    // The spread is given relative to the gun and is turned into world space here, so that it can
    // be added to the velocity.
    direction = Object().Rotation() * bulletData.Inaccuracity;
    bulletRange = bulletData.Range;
    newPos = oldPos = StartPosition = Object().Position();
    velocity = Object().Forward() * bulletData.Speed + direction;
    // A drop factor of 0 gives a straight flight even with realistic ballistics.
    gravity = world.Physics().Gravity() * bulletData.DropFactor;
    realisticBallistics = game.realisticBullets;
    // At least 1, since the step count is divided by it for a remainder and 0 would be a division
    // by zero.
    detectionStep = std::max(1, game.BulletHitDetectionStep);
    bulletMask = HittableLayers;
    // The local player's own bullets pass his layer, which they would otherwise strike on leaving
    // the gun.
    if (bulletData.IsLocalPlayer) bulletMask &= ~LayerBit(game.TagsAndLayerSettings().GetLocalPlayerLayerIndex());
    ShowTrail = game.BulletTracer || bulletData.isNetwork;
    // A bullet taken again from the pool starts its life anew: the last flight's timer must not end this one.
    StopRoutine(_life);
    _life = StartRoutine(LifeTimer());
}

Routine zv_Bullet::LifeTimer() {
    co_await WaitSeconds(BulletLife);
    // Forgotten before Disable, which would otherwise stop the very routine that is calling it.
    _life = {};
    Disable();
}

void zv_Bullet::ResetBullet() {
    bulletData = BulletData{};
    hasHit = false;
    ActorViewID = -1;
    Firer = nullptr;
    totalTraveledDistance = 0;
    fixedFrame = 0;
}

// The timer is stopped first, so that it can't fire later and end a flight that reuses this
// object.
void zv_Bullet::Disable() {
    StopRoutine(_life);
    _life = {};
    ResetBullet();
    Object().SetActive(false);
}

void VehicleRounds::Add(zv_Bullet* bullet, double firedAt) {
    // A pooled bullet taken again is a new round.
    Forget(bullet);
    // With eight rounds kept, a ninth drops the oldest. Forgetting the bullet first means that a
    // reused one frees its own place instead of pushing out another.
    if (Recent.size() >= Kept) Recent.erase(Recent.begin());
    Recent.push_back({bullet, firedAt});
}

void VehicleRounds::Forget(const zv_Bullet* bullet) {
    std::erase_if(Recent, [bullet](const Round& round) { return round.Bullet == bullet; });
}

// The list holds plain pointers, so a destroyed bullet left in it would dangle.
void zv_Bullet::OnDestroy() {
    GetWorld().Service<VehicleRounds>().Forget(this);
}

void zv_Bullet::OnFixedUpdate() {
    if (hasHit) return;
    float step = GetWorld().Time().FixedDeltaTime;
    Vec3 before = Object().Position();
    if (realisticBallistics) {
        Vec3 next = velocity + gravity * step;
        // Moves by the mean of the old and new velocity, which is exact under constant gravity.
        // From rest with gravity 10 and a step of 0.02 s, the speed becomes 0.2 and the drop
        // 0.002, the same as half of g times t squared.
        newPos += (velocity + next) * (step / 2);
        velocity = next;
    } else {
        newPos += velocity * step;
    }
    // With a detection step of 3, rays are cast on steps 0, 3, 6 and so on. Each starts at oldPos,
    // which stays put in between, so the path of the skipped steps is still covered.
    if (fixedFrame % detectionStep == 0) {
        Vec3 dir = newPos - oldPos;
        float distance = dir.Length();
        totalTraveledDistance += distance;
        RaycastHit hit;
        // The length is tested first because the direction is divided by it.
        if (distance > 0 &&
            GetWorld().Physics().Raycast(oldPos, dir / distance, distance, hit, {bulletMask, true, Firer})) {
            newPos = hit.Point;
            if (OnHit(hit)) {
                hasHit = true;
                // It ends where it struck, which the tracer draws to.
                Object().SetPosition(newPos);
                if (Object().ActiveSelf()) Disable();
                return;
            }
        }
        // A range of 0 or less sets no limit; such a flight ends by a hit or by the life timer.
        if (bulletRange > 0 && totalTraveledDistance > bulletRange) {
            Disable();
            return;
        }
        oldPos = before;
    }
    ++fixedFrame;
    Object().SetPosition(newPos);
}

bool zv_Bullet::OnHit(const RaycastHit& hit) {
    if (!bulletData.isNetwork && hit.Body && !hit.Body->IsKinematic()) {
        // The force is scaled so that the push over one step stays the same: at a step of 0.01 s
        // it doubles, as it acts for half the time.
        float force = bulletData.ImpactForce * (TunedStep / GetWorld().Time().FixedDeltaTime);
        hit.Body->AddForceAtPosition(Object().Forward() * force, hit.Point);
    }
    const std::string& tag = hit.Tag();
    // False lets the flight go on through this object, with no mark or damage.
    if (tag == "IgnoreBullet") return false;
    if (tag == zv_ZORV::BodyPartTag) {
        SendPlayerDamage(hit);
    } else if (tag == zv_ZORV::BotTag || tag == zv_ZORV::PlayerTag || tag == zv_ZORV::RemoteTag ||
               tag == "Projectile") {
        // Bots and their hits on players are the server's, and come with the bots.
    } else {
        const SurfaceImpact* impact = nullptr;
        for (const SurfaceImpact& surface : SurfaceImpacts) {
            // A tag outside the table leaves this null, which gives the plain "decal" effect and
            // forces no damage.
            if (tag == surface.Tag) impact = &surface;
        }
        InstanceHitParticle(impact ? impact->Effect : "decal", hit, impact && impact->ForceDamageable);
    }
    return true;
}

DamageData zv_Bullet::BuildBaseDamageData() const {
    DamageData damage;
    // The fraction is cut off, not rounded: 24.9 becomes 24.
    damage.Damage = static_cast<int>(bulletData.Damage);
    // This field carries the position stored with the shot, not a unit vector. Cause is left for
    // the caller to set.
    damage.Direction = bulletData.Position;
    damage.ZORVActor = bulletData.ZORVActor;
    damage.ActorViewID = bulletData.ActorViewID;
    damage.GunID = bulletData.WeaponID;
    damage.From = bulletData.ZORVActor.Name;
    return damage;
}

void zv_Bullet::SendPlayerDamage(const RaycastHit& hit) {
    // A copy of another's shot shows the blood that the shooter's own bullet draws, and hurts nobody.
    if (!bulletData.isNetwork) {
        if (auto* target = FindDamageable(*hit.Object)) {
            DamageData damage = BuildBaseDamageData();
            damage.Cause = bulletData.ZORVActor.isRealPlayer ? DamageCause::Player : DamageCause::Bot;
            target->ReceiveDamage(damage);
        }
    }
    if (GameDataOf(GetWorld()).ShowBlood) ShowBlood(hit);
}

void zv_Bullet::ShowBlood(const RaycastHit& hit) {
    GameObject* blood =
        GetWorld().Service<WeaponPools>().Take("Blood", hit.Point, Quat::FromToRotation(Vec3::Up(), hit.Normal));
    // Parented to the struck object so that the blood moves with it. The pool may give nothing,
    // and the hit then goes without blood.
    if (blood) blood->SetParent(hit.Object);
}

void zv_Bullet::InstanceHitParticle(const std::string& effect, const RaycastHit& hit, bool overrideDamageable) {
    GameObject* impact =
        GetWorld().Service<WeaponPools>().Take("Impact", hit.Point, Quat::LookRotation(hit.Normal, Vec3::Up()));
    // The surface's effect travels as the object's name; the pooled object itself is the same kind
    // for every surface.
    if (impact) impact->SetName(effect);
    if (auto* decals = zv_BulletDecalManager::Instance(GetWorld())) decals->InstantiateDecal(hit);
    if ((checkDamageables || overrideDamageable) && !bulletData.isNetwork) {
        if (auto* target = FindDamageable(*hit.Object)) {
            DamageData damage = BuildBaseDamageData();
            damage.Cause = DamageCause::Player;
            target->ReceiveDamage(damage);
        }
    }
}

void zv_Projectile::InitProjectile(BulletData data) {
    bulletData = std::move(data);
    damage = bulletData.Damage;
    impactForce = bulletData.ImpactForce;
    ID = bulletData.WeaponID;
    mName = bulletData.WeaponName;
    isNetwork = bulletData.isNetwork;
    _exploded = false;
    if (explosionMethod == ExplosionMethod::Timer) StartRoutine(Counter());
}

// Pairs each collider of the projectile with each of the owner's, so that it can't strike its
// thrower's body on release.
void zv_Projectile::IgnoreOwnerCollisions(GameObject& owner) {
    PhysicsWorld& physics = GetWorld().Physics();
    for (Collider* own : Object().GetComponentsInChildren<Collider>(true)) {
        for (Collider* theirs : owner.GetComponentsInChildren<Collider>(true)) physics.IgnoreCollision(*own, *theirs);
    }
}

Routine zv_Projectile::Counter() {
    co_await WaitSeconds(1);
    while (true) {
        // Compares before it counts down. From 3, the checks after one, two and three seconds see
        // 3, 2 and 1, so it bursts at three seconds; a start of 0 or less bursts after one.
        if (TimeToExploit-- <= 1) {
            Explode(Object().Position());
            co_return;
        }
        co_await WaitSeconds(1);
    }
}

void zv_Projectile::Explode(Vec3 position) {
    // Several contacts can arrive before the object is gone, and only the first may make a blast.
    if (_exploded) return;
    _exploded = true;
    GameObject* blast = Instantiate(GetWorld(), explosion, position, Quat{});
    // Other types still create their effect, but it gets no radius or shot data.
    if (blast && m_Type == ProjectileType::Grenade) {
        if (auto* burst = blast->GetComponent<zv_ExplosionBase>()) {
            burst->SetRadius(ExplosionRadius);
            burst->InitExplosion(bulletData, bulletData.ZORVActor);
        }
    }
    GetWorld().Destroy(Object());
}

void zv_Projectile::OnCollisionEnter(const Collision& collision) {
    if (explosionMethod != ExplosionMethod::OnCollision) return Rub(collision);
    // Touching another projectile doesn't set it off, so grenades thrown together don't burst on
    // each other.
    if (!collision.OtherObject || collision.OtherObject->CompareTag("Projectile")) return;
    Explode(collision.Points.empty() ? Object().Position() : collision.Points.front().Point);
}

void zv_Projectile::OnCollisionStay(const Collision& collision) {
    if (explosionMethod != ExplosionMethod::OnCollision) Rub(collision);
}

void zv_Projectile::Rub(const Collision& collision) {
    auto* body = Object().GetComponent<RigidBody>();
    if (RollFriction <= 0 || collision.Points.empty() || !body || body->IsKinematic()) return;
    // Its speed along the surface and its spin, which would roll it on again, both slow by one step's share.
    const Vec3 normal = collision.Points.front().Normal;
    const Vec3 velocity = body->Velocity();
    const Vec3 along = velocity - normal * Dot(velocity, normal);
    const float speed = along.Length();
    // Almost at rest along the surface: nothing is left to slow, and the division below would be
    // by about zero.
    if (speed < 1e-4f) return;
    // The share of speed left after this step. With RollFriction 5, a step of 0.02 s and a speed
    // of 2, it loses 0.1 and keeps 0.95; the min stops it at 0 rather than reversing it.
    const float kept = 1 - std::min(speed, RollFriction * GetWorld().Time().FixedDeltaTime) / speed;
    // Only the part along the surface shrinks, so a bounce off it keeps its height.
    body->SetVelocity(velocity - along * (1 - kept));
    body->SetAngularVelocity(body->AngularVelocity() * kept);
}

void zv_GrenadeLauncherProjectile::InitProjectile(BulletData data) {
    bulletData = std::move(data);
    // For a shell, the shot's ImpactForce carries the blast radius and replaces the default.
    ExplosionRadius = bulletData.ImpactForce;
    detecting = true;
    instanceTime = GetWorld().Time().Time;
    if (auto* body = Object().GetComponent<RigidBody>()) {
        // Old motion is cleared first, and a velocity change ignores mass, so the shell leaves at
        // the shot's Speed whatever it weighs.
        body->SetVelocity({});
        body->AddForce(Object().Forward() * bulletData.Speed, ForceMode::VelocityChange);
    }
}

void zv_GrenadeLauncherProjectile::OnCollisionEnter(const Collision& collision) {
    if (!detecting || !collision.OtherObject) return;
    // Compared at the root, so that touching any child of the shooter's object counts as touching
    // him.
    GameObject& other = collision.OtherObject->Root();
    if (!bulletData.isNetwork && bulletData.ZORVActor.Actor && &other == bulletData.ZORVActor.Actor) return;
    if (bulletData.isNetwork && GetWorld().Time().Time - instanceTime < ShellGrace) return;
    Vec3 point = collision.Points.empty() ? Object().Position() : collision.Points.front().Point;
    if (GameObject* blast = Instantiate(GetWorld(), explosionPrefab, point, Quat{})) {
        if (auto* burst = blast->GetComponent<zv_ExplosionBase>()) {
            // The explosion receives the place where the shell burst instead of the position
            // stored at the shot.
            bulletData.Position = Object().Position();
            burst->SetRadius(ExplosionRadius);
            // The shell's own actor, which is the firer's also on a copy: on a server the blast is not the host's.
            burst->InitExplosion(bulletData, bulletData.ZORVActor);
        }
    }
    // Further contacts before the object is gone are ignored, so there is one blast.
    detecting = false;
    GetWorld().Destroy(Object());
}

}  // namespace pelmix::shooter
