/*
 * Decides each tick whether the held gun fires by itself, by casting a ray from its owner's camera
 * and charging a timer while the ray meets an enemy. Fire passes to OnOverEnemy or ResetParamt,
 * which share the charge in `waitTime` and the time of the last full charge.
 */
#include "shooter/weapons/auto_fire.h"

#include <algorithm>

#include "shooter/core/match_facade.h"
#include "shooter/engine/physics.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/explosion.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/hit_boxes.h"

namespace pelmix::shooter {

namespace {
constexpr float KnifeReach = 3;
// Looking away for less than this keeps the charge.
constexpr double LookAwayGrace = 0.22;
}  // namespace

bool zv_AutoWeaponFire::Fire(zv_Gun& gun) {
    if (!(Enabled ? Enabled() : AutoFire) || !gun.Owner) {
        BarShown = false;
        return false;
    }
    GunType type = gun.Info().Type;
    if (type == GunType::Grenade) return false;
    // With the default values a sniper looks 45 * 2 = 90 m ahead.
    float reach = type == GunType::Knife    ? KnifeReach
                  : type == GunType::Sniper ? detectRange * SniperRangeMultiplier
                                            : detectRange;
    GameObject& camera = gun.Owner->PlayerCamera();
    RaycastHit hit;
    bool enemy = false;
    if (GetWorld().Physics().Raycast(camera.Position(), camera.Forward(), reach, hit,
                                     {ShotLayers, true, &gun.Owner->PlayerRoot()})) {
        bool body = hit.Object->CompareTag(zv_ZORV::BodyPartTag) || hit.Object->CompareTag(zv_ZORV::BotTag);
        auto* boxes = body ? hit.Root->GetComponentInChildren<zv_HitBoxManager>() : nullptr;
        Team mine = gun.Owner->LocalActor().Team;
        bool oneTeam = GetWorld().Service<zv_WeaponRules>().OneTeamMode;
        // A body with no health manager to tell its team counts as an enemy, and so does everyone
        // when the owner has no team.
        enemy = body && (oneTeam || !boxes || !boxes->healthManager || boxes->healthManager->PlayerTeam() != mine ||
                         mine == Team::None);
    }
    if (enemy) return OnOverEnemy();
    ResetParamt();
    return false;
}

// At 20 ms a tick and a delay of 0.35 s, the 18th tick fills the charge and fires. It then stays
// full, so the following ticks fire too.
bool zv_AutoWeaponFire::OnOverEnemy() {
    HitSome = true;
    if (waitTime < autoFireDelay) {
        waitTime = std::min(autoFireDelay, waitTime + GetWorld().Time().DeltaTime);
        BarShown = true;
        BarFill = autoFireDelay > 0 ? waitTime / autoFireDelay : 1;
        if (waitTime < autoFireDelay) return false;
    }
    BarShown = false;
    LastOverTime = GetWorld().Time().Time;
    return true;
}

// The grace runs from the last full charge or manual shot, not from the last sight of an enemy.
void zv_AutoWeaponFire::ResetParamt() {
    if (!HitSome || GetWorld().Time().Time - LastOverTime <= LookAwayGrace) return;
    HitSome = false;
    BarShown = false;
    waitTime = 0;
}

void zv_AutoWeaponFire::OnManualFire() {
    HitSome = true;
    LastOverTime = GetWorld().Time().Time;
    ResetParamt();
}

}  // namespace pelmix::shooter
