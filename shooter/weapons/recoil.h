// The kick of each shot on the camera's side of the player: a pivot above the camera pitches up by the recoil
// gathered, at most `MaxRecoil` degrees, while the gun fires, and comes back to rest when it stops.
#pragma once

#include "shooter/core/behaviour.h"

namespace pelmix::shooter {

class zv_GunManager;

class zv_Recoil : public zv_KilnBehaviour {
public:
    float MaxRecoil = 5;
    bool AutomaticallyComeBack = true;
    float RecoilSpeed = 2;
    // The degrees gathered, and the pivot that carries them; the pivot is put between this object and its parent.
    float Recoil = 0;
    GameObject* Pivot = nullptr;
    // Whose current gun says whether it fires.
    zv_GunManager* Manager = nullptr;
    // Shots leave the view alone, as the mobile controls' setting may ask.
    bool Disabled = false;

    void OnStart() override;
    void OnUpdate() override;
    void SetRecoil(float amount, float speed);
    // How far the pivot is pitched up now, in degrees.
    float Lift() const;

private:
    Quat _rest;
};

}  // namespace pelmix::shooter
