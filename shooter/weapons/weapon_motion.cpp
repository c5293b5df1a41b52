/*
 * Eases each pivot of the first-person gun toward a target pose worked out anew every frame from
 * the holder's movement, the mouse and the current gun. The behaviours record their pivot's local
 * pose in OnStart and measure offsets from it, so a pivot must stand at rest by then. They share
 * no state: the nesting built by MakeWeaponPivots adds their offsets together. Blend factors are
 * clamped to 1, so a long frame lands on the target instead of overshooting it.
 */
#include "shooter/weapons/weapon_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shooter/core/game_input.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {

namespace {
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;
constexpr float MovingSpeed = 0.1f;

// A wave of [-1, 1] reshaped through a curve of [0, 1], back to [-1, 1].
float Shape(const Curve& curve, float wave) {
    // The curve is read over 0 to 1: a wave of 0.5 reads it at 0.75, and a straight curve gives
    // 0.5 back.
    return curve.Evaluate((wave + 1) / 2) * 2 - 1;
}

// Without a manager or a gun in hand the answer is false, so bob and sway keep their full
// strength.
bool Aiming(zv_GunManager* manager) {
    zv_Gun* gun = manager ? manager->GetCurrentWeapon() : nullptr;
    return gun && gun->isAiming;
}
}  // namespace

void zv_WeaponBob::OnStart() {
    _midpoint = Object().LocalPosition();
    _rest = Object().LocalRotation();
}

void zv_WeaponBob::OnUpdate() {
    if (_stopped) return;
    float dt = GetWorld().Time().DeltaTime;
    PlayerState state = Owner ? Owner->State() : PlayerState::Idle;
    Vec3 velocity = Owner ? Owner->Velocity() : Vec3{};
    // Falling or climbing must not count as walking speed.
    velocity.y = 0;
    float speed = velocity.Length();
    GameObject& self = Object();
    // The timer keeps its phase here, so the next walk resumes the wave where it stopped.
    if (speed <= MovingSpeed || state == PlayerState::Jumping || state == PlayerState::InVehicle) {
        self.SetLocalPosition(Lerp(self.LocalPosition(), _midpoint, std::clamp(dt * settings.WalkLerpSpeed, 0.f, 1.f)));
        self.SetLocalRotation(Slerp(self.LocalRotation(), _rest, std::clamp(dt * 10, 0.f, 1.f)));
        return;
    }
    bool running = state == PlayerState::Running;
    float bobbing =
        running ? 0.03f * speed * settings.RunSpeedMultiplier : 0.06f * speed * settings.WalkSpeedMultiplier;
    float oscillation = running ? settings.RunOscillationAmount : settings.WalkOscillationAmount;
    float lerpSpeed = running ? settings.RunLerpSpeed : settings.WalkLerpSpeed;
    float pitchAmount = running ? settings.RunEulerXAmount : settings.EulerXAmount;
    float rollAmount = running ? settings.RunEulerZAmount : settings.EulerZAmount;
    // Both sines below complete whole periods over TwoPi, so the wrap causes no jump.
    _timer = std::fmod(_timer + bobbing, TwoPi);
    float wave = Shape(settings.rollCurve, std::sin(2 * _timer));
    float wave2 = Shape(settings.pitchCurve, std::sin(_timer));
    float intensity = Intensitity * (Aiming(Manager) ? settings.AimIntensity : 1);
    // The sideways wave swings both ways, while the absolute value makes the other only dip. With
    // oscillation 0.04, wave -1, wave2 0.5 and intensity 1 the offset is 0.02 aside and 0.02 down.
    Vec3 target = _midpoint + Vec3{wave2 * oscillation, -std::abs(wave) * oscillation * 0.5f, 0} * intensity;
    float pitch = (settings.pitchTowardUp ? -1.f : 1.f) * std::abs(wave) * pitchAmount * intensity;
    Quat turn = _rest * Quat::Euler(pitch, 0, wave2 * rollAmount * 0.33f * intensity);
    float t = std::clamp(dt * lerpSpeed, 0.f, 1.f);
    self.SetLocalPosition(Lerp(self.LocalPosition(), target, t));
    self.SetLocalRotation(Slerp(self.LocalRotation(), turn, t));
}

void zv_WeaponSway::OnStart() {
    _rest = Object().LocalPosition();
    _restRotation = Object().LocalRotation();
    Amount = delayAmplitude;
}

void zv_WeaponSway::OnUpdate() {
    World& world = GetWorld();
    float dt = world.Time().SmoothDeltaTime > 0 ? world.Time().SmoothDeltaTime : world.Time().DeltaTime;
    auto& input = world.Service<zv_GameInput>();
    if (Aiming(Manager))
        UseAimSettings();
    else
        ResetSettings();
    float scale = Amount * amplitudeMultiplier;
    // With scale 0.01 a mouse move of 3 shifts the gun by -0.03, while 8 is held at -0.05; aiming
    // cuts the scale to 0.002, and 8 gives -0.016.
    float x = std::clamp(-input.MouseX() * scale, -maxAmount, maxAmount);
    float y = std::clamp(-input.MouseY() * scale, -maxAmount, maxAmount);
    float push = -input.Vertical() * pushAmplutide * (Aiming(Manager) ? 0.1f : 1.f);
    GameObject& self = Object();
    float t = std::clamp(dt * Smoothness, 0.f, 1.f);
    self.SetLocalPosition(Lerp(self.LocalPosition(), _rest + Vec3{x, y, push}, t));
    Quat side = _restRotation * Quat::Euler(0, 0, -input.Horizontal() * sideAngleAmplitude * amplitudeMultiplier);
    self.SetLocalRotation(Slerp(self.LocalRotation(), side, t));
    // A second, much weaker pull to rest after the tilt: at dt 0.02 it takes 0.008 of the
    // remaining turn, so a held strafe settles slightly short of the full angle.
    self.SetLocalRotation(Slerp(self.LocalRotation(), _restRotation, std::clamp(dt * m_ReturnSpeed, 0.f, 1.f) * 0.1f));
}

void zv_WeaponMovements::OnStart() {
    _rest = Object().LocalPosition();
    _restRotation = Object().LocalRotation();
}

void zv_WeaponMovements::OnLateUpdate() {
    float dt = GetWorld().Time().DeltaTime;
    zv_Gun* gun = Manager ? Manager->GetCurrentWeapon() : nullptr;
    bool running = Owner && Owner->State() == PlayerState::Running;
    GameObject& self = Object();
    // Firing or aiming brings the gun back up even while the holder still runs.
    if (running && gun && !gun->isFiring && !gun->isAiming) {
        // The pose starts gently: at dt 0.02 this grows by 0.08 a frame and reaches 1 on the
        // thirteenth.
        _acceleration = std::min(1.f, _acceleration + std::clamp(dt * accelerationMultiplier, 0.f, 1.f));
        bool reloading = gun->isReloading;
        Vec3 position = _rest + (reloading ? moveToReload : moveTo);
        Quat rotation = _restRotation * Quat::Euler(reloading ? rotateToReload : rotateTo);
        float t = std::clamp(dt * InSpeed * _acceleration, 0.f, 1.f);
        self.SetLocalPosition(Lerp(self.LocalPosition(), position, t));
        self.SetLocalRotation(Slerp(self.LocalRotation(), rotation, std::clamp(t * rotationSpeedMultiplier, 0.f, 1.f)));
        return;
    }
    _acceleration = 0;
    float t = std::clamp(dt * OutSpeed, 0.f, 1.f);
    self.SetLocalPosition(Lerp(self.LocalPosition(), _rest, t));
    self.SetLocalRotation(Slerp(self.LocalRotation(), _restRotation, t));
}

// The pivots keep the bare owner and manager pointers, so both must outlive them or be cleared
// first.
GameObject& MakeWeaponPivots(GameObject& camera, IWeaponOwner* owner, zv_GunManager* manager) {
    World& world = camera.GetWorld();
    GameObject& sprint = world.CreateObject("WeaponSprint", &camera);
    auto& pose = sprint.AddComponent<zv_WeaponMovements>();
    pose.Owner = owner;
    pose.Manager = manager;
    GameObject& sway = world.CreateObject("WeaponSway", &sprint);
    sway.AddComponent<zv_WeaponSway>().Manager = manager;
    GameObject& bob = world.CreateObject("WeaponBob", &sway);
    auto& walk = bob.AddComponent<zv_WeaponBob>();
    walk.Owner = owner;
    walk.Manager = manager;
    return bob;
}

}  // namespace pelmix::shooter
