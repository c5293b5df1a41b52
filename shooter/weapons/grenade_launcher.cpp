/*
 * Fires the launcher's shell for the local player and shows other players' shots on this peer.
 * Shoot launches a shell, spends a round and passes the pose on in a table; FireCustomLogic hands
 * such a table to TPFire, which launches a shell from the same pose. The two ends agree only
 * through the keys "position" and "rotation". The network gun's other methods show bullets,
 * grenades and knife strokes, and what they launch is marked isNetwork.
 */
#include "shooter/weapons/grenade_launcher.h"

#include "platform/log/log.h"
#include "shooter/core/audio.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/sounds.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {

namespace {
// A knife is heard close by; every sound's full loudness reaches this share of its distance.
constexpr float KnifeSoundDistance = 5, MinDistanceShare = 0.09f;

// A missing key or a value of another type gives a zero vector, as get_if returns null instead of
// throwing.
Vec3 ToVec3(const PropertyValue* value) {
    const auto* vector = value ? std::get_if<Vector3>(value) : nullptr;
    return vector ? Vec3{vector->x, vector->y, vector->z} : Vec3{};
}
Quat ToQuat(const PropertyValue* value) {
    const auto* rotation = value ? std::get_if<Quaternion>(value) : nullptr;
    // Normalised because a quaternion whose length is not 1 is no pure rotation.
    return rotation ? Quat{rotation->x, rotation->y, rotation->z, rotation->w}.Normalized() : Quat{};
}
}  // namespace

void zv_GrenadeLauncher::OnFireDown() {
    if (!FPWeapon || !FPWeapon->FireRatePassed() || FPWeapon->bulletsLeft() < 1) return;
    // Stores the time of this shot, not of the next one, because FireRatePassed adds the fire rate
    // itself.
    FPWeapon->nextFireTime = GetWorld().Time().Time;
    Shoot();
}

// Launches from the muzzle but along the camera's view. If no shell can be made, the round is
// still spent and the shot still sent.
void zv_GrenadeLauncher::Shoot() {
    zv_Gun& gun = *FPWeapon;
    GameObject& camera = gun.Owner ? gun.Owner->PlayerCamera() : gun.Object();
    Vec3 origin = gun.muzzlePoint ? gun.muzzlePoint->Position() : gun.Object().Position();
    Quat rotation = camera.Rotation();
    GameObject* shell = Instantiate(GetWorld(), gun.grenade, origin, rotation);
    gun.BuildBulletData();
    // ImpactForce carries the launcher's explosionRadious to the projectile. It must be set after
    // BuildBulletData, which resets the whole record and fills in the gun's own force.
    gun.BulletSettings.ImpactForce = explosionRadious;
    if (shell) {
        if (gun.Owner) {
            PhysicsWorld& physics = GetWorld().Physics();
            // The shell starts at the gun, close to its owner's colliders, and could strike them
            // at once if the pairs were not ignored before it flies.
            for (Collider* own : shell->GetComponentsInChildren<Collider>(true)) {
                for (Collider* theirs : gun.Owner->PlayerRoot().GetComponentsInChildren<Collider>(true))
                    physics.IgnoreCollision(*own, *theirs);
            }
        }
        if (auto* projectile = shell->GetComponent<zv_ProjectileBase>()) projectile->InitProjectile(gun.BulletSettings);
    }
    if (gun.Animation) gun.Animation->PlayFire(AnimationAiming);
    gun.SetBulletsLeft(gun.bulletsLeft() - 1);
    ++gun.ShotsFired;
    gun.Kick();
    if (gun.bulletsLeft() <= 0 && gun.m_remainingClips >= 1 && gun.AutoReload) gun.Reload(1.0f);
    if (gun.Owner) {
        PropertyTable table;
        table.Set("position", Vector3{origin.x, origin.y, origin.z});
        table.Set("rotation", Quaternion{rotation.x, rotation.y, rotation.z, rotation.w});
        gun.Owner->SyncCustomProjectile(table);
    }
    GetWorld().Service<zv_EventHandler>().DispatchLocalPlayerFire(gun.GunID);
}

void zv_GrenadeLauncher::TPFire(zv_NetworkGun& networkGun, const PropertyTable& data) {
    TPWeapon = &networkGun;
    // Initialitate may not have run for this launcher, so the local gun stands in; without either
    // there is no shell to copy.
    if (!FPWeapon) FPWeapon = networkGun.LocalGun;
    if (!FPWeapon) return;
    GameObject* shell =
        Instantiate(GetWorld(), FPWeapon->grenade, ToVec3(data.Find("position")), ToQuat(data.Find("rotation")));
    if (!shell) return;
    BulletData copy;
    copy.Damage = 0;
    copy.isNetwork = true;
    copy.Speed = FPWeapon->bulletSpeed;
    // The radius travels in the same field as in Shoot, so the copy must fill it too.
    copy.ImpactForce = explosionRadious;
    copy.WeaponID = FPWeapon->GunID;
    copy.Position = networkGun.Object().Position();
    // The copy's blast is the firer's: on the server a bot that it kills is credited to him.
    copy.ZORVActor = networkGun.Actor;
    copy.ActorViewID = networkGun.Actor.ActorViewID;
    if (auto* projectile = shell->GetComponent<zv_ProjectileBase>()) projectile->InitProjectile(copy);
}

// Shows a bullet flying from the fire point to hitPoint with the spread it was given. The count,
// the time and the sound come before the bullet is taken, so a shot registers even when the pool
// gives none.
void zv_NetworkGun::Fire(Vec3 hitPoint, Vec3 inaccuracy) {
    if (!LocalGun) return;
    Vec3 from = GetFirePoint().Position();
    ++ShotsShown;
    LastShotTime = GetWorld().Time().Time;
    PlayLocalFireAudio();
    GameObject* bullet =
        GetWorld().Service<WeaponPools>().Take(LocalGun->BulletName, from, Quat::LookRotation(hitPoint - from));
    if (!bullet) return;
    LastBullet = bullet;
    BulletData copy;
    copy.Damage = 0;
    copy.ImpactForce = 0;
    copy.Inaccuracity = inaccuracy;
    copy.Speed = LocalGun->bulletSpeed;
    copy.DropFactor = LocalGun->bulletDropFactor;
    copy.Position = Object().Root().Position();
    copy.WeaponID = GetWeaponID();
    copy.isNetwork = true;
    copy.Range = static_cast<float>(LocalGun->Range());
    if (auto* projectile = bullet->GetComponent<zv_ProjectileBase>()) projectile->InitProjectile(copy);
}

int zv_NetworkGun::GetUpperStateID() const {
    // The default of 20 does not pass, so the flag alone changes nothing until an ID of 21 or more
    // is set.
    if (useCustomPlayerAnimations && customUpperAnimationID > 20) return customUpperAnimationID;
    return LocalGun ? static_cast<int>(LocalGun->Info().Type) : static_cast<int>(GunType::Machinegun);
}

// The argument goes straight to SetActive: true shows the object and false hides it, whatever the
// method's name suggests.
void zv_NetworkGun::DesactiveGrenade(bool active) {
    GunType type = LocalGun ? LocalGun->Info().Type : GunType::None;
    if (type != GunType::Grenade) {
        Log::Error("Gun type is not grenade, can't desactive it: {}", static_cast<int>(type));
        return;
    }
    if (DesactiveOnOffAmmo) DesactiveOnOffAmmo->SetActive(active);
}

// No projectile is involved, so this works without a LocalGun; only the sound is then left out.
void zv_NetworkGun::KnifeFire() {
    ++ShotsShown;
    LastShotTime = GetWorld().Time().Time;
    PlayLocalFireAudio();
}

void zv_NetworkGun::PlayLocalFireAudio() {
    if (!LocalGun || GetWorld().IsServer()) return;
    ClipPtr clip = SynthesiseSound(LocalGun->FireSound);
    if (!clip) return;
    auto* source = Object().GetComponent<SoundSource>();
    // The source is set up once, when it is made; later shots reuse its distances even if the
    // settings change. A reach of 150 gives full loudness up to 13.5, a knife's 5 up to 0.45.
    if (!source) {
        source = &Object().AddComponent<SoundSource>();
        // The scene's audio settings give the weapons' reach and how they fall off within it.
        const zv_AudioController* settings = zv_AudioController::Instance(GetWorld());
        const float weapons = settings ? settings->maxWeaponDistance : WeaponSoundDistance;
        const float reach = LocalGun->Info().Type == GunType::Knife ? KnifeSoundDistance : weapons;
        source->SpatialBlend = 1;
        source->MaxDistance = reach;
        source->MinDistance = reach * MinDistanceShare;
        if (settings) source->Rolloff = settings->audioRolloffMode;
    }
    source->SetClip(clip);
    // A slightly different pitch each time keeps repeated shots from sounding identical.
    source->Pitch = static_cast<float>(GetWorld().Chance().NextDouble(1, 1.075));
    source->Play();
}

// Unlike Fire, this copy carries the gun's real damage, so isNetwork is what marks it as a copy.
// Its spread is drawn here and not received.
void zv_NetworkGun::GrenadeFire(float spread, Vec3 position, Quat rotation, Vec3 direction) {
    if (!LocalGun) return;
    GameObject* thrown = Instantiate(GetWorld(), LocalGun->grenade, position, rotation);
    if (!thrown) return;
    BulletData copy;
    copy.SetInaccuracity(GetWorld().Chance(), spread, LocalGun->spreadMinMax.y);
    copy.Speed = LocalGun->bulletSpeed;
    copy.Damage = static_cast<float>(LocalGun->Damage());
    copy.WeaponID = LocalGun->GunID;
    copy.WeaponName = LocalGun->Info().Name;
    copy.Position = Object().Root().Position();
    copy.isNetwork = true;
    copy.ZORVActor = Actor;
    // The impulse is not normalised: the length of direction sets how hard the grenade is thrown.
    if (auto* body = thrown->GetComponent<RigidBody>()) body->AddForce(direction, ForceMode::Impulse);
    if (auto* projectile = thrown->GetComponent<zv_ProjectileBase>()) projectile->InitProjectile(copy);
    ++ShotsShown;
}

// False means the gun has no custom weapon. True says only that TPFire was called, not that a
// shell appeared.
bool zv_NetworkGun::FireCustomLogic(const PropertyTable& data) {
    if (!LocalGun || !LocalGun->customWeapon) return false;
    LocalGun->customWeapon->TPFire(*this, data);
    return true;
}

}  // namespace pelmix::shooter
