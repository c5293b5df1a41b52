/*
 * Keeps track of which animation state a weapon is in, when it began and how long it lasts, and
 * tells callers the length of what they started. Single clips replace the state at once, while the
 * quick grenade throw and the round-by-round reload run as routines that go through several
 * states. That reload also drives the gun, giving it its rounds, sounds and end, and stops early
 * through a shared cancel flag.
 */
#include "shooter/weapons/weapon_animation.h"

#include <algorithm>

#include "shooter/weapons/gun.h"

namespace pelmix::shooter {

void zv_WeaponAnimation::OnCreate() {
    zv_KilnBehaviour::OnCreate();
    // A gun that was set beforehand is kept; without any gun the type stays at its default.
    if (!ParentGun) ParentGun = Object().GetComponentInParent<zv_Gun>();
    if (ParentGun) gunType = ParentGun->Info().Type;
}

void zv_WeaponAnimation::Play(std::string state, float length) {
    State = std::move(state);
    StateStart = GetWorld().Time().Time;
    StateLength = length;
}

float zv_WeaponAnimation::StateProgress() const {
    // Avoids dividing by zero and makes a state without length, such as Idle, count as finished.
    // With a length of 0.8, progress is 0.25 after 0.2 s.
    if (StateLength <= 0) return 1;
    return std::clamp(static_cast<float>((GetWorld().Time().Time - StateStart) / StateLength), 0.f, 1.f);
}

float zv_WeaponAnimation::PlayFire(unsigned flags) {
    bool quick = flags & AnimationQuickFire;
    if (gunType == GunType::Grenade) {
        if (!quick) {
            Play("Fire", Clips.Fire / FireSpeed);
            return Clips.Fire / FireSpeed;
        }
        StartRoutine(QuickGrenade());
        // The sum matches the routine's two steps, Draw and then AimFire, so the caller waits for
        // both.
        return Clips.AimFire / FireSpeed + Clips.Draw / DrawSpeed;
    }
    if (gunType == GunType::Knife) {
        float length = (quick ? Clips.QuickFire : Clips.Fire) / FireSpeed;
        Play(quick ? "QuickFire" : "Fire", length);
        return length;
    }
    return (flags & AnimationAiming) ? AimFire() : Fire();
}

float zv_WeaponAnimation::Fire() {
    Play("Fire", Clips.Fire / FireSpeed);
    return Clips.Fire / FireSpeed;
}

float zv_WeaponAnimation::AimFire() {
    Play("AimFire", Clips.AimFire / FireSpeed);
    return Clips.AimFire / FireSpeed;
}

Routine zv_WeaponAnimation::QuickGrenade() {
    Play("Draw", Clips.Draw / DrawSpeed);
    co_await WaitSeconds(Clips.Draw / DrawSpeed);
    AimFire();
}

void zv_WeaponAnimation::PlayReload(float reloadDuration, int rounds, unsigned flags) {
    // A split reload takes its time from the clips and ignores reloadDuration; a plain one ignores
    // the number of rounds.
    if (flags & SplitReload) {
        StartRoutine(RoundByRound(rounds));
        return;
    }
    Play("Reload", reloadDuration);
}

Routine zv_WeaponAnimation::RoundByRound(int rounds) {
    // Drops a cancel left over from earlier, which would otherwise cut this reload after one
    // round.
    cancelReload = false;
    Play("StartReload", Clips.StartReload);
    if (ParentGun) ParentGun->PlayReloadAudio(0);
    co_await WaitSeconds(Clips.StartReload);
    for (int round = 0; round < rounds; ++round) {
        Play("Insert", Clips.Insert / InsertSpeed);
        if (ParentGun) ParentGun->PlayReloadAudio(1);
        co_await WaitSeconds(Clips.Insert / InsertSpeed);
        if (ParentGun) ParentGun->AddBullet(1);
        // Checked after AddBullet, so the round being inserted still counts: a cancel during the
        // second of five leaves two added. The closing clip and FinishReload follow in either
        // case.
        if (cancelReload) break;
    }
    Play("EndReload", Clips.EndReload);
    if (ParentGun && !cancelReload) ParentGun->PlayReloadAudio(2);
    co_await WaitSeconds(Clips.EndReload);
    cancelReload = false;
    if (ParentGun) ParentGun->FinishReload();
    Play("Idle", 0);
}

float zv_WeaponAnimation::PlayTakeIn() {
    Play("Draw", Clips.Draw / DrawSpeed);
    return Clips.Draw / DrawSpeed;
}

float zv_WeaponAnimation::PlayTakeOut() {
    Play("Hide", Clips.Hide / HideSpeed);
    return Clips.Hide / HideSpeed;
}

void zv_WeaponAnimation::CancelAnimation(WeaponAnimationType type) {
    // Only raises a flag that RoundByRound reads after each insert; a plain reload does not look
    // at it.
    if (type == WeaponAnimationType::Reload) cancelReload = true;
}

float zv_WeaponAnimation::GetAnimationDuration(WeaponAnimationType type, int rounds) const {
    switch (type) {
        case WeaponAnimationType::TakeIn: return Clips.Draw / DrawSpeed;
        case WeaponAnimationType::TakeOut: return Clips.Hide / HideSpeed;
        case WeaponAnimationType::Reload:
            if (gunType == GunType::Shotgun || gunType == GunType::Sniper) {
                // The same waits as in RoundByRound: with 0.5 s to start, 0.5 s to end and three
                // inserts of 0.6 s it gives 2.8 s.
                return Clips.Insert / InsertSpeed * static_cast<float>(rounds) + Clips.StartReload + Clips.EndReload;
            }
            return ParentGun ? ParentGun->ReloadTime() : Clips.Reload;
        case WeaponAnimationType::Fire:
        case WeaponAnimationType::AimFire: return Clips.AimFire / FireSpeed;
    }
    return 0;
}

}  // namespace pelmix::shooter
