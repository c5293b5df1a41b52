/*
 * Keeps the state of a player's body animation: a timed clip for the upper body, another for hits,
 * and a table of named parameters. Changes of gun, shots, reloads and hits start clips, and
 * CurrentUpperPose works out from their age how the body is posed. Each update writes the
 * parameters afresh and blends the walking speed that drives the footsteps.
 */
#include "shooter/weapons/body_animation.h"

#include <algorithm>
#include <cmath>

#include "shooter/core/game_data.h"
#include "shooter/core/utility.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/player_settings.h"
#include "shooter/weapons/grenade_launcher.h"

namespace pelmix::shooter {

namespace {
// The equip clip is not fought by the arms' inverse kinematics for this long.
constexpr double EquipWithoutIK = 0.3;
// Stands in the "GunType" parameter in place of a gun's type; CurrentUpperPose looks for this very
// value.
constexpr float Lowered = -1;

// CurrentUpperPose knows a shot by "Fire" in the clip's name, so a new name must contain it. A
// type without a clip gives null, and the upper body plays on as it was.
const char* FireState(GunType type) {
    switch (type) {
        case GunType::Machinegun: return "RifleFire";
        case GunType::Pistol: return "PistolFire";
        case GunType::Burst: return "BurstFire";
        case GunType::Knife: return "FireKnife";
        case GunType::Launcher: return "LauncherFire";
        case GunType::Grenade: return "Grenade.Fire";
        default: return nullptr;
    }
}
}  // namespace

// Nothing clears a finished clip: its name stays in the layer, and only its age tells that it is
// over.
bool zv_PlayerAnimations::IsPlaying(const Playing& layer) const {
    return !layer.State.empty() && GetWorld().Time().Time - layer.Since < layer.Length;
}

void zv_PlayerAnimations::Play(Playing& layer, std::string state, float length) {
    layer = {std::move(state), GetWorld().Time().Time, length};
}

void zv_PlayerAnimations::SetNetworkGun(GunType weaponType, zv_NetworkGun* networkGun) {
    CurrentNetworkGun = networkGun;
    cacheWeaponType = weaponType;
    // With no gun in hand, the clip and the "GunType" parameter stay as they were.
    if (!networkGun) {
        reloadSpeed = 1;
        return;
    }
    Parameters["GunType"] = static_cast<float>(networkGun->GetUpperStateID());
    Play(Upper, "Equip", EquipLength);
    if (!networkGun->LocalGun) reloadSpeed = 1;
    ControlArmsWithIK = false;
    // An earlier wait must not end this one: with guns changed at 0 and 0.2 s, the first would
    // give the arms back at 0.3 s, only 0.1 s into the second equip.
    StopRoutine(_armsBack);
    _armsBack = StartRoutine(ArmsBack());
}

Routine zv_PlayerAnimations::ArmsBack() {
    co_await WaitSeconds(EquipWithoutIK);
    ControlArmsWithIK = true;
}

void zv_PlayerAnimations::PlayFireAnimation(GunType type) {
    const char* state = FireState(type);
    if (!state) return;
    // A throw already under way is not started again.
    if (type == GunType::Grenade && Upper.State == state && IsPlaying(Upper)) return;
    Play(Upper, state, FireLength);
}

void zv_PlayerAnimations::UpdateAnimatorParameters() {
    Parameters["BodyState"] = static_cast<float>(BodyState);
    // Firing while aiming is written as 1, whatever the number of its state.
    Parameters["UpperState"] = FPState == PlayerFPState::FireAiming ? 1.f : static_cast<float>(FPState);
    Parameters["ReloadSpeed"] = reloadSpeed;
    Parameters["HitType"] = HitType ? 1.f : 0.f;
}

void zv_PlayerAnimations::OnGetHit() {
    Play(Hit, GetWorld().Chance().Chance(0.5) ? "Right Hit" : "Left Hit", HitLength);
}

// HitType flips at each hit, so two hits in a row differ in the parameter even when chance picks
// the same side.
void zv_PlayerAnimations::HitPlayer() {
    HitType = !HitType;
    Parameters["HitType"] = HitType ? 1.f : 0.f;
    OnGetHit();
}

// State 1 lowers the weapon and frees the arms from inverse kinematics; 2 gives the arms back but
// leaves "GunType" alone; any other state restores both.
void zv_PlayerAnimations::BlockWeapons(int blockState) {
    ControlArmsWithIK = blockState != 1;
    if (blockState == 2) return;
    Parameters["GunType"] = blockState == 1 ? Lowered : static_cast<float>(cacheWeaponType);
}

void zv_PlayerAnimations::OnReload(bool entering, float gunReloadTime) {
    if (!CurrentNetworkGun) return;
    // The clip is sped up or slowed to fill the gun's reload: one of 3 s for a reload of 1.5 s
    // plays at speed 2. Leaving the reload, or a time of zero, gives 1.
    reloadSpeed = entering && gunReloadTime > 0 ? ReloadLength / gunReloadTime : 1;
    Parameters["ReloadSpeed"] = reloadSpeed;
    if (entering) Play(Upper, "Reload", gunReloadTime);
}

IPlayerAnimations::UpperPose zv_PlayerAnimations::CurrentUpperPose() const {
    UpperPose pose;
    const double now = GetWorld().Time().Time;
    // Runs from 0 at the clip's start to 1 at its end; a clip without length counts as finished,
    // which avoids a division by zero.
    auto progress = [&](const Playing& layer) {
        return layer.Length > 0 ? Clamp01(static_cast<float>((now - layer.Since) / layer.Length)) : 1.f;
    };
    // A fire clip kicks at once and settles over its length; a hit rocks the body out and back.
    if (IsPlaying(Upper) && Upper.State.find("Fire") != std::string::npos) pose.Kick = 1 - progress(Upper);
    if (IsPlaying(Hit)) {
        // Half a sine wave: 0 at the start, 1 halfway and 0 again at the end, with the sign
        // choosing the side.
        pose.Flinch = std::sin(progress(Hit) * Pi) * (Hit.State == "Left Hit" ? -1.f : 1.f);
    }
    pose.Lowered = Parameters.contains("GunType") && Parameters.at("GunType") == Lowered;
    pose.ArmsIK = ControlArmsWithIK;
    return pose;
}

void zv_PlayerAnimations::OnCreate() {
    useFootSteps = GameDataOf(GetWorld()).CalculateNetworkFootSteps;
}

void zv_PlayerAnimations::OnUpdate() {
    UpdateAnimatorParameters();
    FootSteps();
}

void zv_PlayerAnimations::FootSteps() {
    GameObject& root = Object().Root();
    const auto* pose = root.GetComponentInChildren<zv_BodyPose>(true);
    if (!pose) return;
    // Held to 1 so that a long tick reaches the new speed without overshooting it: with a
    // smoothness of 10, a tick of 0.02 s covers a fifth of the gap and one of 0.5 s all of it.
    const float t = std::clamp(GetWorld().Time().DeltaTime * blendSmoothness, 0.f, 1.f);
    VelocityMagnitude = pose->Velocity.Length();
    movementSpeed += (VelocityMagnitude - movementSpeed) * t;
    // Looked up until it is found, then kept.
    if (!footstep) footstep = root.GetComponent<zv_Footstep>();
    // A server hears nothing.
    if (!useFootSteps || !footstep || GetWorld().IsServer()) return;
    // The local player's controller plays his steps itself.
    if (const auto* controller = root.GetComponent<zv_FirstPersonController>(); controller && controller->Enabled()) {
        return;
    }
    const PlayerState state = pose->BodyState;
    if (VelocityMagnitude < 0.3f || state == PlayerState::InVehicle || state == PlayerState::Sliding) return;
    // A climber makes steps without standing on the ground.
    if (!pose->IsGrounded && state != PlayerState::Climbing) return;
    // Set before every step, so that the full volume returns once stealth ends.
    footstep->SetVolumeMuliplier(state == PlayerState::Stealth ? footstep->stealthModeVolumeMultiplier : 1);
    footstep->UpdateStep(movementSpeed);
}

}  // namespace pelmix::shooter
