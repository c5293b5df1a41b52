/*
 * Turns the helicopter's attitude and engine force into what the pilot sees and hears. The pitch
 * ladder gets its attitude reference from the camera when the cockpit's view opens, then smooths
 * pitch and bank each frame; the camera copies the result, with its field of view, to the HUD
 * service. The rotor's sound reacts to the helicopter's events, while the dust polls the engine
 * force and casts a ray at the ground below.
 */
#include "shooter/vehicles/helicopter_cockpit.h"

#include <algorithm>
#include <cmath>

#include "shooter/core/camera_identity.h"
#include "shooter/engine/input.h"
#include "shooter/engine/sound.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

namespace {

// The share of topEngineForce that counts as full power for both sound and dust: 30 when the top
// is 40.
constexpr float EngineShare = 0.75f;
constexpr float MaxRotorPitch = 1.2f;
constexpr int64_t DustFrames = 10;

// A critically damped step towards the target, without a guard against overshoot.
float DampedStep(float current, float target, float& velocity, float smooth, float dt) {
    // The floor on smooth keeps the division finite. The caller must keep velocity between frames,
    // since it carries the motion from step to step.
    const float omega = 2 / std::max(smooth, 1e-4f);
    const float x = omega * dt;
    const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    return target + (change + temp) * k;
}

}  // namespace

// The pitch ladder.

float zv_HelicopterPitchLadderUI::GetPitchDeg() const {
    if (!attitudeRef) return 0;
    const Vec3 forward = attitudeRef->Forward();
    const Vec3 flat{forward.x, 0, forward.z};
    // With the nose straight up or down there is no heading to measure against, so the pitch reads
    // 0.
    if (flat.SqrLength() < 1e-6f) return 0;
    const Vec3 level = flat.Normalized();
    const Vec3 axis = attitudeRef->Right();
    return std::atan2(Dot(axis, Cross(level, forward)), Dot(level, forward)) * Rad2Deg;
}

float zv_HelicopterPitchLadderUI::GetBankDeg() const {
    if (!attitudeRef) return 0;
    // Positive when the right side is low: at 30° its height is -0.5 and the up axis's 0.866,
    // which gives +30.
    return -std::atan2(Dot(attitudeRef->Right(), Vec3::Up()), Dot(attitudeRef->Up(), Vec3::Up())) * Rad2Deg;
}

void zv_HelicopterPitchLadderUI::RecomputeUVWindow() {
    uvHeight = Clamp01(viewHeight / std::max(textureHeight, 1.f));
    if (uvHeight == 0) uvHeight = 0.001f;
}

void zv_HelicopterPitchLadderUI::ApplyUV(float pitch) {
    // maxDeg maps to 0 and minDeg to 1; an empty range would divide by zero, so it takes 0. The
    // window is centred on t and held inside the texture: with a height of 0.25, mid-range gives
    // 0.375 and maxDeg gives 0, not -0.125.
    const float t = minDeg == maxDeg ? 0 : Clamp01((pitch - maxDeg) / (minDeg - maxDeg));
    uvY = std::clamp(t - uvHeight / 2, 0.f, 1 - uvHeight);
}

void zv_HelicopterPitchLadderUI::OnStart() {
    RecomputeUVWindow();
    currentPitch = GetPitchDeg();
    currentRollZ = GetBankDeg();
    ApplyUV(currentPitch);
}

void zv_HelicopterPitchLadderUI::OnUpdate() {
    const float dt = GetWorld().Time().DeltaTime;
    RecomputeUVWindow();
    float target = std::clamp(GetPitchDeg(), minDeg, maxDeg);
    if (invertPitch) target = -target;
    currentPitch = pitchSmooth > 0 ? DampedStep(currentPitch, target, _pitchVelocity, pitchSmooth, dt) : target;
    ApplyUV(currentPitch);
    float roll = GetBankDeg();
    if (invertRoll) roll = -roll;
    // The short way round across ±180°.
    float difference = std::fmod(roll - currentRollZ, 360.f);
    // fmod leaves less than a full turn either way, so one correction is enough. From 170 to -170
    // the difference is -340, which becomes 20 and a goal of 190: currentRollZ may therefore run
    // past 180.
    if (difference > 180) difference -= 360;
    if (difference <= -180) difference += 360;
    const float goal = currentRollZ + difference;
    currentRollZ = rollSmooth > 0 ? DampedStep(currentRollZ, goal, _rollVelocity, rollSmooth, dt) : goal;
}

// The camera.

Vec3 zv_HelicopterCamera::CrosshairPoint() const {
    const GameObject& from = centerReference ? *centerReference : Object();
    return from.Position() + from.Forward() * CrosshairReach;
}

void zv_HelicopterCamera::OnEnable() {
    FieldOfView = normalFOV;
    GetWorld().Service<zv_HelicopterCrosshair>().SetActive(true);
}

void zv_HelicopterCamera::OnDisable() {
    usingInteriorView = isAiming = false;
    GetWorld().Service<zv_HelicopterCrosshair>().SetActive(false);
    GetWorld().Service<zv_HelicopterUI>().SetInteriorUI(false);
    if (interiorCamera) zv_CameraIdentity::ShowAs(*interiorCamera, CameraDepth::Interior, false);
}

void zv_HelicopterCamera::ToggleView() {
    usingInteriorView = !usingInteriorView;
    // The follow camera stands aside while the cockpit's view shows, whose eye is then a camera of the match.
    if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>()) camera->SetActive(!usingInteriorView);
    if (interiorCamera) zv_CameraIdentity::ShowAs(*interiorCamera, CameraDepth::Interior, usingInteriorView);
    GetWorld().Service<zv_HelicopterUI>().SetInteriorUI(usingInteriorView);
    if (usingInteriorView) {
        if (pitchLadder) pitchLadder->SetAttitudeReference(centerReference);
    } else {
        isAiming = false;
    }
}

void zv_HelicopterCamera::OnUpdate() {
    auto& input = GetWorld().Service<Input>();
    if (input.Down(KeyCode::V)) ToggleView();
    // Read after the toggle, so the frame that leaves the cockpit also drops the aim and the zoom
    // eases back to normalFOV.
    isAiming = usingInteriorView && input.Held(KeyCode::Mouse1);
    FieldOfView =
        SmoothDamp(FieldOfView, isAiming ? aimFOV : normalFOV, _fovVelocity, zoomTime, GetWorld().Time().DeltaTime);
    auto& ui = GetWorld().Service<zv_HelicopterUI>();
    GetWorld().Service<zv_HelicopterCrosshair>().UpdatePosition(CrosshairPoint());
    ui.InteriorFieldOfView = FieldOfView;
    if (pitchLadder) {
        ui.LadderWindowY = pitchLadder->uvY;
        ui.LadderWindowHeight = pitchLadder->uvHeight;
        ui.LadderRoll = pitchLadder->currentRollZ;
    }
}

// The rotor's sound.

void zv_HelicopterAudio::OnStart() {
    if (!helicopter) return;
    _started = helicopter->onEngineStarted.Add([this] {
        if (!audioSource || !rotorSound) return;
        audioSource->SetClip(rotorSound);
        audioSource->Loop = true;
        audioSource->Play();
    });
    // At a top force of 40 the pitch is 1 at a force of 30 and stops rising at 36.
    _force = helicopter->onEngineForceUpdate.Add([this](float force) {
        if (!audioSource || !helicopter) return;
        audioSource->Pitch = std::clamp(force / (helicopter->topEngineForce * EngineShare), 0.f, MaxRotorPitch);
    });
}

void zv_HelicopterAudio::OnDestroy() {
    if (!helicopter) return;
    // The handlers capture this, so they must be gone before the component is.
    helicopter->onEngineStarted.Remove(_started);
    helicopter->onEngineForceUpdate.Remove(_force);
}

void zv_HelicopterAudio::StopAudio() {
    // The handlers stay subscribed, so the next engine start plays the loop again.
    if (audioSource) audioSource->Stop();
}

// The rotor's dust.

void zv_HelicopterBladeDust::OnStart() {
    if (!dustEffect) return;
    dustEffect->Playing = false;
    // Detached so that the effect stays where the last ray put it, instead of moving with the
    // helicopter between casts.
    dustEffect->Object().SetParent(nullptr, true);
}

void zv_HelicopterBladeDust::OnUpdate() {
    if (!dustEffect) return;
    zv_VehicleManager* manager = helicopter ? helicopter->GetVehicleManager() : nullptr;
    // Tested every frame, ahead of the frame throttle, so the dust stops without waiting for the
    // next cast.
    if (!helicopter || helicopter->currentEngineForce < 1 || (manager && !manager->Utilizable)) {
        dustEffect->Playing = false;
        EmissionRate = 0;
        return;
    }
    if (GetWorld().Time().FrameCount % DustFrames != 0) return;
    RaycastHit hit;
    CastOptions options{mask, true, &Object().Root()};
    if (!GetWorld().Physics().Raycast(Object().Position(), Vec3{0, -1, 0}, maxEffectDistance, hit, options)) {
        dustEffect->Playing = false;
        EmissionRate = 0;
        return;
    }
    // The effect's forward axis points along the ground's normal. World forward serves as the up
    // hint because on flat ground world up would be parallel to the normal.
    dustEffect->Object().SetPose(hit.Point, Quat::LookRotation(hit.Normal, Vec3::Forward()));
    const float engine = helicopter->currentEngineForce / (helicopter->topEngineForce * EngineShare);
    // Falls from 1 at the rotor to 0 at maxEffectDistance: at half that distance, with the engine
    // share at 1, rate and size are half their maximum.
    const float near = Clamp01((maxEffectDistance - hit.Distance) / maxEffectDistance);
    EmissionRate = engine * maxEmissionRate * near;
    ParticleSize = engine * maxParticleSize * near;
    dustEffect->StartSizeMultiplier = ParticleSize;
    dustEffect->RateShare = maxEmissionRate > 0 ? EmissionRate / maxEmissionRate : 0;
    dustEffect->Playing = true;
}

}  // namespace pelmix::shooter
