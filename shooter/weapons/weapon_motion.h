// What makes the first-person gun move with its holder: the walking bob, the sway that lags it behind the mouse and
// the steps, and the lowered pose of a sprint. Each acts on a pivot of its own between the camera and the guns:
// camera, sprint pose, sway, bob, guns.
#pragma once

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"

namespace pelmix::shooter {

class IWeaponOwner;
class zv_GunManager;

class zv_WeaponBob : public zv_KilnBehaviour {
public:
    zv_WeaponBobSettings settings;
    float Intensitity = 1;
    IWeaponOwner* Owner = nullptr;
    zv_GunManager* Manager = nullptr;

    void OnStart() override;
    void OnUpdate() override;
    void Stop() { _stopped = true; }

private:
    Vec3 _midpoint;
    Quat _rest;
    float _timer = 0;
    bool _stopped = false;
};

class zv_WeaponSway : public zv_KilnBehaviour {
public:
    float delayAmplitude = 0.01f, pushAmplutide = 0.01f, sideAngleAmplitude = 3, Smoothness = 6, aimMultiplier = 0.2f;
    float m_ReturnSpeed = 4, maxAmount = 0.05f;
    float Amount = 0.01f, amplitudeMultiplier = 1;
    zv_GunManager* Manager = nullptr;

    void OnStart() override;
    void OnUpdate() override;
    void UseAimSettings() { amplitudeMultiplier = aimMultiplier; }
    void ResetSettings() { amplitudeMultiplier = 1, Amount = delayAmplitude; }
    void SetMotionMultiplier(float multiplier) { amplitudeMultiplier = multiplier; }

private:
    Vec3 _rest;
    Quat _restRotation;
};

class zv_WeaponMovements : public zv_KilnBehaviour {
public:
    Vec3 moveTo{0.06f, -0.08f, -0.04f}, rotateTo{8, -28, 12};
    Vec3 moveToReload{0.02f, -0.05f, -0.02f}, rotateToReload{4, -12, 6};
    float accelerationMultiplier = 4, InSpeed = 8, OutSpeed = 10, rotationSpeedMultiplier = 1;
    IWeaponOwner* Owner = nullptr;
    zv_GunManager* Manager = nullptr;

    void OnStart() override;
    void OnLateUpdate() override;

private:
    Vec3 _rest;
    Quat _restRotation;
    float _acceleration = 0;
};

// The three pivots under the camera, each with its motion; answers the innermost, which holds the guns.
GameObject& MakeWeaponPivots(GameObject& camera, IWeaponOwner* owner, zv_GunManager* manager);

}  // namespace pelmix::shooter
