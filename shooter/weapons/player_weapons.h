// The guns on a player: his hub answers what a gun asks (where he looks from, how he moves, who he is), his shots,
// throws and blocks go out as his player commands, and the gun manager becomes his, whose gun's weight slows him.
#pragma once

#include "shooter/player/player_references.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/hit_boxes.h"
#include "shooter/weapons/recoil.h"

namespace pelmix::shooter {

class zv_PlayerWeapons : public zv_KilnBehaviour, public IWeaponOwner {
public:
    zv_PlayerReferences* References = nullptr;
    zv_GunManager* Manager = nullptr;
    // The camera's kick, where the view has one; each shot's recoil reaches it.
    zv_Recoil* Recoil = nullptr;
    // Seen from behind: throws leave from his body rather than the camera, and the head keeps still. The camera's
    // views set it.
    bool ThirdPerson = false;

    GameObject& PlayerRoot() override { return Object(); }
    GameObject& PlayerCamera() override;
    PlayerState State() const override;
    Vec3 Velocity() const override;
    float DefaultCameraFOV() const override;
    int LocalViewID() const override;
    ZORVPlayer LocalActor() const override;
    std::string NickName() const override;
    bool IsThirdPerson() const override { return ThirdPerson; }

    void ReplicateFire(GunType type, int gunId, Vec3 hitPoint, Vec3 inaccuracy, Vec3 origin) override;
    void NotifyGrenadeThrowStart() override;
    void IsFireGrenade(float spread, Vec3 origin, Quat rotation, Vec3 direction) override;
    void SyncCustomProjectile(const PropertyTable& table) override;
    void SetWeaponBlocked(int blockState) override;
    void SetFPState(PlayerFPState state) override;
    void SetRecoil(float amount, float speed) override;
    void WeaponDrawn(GameObject& weapon) override;
};

// Gives the local player his guns under his camera, the rifle drawn, and makes the gun manager his.
zv_GunManager& EquipPlayer(zv_PlayerReferences& references);

// The body's hit boxes hand their damage to the player's health.
class zv_PlayerHitHealth : public zv_KilnBehaviour, public IPlayerHealth {
public:
    zv_PlayerReferences* References = nullptr;
    void DoDamage(DamageData damage) override;
    Team PlayerTeam() const override;
    bool IsLocalPlayer() const override;
    bool IsAlive() const override;
    bool SpawnProtected() const override;
};

// Another player's copy: his body's ten boxes become hit boxes that reach his health, and his weapons' commands
// reach the third-person gun in his hand (the template's "ThirdPersonRifle", else the hand), which shows his shots
// with the gun they name and hurts nobody. Answers the third-person gun.
class zv_NetworkGun;
zv_NetworkGun& EquipCopy(zv_PlayerReferences& references);
// The copy's hit boxes alone, reaching his health.
void EquipCopyHitBoxes(zv_PlayerReferences& references);

// Every player of the world gets his weapons as soon as his role is known: the local player his guns, another's copy
// his hit boxes and the gun in his hand. The dedicated server's copies fire for nobody and get only the hit boxes,
// which its bots aim at.
void InstallPlayerWeapons(World& world);

}  // namespace pelmix::shooter
