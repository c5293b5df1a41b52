// The helicopter's pilot side beyond its flight: the interior view with the gun's aim zoom and the point its
// crosshair shows, the cockpit's pitch ladder (a window onto a ladder texture with a line every 10°, turned with the
// bank), and on every machine the rotor's sound and the dust its wash raises from the ground, both from the engine
// level.
#pragma once

#include "platform/audio/audio_clip.h"
#include "shooter/core/behaviour.h"
#include "shooter/core/event_hub.h"
#include "shooter/engine/physics.h"

namespace pelmix::shooter {

class zv_Helicopter;
class zv_ParticleSystem;
class SoundSource;

// The cockpit's pitch ladder: which part of the ladder's texture its window shows, and how far it is turned.
class zv_HelicopterPitchLadderUI : public zv_KilnBehaviour {
public:
    GameObject* attitudeRef = nullptr;
    float minDeg = -90, maxDeg = 90;
    bool invertPitch = false, invertRoll = false;
    float pitchSmooth = 0.06f, rollSmooth = 0.06f;
    // The ladder texture's height and its window's, in pixels.
    float textureHeight = 1024, viewHeight = 256;

    float currentPitch = 0, currentRollZ = 0;
    // The window's share of the texture, and where it starts from the texture's bottom.
    float uvHeight = 0.25f, uvY = 0.375f;

    float GetPitchDeg() const;
    float GetBankDeg() const;
    void RecomputeUVWindow();
    void ApplyUV(float pitch);
    void SetAttitudeReference(GameObject* reference) { attitudeRef = reference; }
    void OnStart() override;
    void OnUpdate() override;

private:
    float _pitchVelocity = 0, _rollVelocity = 0;
};

// The exterior view or the cockpit's, the aim zoom in the cockpit, and where the gun's crosshair stands.
class zv_HelicopterCamera : public zv_KilnBehaviour {
public:
    static constexpr float CrosshairReach = 500;
    float aimFOV = 30, zoomTime = 0.09f, normalFOV = 60;
    GameObject* interiorCamera = nullptr;
    GameObject* centerReference = nullptr;
    zv_HelicopterPitchLadderUI* pitchLadder = nullptr;
    bool usingInteriorView = false, isAiming = false;
    float FieldOfView = 60;
    // The world point that the crosshair shows: along the gun's reference, far ahead.
    Vec3 CrosshairPoint() const;

    // Between the follow camera's view and the cockpit's; the touch view button's is the same.
    void ToggleView();
    void ToggleInteriorView() { ToggleView(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    float _fovVelocity = 0;
};

// The rotor's loop, its pitch from the engine level.
class zv_HelicopterAudio : public zv_KilnBehaviour {
public:
    zv_Helicopter* helicopter = nullptr;
    SoundSource* audioSource = nullptr;
    ClipPtr rotorSound;
    void OnStart() override;
    void OnDestroy() override;
    void StopAudio();

private:
    HubEvent<>::Token _started;
    HubEvent<float>::Token _force;
};

// The dust that the rotor's wash raises where the ground is near under it.
class zv_HelicopterBladeDust : public zv_KilnBehaviour {
public:
    zv_Helicopter* helicopter = nullptr;
    zv_ParticleSystem* dustEffect = nullptr;
    float maxEffectDistance = 10, maxEmissionRate = 100, maxParticleSize = 1;
    LayerMask mask = AllLayers;
    // What the effect emits now, a second, and its particles' size.
    float EmissionRate = 0, ParticleSize = 0;
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace pelmix::shooter
