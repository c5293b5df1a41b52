// The gun's magazine and spare ammunition: filling at the start of a life, reloads by magazine or round by round,
// a reload cut by a switch and finished when the gun comes back, and ammunition picked up.
#include <algorithm>

#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_texts.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {

namespace {
// The gun manager's first-person head states around a reload.
enum HeadState { HeadIdle = 0, HeadReloadBegin = 1, HeadReloadEnd = 2 };
}  // namespace

// Fills the magazine and counts the spares by ammunition type: Clips counts magazines, Bullets
// counts rounds. With 5 clips of 50, a Clips gun gets 5 and a Bullets gun 250, but an initial
// setup leaves a Bullets gun's spares as they stand.
void zv_Gun::Setup(bool initial) {
    SetBulletsLeft(BulletsPerMagazine());
    if (AmmoType == AmmunitionType::Clips)
        m_remainingClips = numberOfClips;
    else if (!initial)
        m_remainingClips = numberOfClips * BulletsPerMagazine();
    GunType type = Info().Type;
    // Loading round by round is kept for shotguns and snipers; other types are put back to whole
    // magazines whatever their settings say.
    if (type != GunType::Shotgun && type != GunType::Sniper) reloadPer = ReloadPer::Magazine;
    DefaultPos = Object().LocalPosition();
    defaultRotation = Object().LocalRotation();
}

bool zv_Gun::CanReload() {
    bool running = Owner && Owner->State() == PlayerState::Running;
    return bulletsLeft() < BulletsPerMagazine() && m_remainingClips >= 1 && !running && !isReloading;
}

// isReloading rises after the delay, so a second call during the delay gets past this test. It
// stops the waiting routine and starts the delay anew instead of running two reloads side by side.
void zv_Gun::Reload(float delay) {
    if (isReloading || !IsActiveAndEnabled()) return;
    StopRoutine(_reload);
    _reload = StartRoutine(DoReload(delay));
}

Routine zv_Gun::DoReload(float delay) {
    m_canFire = false;
    isAiming = false;
    co_await WaitSeconds(delay);
    // A cut reload may already have paid with the last magazine, leaving no spares. inReloadMode
    // lets it go on to fill the gun; otherwise a gun without spares gets its firing and aiming
    // back here.
    if (m_remainingClips <= 0 && !inReloadMode) {
        inReloadMode = isReloading = false;
        m_canFire = m_canAim = true;
        co_return;
    }
    isReloading = true;
    if (Animation && reloadPer == ReloadPer::Bullet) {
        int rounds = std::min(m_remainingClips, BulletsPerMagazine() - bulletsLeft());
        // The routine ends with isReloading still set. AddBullet then loads the rounds, and
        // FinishReload clears the flags.
        Animation->PlayReload(ReloadTime(), rounds, SplitReload);
        co_return;
    }
    if (Animation) Animation->PlayReload(ReloadTime(), 0, AnimationNone);
    if (Manager) Manager->HeadAnimation(HeadReloadBegin);
    // The magazine is paid for before the wait, so a resumed reload must not pay a second time.
    if (!inReloadMode && AmmoType == AmmunitionType::Clips && !HaveInfinityAmmo) --m_remainingClips;
    if (WeaponType() == GunType::Grenade) {
        for (GameObject* loaded : OnAmmoLauncher) loaded->SetActive(true);
    }
    co_await WaitSeconds(ReloadTime());
    FillMagazine();
    if (Manager) Manager->HeadAnimation(HeadIdle);
    inReloadMode = isReloading = false;
    m_canFire = m_canAim = true;
}

// With a magazine of 50, 12 rounds left and 30 spare, it adds min(30, 38) = 30: the gun holds 42
// and the spares drop to 0. Under infinite ammunition it adds 38 and the spares stay. A Clips gun
// is just filled, as DoReload has already taken its magazine.
void zv_Gun::FillMagazine() {
    if (AmmoType == AmmunitionType::Bullets) {
        int add = std::max(0, std::min(m_remainingClips, BulletsPerMagazine() - bulletsLeft()));
        if (HaveInfinityAmmo) add = BulletsPerMagazine() - bulletsLeft();
        SetBulletsLeft(bulletsLeft() + add);
        if (!HaveInfinityAmmo) m_remainingClips -= add;
    } else {
        SetBulletsLeft(BulletsPerMagazine());
    }
}

// Spares counted in rounds pay here round by round; spares counted in magazines pay one for the
// whole reload in FinishReload.
void zv_Gun::AddBullet(int bullet) {
    if (AmmoType == AmmunitionType::Bullets && !HaveInfinityAmmo) m_remainingClips -= bullet;
    SetBulletsLeft(bulletsLeft() + bullet);
}

void zv_Gun::FinishReload() {
    if (AmmoType == AmmunitionType::Clips && !HaveInfinityAmmo) --m_remainingClips;
    isReloading = false;
    m_canFire = m_canAim = true;
    inReloadMode = false;
}

void zv_Gun::CancelReloading() {
    if (Animation) Animation->CancelAnimation(WeaponAnimationType::Reload);
}

float zv_Gun::GetReloadTime() {
    if (reloadPer == ReloadPer::Bullet && Animation) {
        int rounds = std::min(m_remainingClips, BulletsPerMagazine() - bulletsLeft());
        return Animation->GetAnimationDuration(WeaponAnimationType::Reload, rounds);
    }
    return ReloadTime();
}

void zv_Gun::PlayReloadAudio(int part) {
    if (SoundReloadByAnim) return;
    if (part == 0)
        PlaySound(ReloadSound);
    else if (part == 1)
        PlaySound(ReloadSound2);
    else if (part == 2)
        PlaySound(ReloadSound3);
}

void zv_Gun::CheckBullets() {
    if (bulletsLeft() <= 0 && m_remainingClips >= 1 && AutoReload) Reload(0.2f);
}

bool zv_Gun::OnPickUpAmmo(int bullets, int projectiles, int gunID) {
    if ((gunID != -1 && gunID != GunID) || WeaponType() == GunType::Knife) return false;
    if (AmmoType == AmmunitionType::Bullets) {
        if (WeaponType() == GunType::Grenade) {
            m_remainingClips += projectiles;
            Notify(FormatText("+{0} {1}", {std::to_string(projectiles), Info().Name}));
            return true;
        }
        // With 10 clips of 50 the limit is 500 rounds: 480 spare plus 50 picked up gives 500, and
        // the message says +20.
        int limit = maxNumberOfClips * BulletsPerMagazine();
        if (m_remainingClips >= limit) return false;
        int before = m_remainingClips;
        m_remainingClips = std::max(0, std::min(before + bullets, limit));
        Notify(FormatText("+{0} {1} Bullets", {std::to_string(m_remainingClips - before), Info().Name}));
        return true;
    }
    if (m_remainingClips >= maxNumberOfClips) return false;
    int magazines = BulletsPerMagazine() > 0 ? bullets / BulletsPerMagazine() : 0;
    m_remainingClips = std::min(m_remainingClips + magazines, maxNumberOfClips);
    return true;
}

void zv_Gun::SetInifinityAmmo(bool infinity) {
    HaveInfinityAmmo = infinity;
    SetBulletsLeft(BulletsPerMagazine());
    if (AmmoType == AmmunitionType::Bullets) m_remainingClips *= BulletsPerMagazine();
}

float zv_Gun::DisableWeapon(bool isFastKill) {
    m_canAim = false;
    // Must come before StopAllRoutines, which ends DoReload in its wait: the flag carries the
    // unfinished reload over to the next DoReload.
    if (isReloading) isReloading = false, inReloadMode = true;
    m_canFire = false;
    if (Manager) Manager->HeadAnimation(HeadIdle);
    if (!isFastKill) StopAllRoutines();
    return Animation ? Animation->PlayTakeOut() : 0;
}

}  // namespace pelmix::shooter
