// The first-person weapon's animation as timed poses: draw, hide, fire, aim fire, the magazine reload and the
// round-by-round reload of shotguns and snipers. The clips' lengths are data of each weapon, so a headless player
// draws, fires and reloads on the same timings as a drawn one; the view poses the gun by the state and its time.
#pragma once

#include <string>

#include "shooter/core/behaviour.h"
#include "shooter/core/properties.h"

namespace pelmix::shooter {

class zv_Gun;

// Seconds of each clip at speed 1.
struct WeaponClips {
    float Draw = 0.5f, Hide = 0.4f, Fire = 0.1f, AimFire = 0.1f, QuickFire = 0.4f;
    // The magazine reload's clip; it is played over the gun's reload time.
    float Reload = 2;
    float StartReload = 0.3f, Insert = 0.5f, EndReload = 0.4f;
};

enum AnimationFlags : unsigned { AnimationNone = 0, AnimationAiming = 1, AnimationQuickFire = 2, SplitReload = 4 };
enum class WeaponAnimationType { TakeIn = 0, TakeOut = 1, Reload = 2, Fire = 3, AimFire = 4 };

class zv_WeaponAnimation : public zv_KilnBehaviour {
public:
    zv_Gun* ParentGun = nullptr;
    GunType gunType = GunType::Machinegun;
    WeaponClips Clips;
    float FireSpeed = 1, DrawSpeed = 1, HideSpeed = 1, InsertSpeed = 1;
    bool DrawAfterFire = false;
    bool cancelReload = false;

    // The pose being played ("Draw", "Hide", "Fire", "AimFire", "QuickFire", "Reload", "StartReload", "Insert",
    // "EndReload" or "Idle"), since when (game time) and for how long.
    std::string State = "Idle";
    double StateStart = 0;
    float StateLength = 0;

    void OnCreate() override;

    // Each answers the clip's length at its speed.
    float PlayFire(unsigned flags);
    void PlayReload(float reloadDuration, int rounds, unsigned flags);
    float PlayTakeIn();
    float PlayTakeOut();
    void CancelAnimation(WeaponAnimationType type);
    float GetAnimationDuration(WeaponAnimationType type, int rounds = 0) const;
    // Where the pose stands, 0 at its start and 1 at its end; 1 after it.
    float StateProgress() const;

private:
    void Play(std::string state, float length);
    float Fire();
    float AimFire();
    Routine RoundByRound(int rounds);
    Routine QuickGrenade();
};

}  // namespace pelmix::shooter
