// The third-person body's animation as far as the weapons drive it, until real models bring an animator: the values
// that the animator would take ("BodyState", "UpperState", "GunType", "ReloadSpeed", "HitType"), the state played on
// the upper body (equip, fire, reload) and on the hit layer, each with when it began and how long it lasts, and
// whether the arms follow the gun by inverse kinematics. The body's pose reads these each frame.
#pragma once

#include <map>
#include <string>

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"
#include "shooter/player/player_references.h"
#include "shooter/weapons/weapon_owner.h"

namespace pelmix::shooter {

class zv_Footstep;
class zv_NetworkGun;

class zv_PlayerAnimations : public zv_KilnBehaviour, public IPlayerAnimations {
public:
    // A state being played on a layer: its name, when it began and its length in seconds.
    struct Playing {
        std::string State;
        double Since = -1000;
        float Length = 0;
    };

    PlayerState BodyState = PlayerState::Idle;
    PlayerFPState FPState = PlayerFPState::Idle;
    zv_NetworkGun* CurrentNetworkGun = nullptr;
    // The arms follow the third-person gun.
    bool ControlArmsWithIK = true;
    // Clip lengths of the upper body, in seconds at speed 1.
    float EquipLength = 0.5f, FireLength = 0.25f, ReloadLength = 2, HitLength = 0.4f;
    bool HitType = false;
    float reloadSpeed = 1;
    // The body's own footsteps, where the game computes other players' steps: a body that walks sounds its steps on
    // the surface under it. Off for a body whose controller steps for it (the local player's, which the third person
    // also turns off).
    bool useFootSteps = false;
    zv_Footstep* footstep = nullptr;
    // The body's speed, and its smoothed value that sets the steps' pace.
    float VelocityMagnitude = 0, movementSpeed = 0;
    float blendSmoothness = 10;

    // The animator's values by name.
    std::map<std::string, float> Parameters;
    // Layer 1 holds the upper body's states, layer 2 the hit reactions.
    Playing Upper, Hit;

    void SetNetworkGun(GunType weaponType, zv_NetworkGun* networkGun);
    void PlayFireAnimation(GunType type);
    void UpdateAnimatorParameters();
    void OnGetHit();
    void HitPlayer() override;
    void BlockWeapons(int blockState) override;
    UpperPose CurrentUpperPose() const override;
    // The body's reload state began or ended: it plays over the gun's reload time.
    void OnReload(bool entering, float gunReloadTime);
    GunType GetCurretWeaponType() const { return cacheWeaponType; }
    bool IsPlaying(const Playing& layer) const;

    void OnCreate() override;
    void OnUpdate() override;

private:
    void FootSteps();
    void Play(Playing& layer, std::string state, float length);
    Routine ArmsBack();
    GunType cacheWeaponType = GunType::Machinegun;
    RoutineId _armsBack;
};

}  // namespace pelmix::shooter
