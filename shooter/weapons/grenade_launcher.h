// The grenade launcher: a gun whose shot is a shell that bursts where it lands. On the other peers its copy fires a
// shell of the same pose that carries the firer's actor and hurts only bots, only on the server.
#pragma once

#include <array>
#include <map>

#include "shooter/weapons/gun.h"

namespace pelmix::shooter {

class zv_GrenadeLauncher : public zv_CustomGunBase {
public:
    float explosionRadious = 6;
    zv_Gun* FPWeapon = nullptr;
    zv_NetworkGun* TPWeapon = nullptr;

    void Initialitate(zv_Gun& gun) override { FPWeapon = &gun; }
    void OnFireDown() override;
    void OnFire() override {}
    void Shoot();
    void TPFire(zv_NetworkGun& networkGun, const PropertyTable& data) override;
};

// Another player's gun as this peer shows it: shots fly from its barrel to where the shooter aimed, with his spread,
// and never hurt anybody.
class zv_NetworkGun : public zv_KilnBehaviour {
public:
    // The owner's attachment line of each gun, by gun id, as the server passed it: what his copy shows.
    std::map<int, std::array<int, 5>> Attachments;
    zv_Gun* LocalGun = nullptr;
    int WeaponID = -1;
    GameObject* MuzzleFlash = nullptr;
    // The firer's match actor, which the copies' shells and grenades carry.
    ZORVPlayer Actor;
    // Shots shown, for the muzzle flash and tests.
    int ShotsShown = 0;
    double LastShotTime = -1000;
    // The copy of the last shot shown, for its tracer.
    GameObject* LastBullet = nullptr;

    // The grenade in the hand, hidden once it is thrown.
    GameObject* DesactiveOnOffAmmo = nullptr;
    bool useCustomPlayerAnimations = false;
    int customUpperAnimationID = 20;

    int GetWeaponID() const { return WeaponID >= 0 ? WeaponID : (LocalGun ? LocalGun->GunID : 0); }
    // The body's upper state for this weapon: a custom one above 20, else the weapon's type.
    int GetUpperStateID() const;
    // Shows or hides the grenade in the hand; only a grenade has one.
    void DesactiveGrenade(bool active);
    GameObject& GetFirePoint() const { return MuzzleFlash ? *MuzzleFlash : Object(); }
    void Fire(Vec3 hitPoint, Vec3 inaccuracy);
    void KnifeFire();
    void GrenadeFire(float spread, Vec3 position, Quat rotation, Vec3 direction);
    bool FireCustomLogic(const PropertyTable& data);
    // The local gun's shot, heard from the copy's place: 5 m for a knife, the weapons' distance for the rest.
    void PlayLocalFireAudio();
    float WeaponSoundDistance = 150;
};

}  // namespace pelmix::shooter
