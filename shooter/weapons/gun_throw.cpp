// The guns that fire no bullet the ordinary way: the thrown grenade, the knife's swing, and the quick grenade and
// quick knife that the gun manager runs without a switch.
#include <algorithm>

#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/match_facade.h"
#include "shooter/engine/physics.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {

namespace {
// The throw's speed is the gun's bullet speed and its lift the drop factor, both scaled to an arm's throw.
constexpr float ThrowForward = 22, ThrowUp = 33;
// The stab is a swept sphere, 0.4 across, so a near miss of the view's centre line still strikes.
constexpr float KnifeRadius = 0.2f;
// How long the knife's flags stay up, whatever the gun's FireRate.
constexpr double KnifeCooldownTime = 0.5;
}  // namespace

// Starts a throw; the grenade itself leaves later, in ThrowGrenade. grenadeFired stays up until
// FireOneProjectile clears it, so a second press during the wind-up is refused. An ordinary throw
// with nothing loaded reloads if there is a spare and otherwise does nothing; a quick throw skips
// that check.
void zv_Gun::GrenadeFire(bool fastFire) {
    if (grenadeFired || Now() - nextFireTime <= Info().FireRate) return;
    if (!fastFire && bulletsLeft() <= 0) {
        if (m_remainingClips >= 1) Reload(1.0f);
        return;
    }
    isFiring = grenadeFired = true;
    if (Owner) Owner->NotifyGrenadeThrowStart();
    StartRoutine(ThrowGrenade(fastFire, true));
}

// With useDelay false the grenade leaves at once, with no fire clip and no change to nextFireTime.
Routine zv_Gun::ThrowGrenade(bool fastFire, bool useDelay) {
    float forward = BulletSpeed() * ThrowForward, up = bulletDropFactor * ThrowUp;
    float throwLength = 0;
    if (useDelay) {
        // Together with the check in GrenadeFire this spaces the throws: at a FireRate of 1, a
        // throw begun at 10 sets 11, and the next one is accepted only after 12.
        nextFireTime = Now() + Info().FireRate;
        throwLength = Animation ? Animation->PlayFire(fastFire ? AnimationQuickFire : AnimationNone) : 0;
        double wait = DelayFire;
        // The quick grenade also has to come into view first. With a DelayFire of 0.6 and a
        // take-in of 0.3 it leaves the hand after 0.9.
        if (fastFire && Animation) wait += Animation->GetAnimationDuration(WeaponAnimationType::TakeIn);
        co_await WaitSeconds(wait);
    }
    GameObject& camera = Owner ? Owner->PlayerCamera() : Object();
    GameObject* parent = Object().Parent();
    Vec3 direction = camera.Forward() * forward + (parent ? parent->Up() : Vec3::Up()) * up;
    Vec3 origin = MuzzlePosition();
    FireOneProjectile(direction, origin);
    SetBulletsLeft(bulletsLeft() - 1);
    Kick();
    if (Owner) Owner->IsFireGrenade(spread, origin, parent ? parent->Rotation() : Quat{}, direction);
    PlaySound(FireSound);
    isFiring = false;
    ++ShotsFired;
    if (bulletsLeft() <= 0) {
        for (GameObject* loaded : OnAmmoLauncher) loaded->SetActive(false);
    }
    // A quick throw ends here, as FastGrenadeFire does its own refill and hides the gun.
    if (fastFire || !AutoReload) co_return;
    // Waits out the rest of the throw clip before reloading: a length of 1.2 with a DelayFire of
    // 0.7 leaves 0.5. A clip shorter than the delay adds no wait.
    if (useDelay) co_await WaitSeconds(std::max(0.f, throwLength - DelayFire));
    if (bulletsLeft() > 0) co_return;
    if (m_remainingClips >= 1)
        Reload(0);
    else if (Manager)
        Manager->OnReturnWeapon();
}

// The direction carries the throw's strength as well, since it is applied unscaled as an impulse;
// don't normalise it.
void zv_Gun::FireOneProjectile(Vec3 direction, Vec3 origin) {
    BuildBulletData();
    GameObject* parent = Object().Parent();
    Quat rotation = parent ? parent->Rotation() : Object().Rotation();
    GameObject* thrown = Instantiate(GetWorld(), grenade, origin, rotation);
    if (thrown) {
        if (auto* body = thrown->GetComponent<RigidBody>()) body->AddForce(direction, ForceMode::Impulse);
        if (auto* projectile = thrown->GetComponent<zv_ProjectileBase>()) {
            if (Owner) {
                if (auto* own = thrown->GetComponent<zv_Projectile>()) own->IgnoreOwnerCollisions(Owner->PlayerRoot());
            }
            projectile->InitProjectile(BulletSettings);
        }
    }
    // Cleared even when no grenade object could be made, or GrenadeFire would refuse every later
    // throw.
    grenadeFired = false;
    _hub->DispatchLocalPlayerFire(GunID);
}

// Runs the quick throw from start to finish. The grenade leaves after DelayFire plus the take-in,
// so the AimFire clip should be no shorter than DelayFire for the refill and the hiding to come
// after it. With 0.6, 0.3 and an AimFire of 0.8, it leaves at 0.9 and this goes on at 1.12.
Routine zv_Gun::FastGrenadeFire(std::function<void()> callBack) {
    float wait = Animation ? Animation->GetAnimationDuration(WeaponAnimationType::AimFire) +
                                 Animation->GetAnimationDuration(WeaponAnimationType::TakeIn)
                           : DelayFire;
    GrenadeFire(true);
    co_await WaitSeconds(std::max(wait, DelayFire) + 0.02);
    if (m_remainingClips >= 1) {
        // Replaces the thrown grenade from the spares: 1 loaded and 3 spare become 0 and 3 at the
        // throw, then 1 and 2 here. Infinite ammunition leaves the spares at 3.
        SetBulletsLeft(bulletsLeft() + 1);
        if (!HaveInfinityAmmo) --m_remainingClips;
    }
    if (callBack) callBack();
    Object().SetActive(false);
}

// Stabs and returns the fire clip's length, or 0 when there is no animation or no stab was due.
float zv_Gun::KnifeFire(bool quickFire) {
    double now = Now();
    // After a long rest the clock restarts one frame back, so the loop has a single frame to make
    // up and not the whole idle time.
    if (now - Info().FireRate > nextFireTime) nextFireTime = now - GetWorld().Time().DeltaTime;
    float length = 0;
    while (nextFireTime < now) {
        isFiring = alreadyKnife = true;
        StartRoutine(KnifeCooldown());
        GameObject& camera = Owner ? Owner->PlayerCamera() : Object();
        float reach = static_cast<float>(Info().Range) + (Owner ? Owner->ExtraRayDistance() : 0);
        // The knife passes the remote players' capsules and strikes the hit boxes inside them.
        LayerMask mask =
            AllLayers &
            ~LayerBit(GameDataOf(GetWorld())
                          .TagsAndLayerSettings()
                          .GetLayerMaskIndex(GameDataOf(GetWorld()).TagsAndLayerSettings().RemotePlayerRootLayer));
        CastOptions options{mask, true, Owner ? &Owner->PlayerRoot() : nullptr};
        // The stab goes out before its hit does: the server takes damage to another only after a shot of that gun.
        if (Owner)
            Owner->ReplicateFire(GunType::Knife, GunID, camera.Position() + camera.Forward() * reach, {},
                                 camera.Position());
        RaycastHit hit;
        if (GetWorld().Physics().SphereCast(camera.Position(), KnifeRadius, camera.Forward(), reach, hit, options)) {
            DamageData damage;
            damage.Damage = Info().Damage;
            damage.ZORVActor = Owner ? Owner->LocalActor() : ZORVPlayer{};
            damage.Cause = DamageCause::Player;
            damage.Direction = Object().Position();
            damage.GunID = GunID;
            damage.ActorViewID = Owner ? Owner->LocalViewID() : -1;
            damage.From = Owner ? Owner->NickName() : std::string();
            // The damage is handed over unscaled; a struck hit box applies its own bone's
            // multiplier.
            if (auto* target = FindDamageable(*hit.Object)) target->ReceiveDamage(damage);
            // CreateHitBox sets this tag, so blood shows on bodies and not on walls.
            if (hit.Object->CompareTag(zv_ZORV::BodyPartTag)) {
                GetWorld().Service<WeaponPools>().Take("Blood", hit.Point,
                                                       Quat::FromToRotation(Vec3::Up(), hit.Normal));
            }
        }
        length = Animation ? Animation->PlayFire(quickFire ? AnimationQuickFire : AnimationNone) : 0;
        OnFireCommons();
        ++ShotsFired;
        isFiring = false;
        _hub->DispatchLocalPlayerFire(GunID);
    }
    return length;
}

Routine zv_Gun::KnifeCooldown() {
    co_await WaitSeconds(KnifeCooldownTime);
    isFiring = alreadyKnife = false;
}

void zv_Gun::QuickMelee(std::function<void()> callBack) {
    StartRoutine(QuickMeleeSequence(std::move(callBack)));
}

// The callback is held by value because the routine outlives the call that started it. A length of
// 0 goes straight on to the callback and the hiding.
Routine zv_Gun::QuickMeleeSequence(std::function<void()> callBack) {
    float length = KnifeFire(true);
    co_await WaitSeconds(length);
    if (callBack) callBack();
    Object().SetActive(false);
}

}  // namespace pelmix::shooter
