// The bot's weapon: whether a firing request becomes a shot, its pace, bursts, reloads and grenades on the
// authority, traced there where the shot lands; and the same shots, reloads and grenades shown on the other peers.
#include <cmath>

#include "platform/log/log.h"
#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/game_data.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/runtime/view.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

constexpr double GrenadeWait = 3.3;
constexpr double ThrowDelay = 0.2;
constexpr double ReloadStartDelay = 0.25;
constexpr double ReloadSoundGap = 0.5;
// The grenade of the game data, which is what a bot throws.
constexpr int GrenadeGunId = 4;
// Damage falls in a straight line from GrenadeDamage at the centre to nothing at this distance: a
// target 2 units away takes 100 * (1 - 2 / 8) = 75.
constexpr float GrenadeRadius = 8;
constexpr int GrenadeDamage = 100;
constexpr float LaunchSpeed = 15;

// The spread's base and most by accuracy: the shot's sideways and upward push, each drawn within the most and
// multiplied by the base, beside its flight at the bots' bullet speed.
std::pair<float, float> Spread(AIWeaponAccuracy accuracy) {
    switch (accuracy) {
        case AIWeaponAccuracy::Pro: return {2, 3};
        case AIWeaponAccuracy::Casual: return {3, 6};
        case AIWeaponAccuracy::Novice: return {5, 10};
    }
    // Reached only by a value outside the three named ones, which then shoots like Casual.
    return {3, 6};
}
constexpr float BotBulletSpeed = 300;

// The way a bot's bullet flies: along the aim at the bullet speed, plus the spread in the aim's own axes.
Vec3 Scatter(Vec3 direction, AIWeaponAccuracy accuracy, Random& chance) {
    const auto [base, most] = Spread(accuracy);
    BulletData shot;
    shot.SetInaccuracity(chance, base, most);
    const Quat aim = Quat::LookRotation(direction, Vec3::Up());
    // The rotation carries the push from the aim's own axes into the world's. Normalizing leaves
    // only a direction, so spread turns the shot without changing its reach: a sideways push of 6
    // beside 300 forward turns it by about 1.1 degrees, a push of 50 by about 9.5.
    return (direction * BotBulletSpeed + aim * shot.Inaccuracity).Normalized();
}

// A bot's damage, shot or grenade, as what it strikes takes it: never a real player's.
DamageData BotDamage(const std::string& name, Team team, int view, int gunId, int amount, Vec3 origin) {
    DamageData damage;
    damage.Damage = amount;
    damage.From = name;
    damage.Cause = DamageCause::Bot;
    // Despite the field's name this is a position: the firing point for a shot, the landing point
    // for a grenade.
    damage.Direction = origin;
    damage.GunID = gunId;
    damage.ActorViewID = view;
    damage.ZORVActor.Name = name;
    damage.ZORVActor.Team = team;
    damage.ZORVActor.isRealPlayer = false;
    return damage;
}

DamageData BotShotDamage(const zv_AIShooterAgent& brain, int gunId, int amount, Vec3 origin) {
    return BotDamage(brain.AIName, brain.AITeam, brain.ViewId(), gunId, amount, origin);
}

}  // namespace

// The result is dereferenced unchecked, so the agent component must sit on the same object as this
// one.
zv_AIShooterAgent& zv_AIShooterAttack::Brain() const {
    return *Object().GetComponent<zv_AIShooterAgent>();
}

void zv_AIShooterAttack::EnsureWeapons() {
    // The settings are taken once. A later call must not load them again, or it would undo a slot
    // changed by SyncGunRaceWeapon and refill the grenades already thrown.
    if (_weaponsLoaded) return;
    _weaponsLoaded = true;
    const BotSettings& settings = BotSettingsOf(GetWorld());
    aiWeapons = settings.Weapons;
    Grenades = settings.Grenades;
}

void zv_AIShooterAttack::OnStart() {
    // A proxy may have been told its gun before its first frame.
    EnsureWeapons();
    attackTime = GetWorld().Time().Time;
    if (Brain().isMaster) ApplyStartingWeapon();
}

void zv_AIShooterAttack::ApplyStartingWeapon() {
    zv_AIShooterAgent& brain = Brain();
    if (aiWeapons.empty()) return;
    zv_BotsHost& host = zv_BotsHost::Of(GetWorld());
    // When the host has given the bot its weapon, the random pick and its event below are skipped.
    if (host.ApplyBotStartingWeapon(brain)) return;
    SyncAIWeapon(GetWorld().Chance().Next(static_cast<int>(aiWeapons.size())));
    PropertyTable event;
    event.Set("viewId", brain.ViewId());
    // The slot is read back after SyncAIWeapon has clamped it, so the peers hear of the one really
    // held.
    event.Set("weaponId", WeaponID);
    host.Send(EventCode::BotWeaponEvent, event);
}

// Null whenever the slot lies outside the list, which is why callers test the result before using
// it.
const zv_AIWeapon* zv_AIShooterAttack::Weapon() const {
    return WeaponID >= 0 && WeaponID < static_cast<int>(aiWeapons.size()) ? &aiWeapons[WeaponID] : nullptr;
}

void zv_AIShooterAttack::SyncAIWeapon(int id) {
    EnsureWeapons();
    if (aiWeapons.empty()) return;
    // An id outside the list is pulled to its nearest end: with three weapons, 7 becomes 2 and -1
    // becomes 0. The empty list has to leave earlier, because std::clamp needs its upper bound to
    // be no less than its lower one.
    WeaponID = std::clamp(id, 0, static_cast<int>(aiWeapons.size()) - 1);
    bullets = aiWeapons[WeaponID].Bullets;
}

void zv_AIShooterAttack::SyncGunRaceWeapon(int slot, int gunId) {
    EnsureWeapons();
    if (aiWeapons.empty()) return;
    zv_AIWeapon& weapon = aiWeapons[std::clamp(slot, 0, static_cast<int>(aiWeapons.size()) - 1)];
    // The slot is rewritten before SyncAIWeapon, which loads the magazine from it; the other order
    // would leave the old gun's bullet count.
    weapon.ReconfigureForGunId(gunId, GameDataOf(GetWorld()).GetWeapon(gunId));
    SyncAIWeapon(slot);
}

void zv_AIWeapon::ReconfigureForGunId(int gunId, const zv_GunInfo& gun) {
    GunID = gunId;
    bulletsPerShot = gun.Type == GunType::Shotgun ? 6 : 1;
    maxFollowingShots = gun.Type == GunType::Sniper ? 2 : 5;
    // A gun without a magazine size leaves the slot's former count in place.
    if (gun.Magazine > 0) Bullets = gun.Magazine;
}

int zv_AIShooterAttack::GetMaxFollowingShots() const {
    const zv_AIWeapon* weapon = Weapon();
    return weapon ? weapon->maxFollowingShots : 0;
}

Vec3 zv_AIShooterAttack::GetFirePosition() const {
    return Object().Position() + Vec3{0, 1.5f, 0} + Object().Forward() * 0.5f;
}

void zv_AIShooterAttack::Fire(FireReason reason) {
    zv_AIShooterAgent& brain = Brain();
    if (!canFire || brain.isDeath) return;
    // The authority refreshes its sight first, so the obstacle test that follows doesn't rest on
    // an older check.
    if (brain.isMaster) brain.UpdateLineOfSight();
    if (brain.ObstacleBetweenTarget) return;
    const BotSettings& settings = BotSettingsOf(GetWorld());
    if (reason != FireReason::Forced) {
        if (settings.ForceFireWhenTargetClose && brain.CachedTargetDistance < 10) {
            // Raising the reason does more than skip the in-front test: a close shot asked for as
            // OnMove also loses the longer OnMove wait further down.
            reason = FireReason::Forced;
        } else if (!brain.playerInFront) {
            return;
        }
    }
    const zv_AIWeapon* weapon = Weapon();
    if (!weapon || !brain.Target) return;
    // A target whose name carries this mark counts as dead: the agent is told to finish with it
    // and no bullet is spent.
    if (brain.Target->Name().find("(die)") != std::string::npos) return brain.KillTheTarget();
    World& world = GetWorld();
    const double now = world.Time().Time;
    if (attackTime > now) return;
    // The skill's gate: it has answered the sight of its enemy and faces its aim.
    if (!brain.ReadyToShoot()) return;
    Random& chance = world.Chance();
    const zv_GunInfo& gun = GameDataOf(world).GetWeapon(weapon->GunID);
    // The slower of gun and skill sets the pace: a gun interval of 0.1 with a trigger gap of 0.25
    // gives 0.25 seconds between shots.
    const double pace = std::max<double>(gun.FireRate, settings.Skill.TriggerGap);
    // A grenade needs stock, enough distance and more than five shots since the burst counter was
    // last cleared; even then the roll passes only about one time in six. It takes the place of
    // the bullet for this call.
    if (Grenades > 0 && brain.TargetDistance() >= settings.MinumumDistanceForGranades && FollowingShoots > 5 &&
        chance.Next(0, 200) > 165) {
        attackTime = now + GrenadeWait;
        const Vec3 target = brain.PerceivedTargetPosition();
        const Vec3 from = GetFirePosition();
        _grenade =
            StartRoutine(ThrowGrenade(GetVelocity(from, target, world.Physics().Gravity()), target - from, false));
        return;
    }
    // It does not pull the trigger at every chance, each one it lets go costing it a shot's time.
    if (chance.NextDouble() >= settings.Skill.FireChance) {
        attackTime = now + pace;
        return;
    }
    // Shots on the move come slower: a pace of 0.2 becomes a wait between 0.4 and 1 second.
    attackTime = now + (reason == FireReason::OnMove ? pace * chance.NextDouble(2, 5) : pace);
    const Vec3 origin = GetFirePosition();
    const Vec3 aim = brain.AimPoint(origin);
    const int pellets = gun.Type == GunType::Shotgun ? std::max(1, weapon->bulletsPerShot) : 1;
    // All pellets share one origin and aim point, and each draws its own scatter and is traced
    // alone. The whole blast still costs one bullet and sends one event.
    for (int i = 0; i < pellets; ++i) TryApplyBotFirePlayerDamage(origin, aim, *weapon);
    ++ShotsFired;
    --bullets;
    ++FollowingShoots;
    PropertyTable event;
    event.Set("viewId", brain.ViewId());
    WriteVector3(event, "p", origin);
    WriteVector3(event, "l", aim);
    zv_BotsHost::Of(world).Send(EventCode::BotFireEvent, event);
    if (bullets <= 0) {
        // Firing stays shut until Reload reaches its end or ResetAfterRevive opens it again.
        canFire = false;
        _reload = StartRoutine(Reload());
    } else if (FollowingShoots > GetMaxFollowingShots() && chance.Next(0, 15) > 12) {
        FollowingShoots = 0;
        attackTime += chance.NextDouble(0.01, 5);
    }
    IsFiring = true;
}

void zv_AIShooterAttack::TryApplyBotFirePlayerDamage(Vec3 origin, Vec3 aimPoint, const zv_AIWeapon& weapon) {
    World& world = GetWorld();
    zv_AIShooterAgent& brain = Brain();
    const zv_GunInfo& gun = GameDataOf(world).GetWeapon(weapon.GunID);
    const Vec3 way = aimPoint - origin;
    // An aim point this near the muzzle gives no usable direction. Nothing is traced, though Fire
    // still counts the shot and its bullet.
    if (way.Length() < 0.05f) return;
    const Vec3 direction = Scatter(way.Normalized(), BotSettingsOf(world).Behavior.weaponAccuracy, world.Chance());
    CastOptions options;
    options.Mask = ShotLayers;
    // The bot's own colliders are left out, or a ray starting this close to its body could strike
    // them.
    options.Ignore = &Object().Root();
    RaycastHit hit;
    const float range = gun.Range > 0 ? static_cast<float>(gun.Range) : 100.f;
    const bool struck = world.Physics().Raycast(origin, direction, range, hit, options) && hit.Object;
    zv_LiteNetDiagnostics::LogBotCombat("Fire", brain.AIName, brain.Target ? brain.Target->Name() : "null",
                                        brain.ObstacleBetweenTarget, struck ? hit.Object->Name() : "");
    if (!struck) return;
    auto* box = hit.Object->GetComponent<zv_HitBox>();
    // A vehicle, or whatever else takes damage: the bot's hit, which the vehicle tells every machine of.
    if (!box) {
        if (IZORVDamageable* target = FindDamageable(*hit.Object))
            target->ReceiveDamage(BotShotDamage(brain, weapon.GunID, gun.Damage, origin));
        return;
    }
    if (!box->hitBoxManager || !box->hitBoxManager->healthManager) return;
    IPlayerHealth* victim = box->hitBoxManager->healthManager;
    if (!victim->IsAlive() || victim->SpawnProtected()) return;
    zv_BotsHost& host = zv_BotsHost::Of(world);
    const Team victimTeam = victim->PlayerTeam();
    // Team.None never counts as friendly, so a victim without a team can be hurt in every mode; in
    // one-team mode this test spares nobody.
    if (!host.OneTeamMode() && !host.FriendlyFire() && victimTeam != Team::None && victimTeam == brain.AITeam) {
        return;
    }
    const DamageData damage = BotShotDamage(brain, weapon.GunID, gun.Damage, origin);
    const bool human = !hit.Object->Root().GetComponent<zv_AIShooterAgent>();
    if (human) {
        if (const auto* view = hit.Object->Root().GetComponent<zv_LiteNetView>()) {
            // The shooter is noted before the damage is dealt, so the note already stands if this
            // hit is the one that kills.
            host.NoteBotDamageTo(view->OwnerActorNumber, brain.AIName);
            zv_LiteNetDiagnostics::LogBotPlayerHit(brain.AIName, view->OwnerName, damage.Damage, hit.Object->Tag());
        }
    }
    box->ReceiveDamage(damage);
}

Routine zv_AIShooterAttack::Reload() {
    zv_AIShooterAgent& brain = Brain();
    PropertyTable event;
    event.Set("viewId", brain.ViewId());
    zv_BotsHost::Of(GetWorld()).Send(EventCode::BotReloadEvent, event);
    co_await WaitSeconds(ReloadStartDelay);
    if (brain.isDeath) co_return;
    const zv_AIWeapon* weapon = Weapon();
    const zv_GunInfo& gun = GameDataOf(GetWorld()).GetWeapon(weapon ? weapon->GunID : 0);
    // The whole reload takes 0.25 seconds plus the longer of the two times: 2.25 for a ReloadTime
    // of 2, and 0.75 for one of 0.3.
    co_await WaitSeconds(std::max<double>(ReloadSoundGap, gun.ReloadTime));
    // Death is tested after each wait, since the bot can die during it; a dead bot gets neither
    // bullets nor permission to fire.
    if (brain.isDeath) co_return;
    if (weapon) bullets = weapon->Bullets;
    canFire = true;
}

Routine zv_AIShooterAttack::ThrowGrenade(Vec3 velocity, Vec3 forward, bool network) {
    const zv_AIWeapon* weapon = Weapon();
    if (!weapon) co_return;
    zv_AIShooterAgent& brain = Brain();
    World& world = GetWorld();
    attackTime = world.Time().Time + GameDataOf(world).GetWeapon(weapon->GunID).FireRate;
    co_await WaitSeconds(ThrowDelay);
    if (brain.isDeath) co_return;
    if (network) co_return;
    // The grenade is spent only after the throw delay, so a bot that dies during it keeps its
    // stock.
    --Grenades;
    ++GrenadesThrown;
    PropertyTable event;
    event.Set("viewId", brain.ViewId());
    WriteVector3(event, "v", velocity);
    WriteVector3(event, "f", forward);
    zv_BotsHost& host = zv_BotsHost::Of(world);
    host.Send(EventCode::BotGrenadeEvent, event);
    // The authority's grenade flies its arc and bursts where it comes down, after its fuse.
    const Vec3 start = GetFirePosition();
    const Vec3 gravity = world.Physics().Gravity();
    Vec3 landing = start;
    // The arc is worked out at once in steps of 0.02 seconds, each casting a ray as long as the
    // distance covered in that step. If nothing is struck within 3 seconds, the last point
    // computed serves as the landing.
    for (float t = 0; t < 3; t += 0.02f) {
        const Vec3 at = start + velocity * t + gravity * (0.5f * t * t);
        RaycastHit ground;
        CastOptions options;
        options.Mask = LayerBit(12);
        const Vec3 step = velocity + gravity * t;
        if (world.Physics().Raycast(at, step.Normalized(), step.Length() * 0.02f, ground, options)) {
            // Lifted slightly off the surface, so that the wall checks in GrenadeBurst don't start
            // inside the ground.
            landing = ground.Point + Vec3{0, 0.1f, 0};
            break;
        }
        landing = at;
    }
    const std::string thrower = brain.AIName;
    const Team team = brain.AITeam;
    const int view = brain.ViewId();
    // The host runs the burst, so OnDeath stopping this routine can't cancel a grenade already
    // thrown. Name, team and view are copied because the bot may be gone by then. The 3 seconds
    // run from the throw, not from the landing.
    host.After(3, [&world, landing, thrower, team, view] { GrenadeBurst(world, landing, thrower, team, view); });
}

void zv_AIShooterAttack::GrenadeBurst(World& world, Vec3 landing, const std::string& thrower, Team team, int view) {
    zv_BotsHost& host = zv_BotsHost::Of(world);
    for (GameObject* target : host.Targets()) {
        auto* boxes = target->GetComponent<zv_HitBoxManager>();
        if (!boxes || !boxes->healthManager || boxes->hitBoxes.empty() || boxes->healthManager->SpawnProtected()) {
            continue;
        }
        const Vec3 centre = target->Position() + Vec3{0, 1, 0};
        const float distance = Distance(centre, landing);
        if (distance >= GrenadeRadius) continue;
        RaycastHit wall;
        CastOptions options;
        options.Mask = LayerBit(12);
        // A wall between the burst and the target's middle shields it fully. At almost no distance
        // the line has no length worth testing.
        if (distance > 0.05f && world.Physics().Linecast(landing, centre, wall, options)) continue;
        const Team victim = boxes->healthManager->PlayerTeam();
        // The thrower is recognised by its view and passes the team test, so its own grenade can
        // hurt it.
        const bool self =
            target->GetComponent<zv_AIShooterAgent>() && target->GetComponent<zv_AIShooterAgent>()->ViewId() == view;
        if (!self && !host.OneTeamMode() && !host.FriendlyFire() && victim != Team::None && victim == team) continue;
        // The fraction is cut off: at 3 units 62.5 becomes 62. Near the rim, as at 7.95 units, the
        // amount becomes 0 and the target is skipped.
        const int amount = static_cast<int>(GrenadeDamage * (1 - distance / GrenadeRadius));
        if (amount < 1) continue;
        if (!target->GetComponent<zv_AIShooterAgent>()) {
            if (const auto* owner = target->GetComponent<zv_LiteNetView>()) {
                host.NoteBotDamageTo(owner->OwnerActorNumber, thrower);
            }
        }
        boxes->healthManager->DoDamage(BotDamage(thrower, team, view, GrenadeGunId, amount, landing));
    }
}

void zv_AIShooterAttack::RpcAIFire(Vec3, Vec3) {
    // Only the count moves here; no ray is traced and no damage is dealt.
    if (!Brain().isDeath) ++ShotsFired;
}

void zv_AIShooterAttack::RpcReload() {}

void zv_AIShooterAttack::FireGrenadeRPC(Vec3, Vec3) {
    if (!Brain().isDeath) ++GrenadesThrown;
}

// Solves for the launch at exactly LaunchSpeed that meets the target. Squaring the speed gives a
// quadratic in the flight time squared, with a, b and c as its parts. For a target 10 units away
// on the level and gravity of 10 downward, a is 225, b is 100 and c is 40625, so the flight takes
// about 2.92 seconds, at 3.4 forward and 14.6 up.
Vec3 zv_AIShooterAttack::GetVelocity(Vec3 from, Vec3 target, Vec3 gravity) {
    const Vec3 d = target - from;
    const float speed2 = LaunchSpeed * LaunchSpeed;
    const float a = Dot(d, gravity) + speed2;
    const float b = Dot(gravity, gravity);
    const float c = a * a - Dot(d, d) * b;
    // A negative c means the target is out of reach at this speed, as at 30 units on the level
    // with gravity of 10. Without gravity the division below would fail. Both cases get a fixed
    // lob toward the target.
    if (c < 0 || b <= 0) {
        const Vec3 flat{d.x, 0, d.z};
        return flat.Normalized() * LaunchSpeed + Vec3{0, 10.5f, 0};
    }
    // Adding the root picks the longer of the two flight times, the high arc; subtracting it would
    // give the flat one.
    const float time = std::sqrt(2 * (a + std::sqrt(c)) / b);
    return d / time - gravity * (time / 2);
}

void zv_AIShooterAttack::OnDeath() {
    // A reload left running could set canFire again after the bot has died.
    StopRoutine(_reload);
    StopRoutine(_grenade);
    IsFiring = false;
    canFire = false;
}

void zv_AIShooterAttack::ResetAfterRevive() {
    // OnDeath stopped any reload under way, so nothing else would reopen firing or refill the
    // magazine.
    canFire = true;
    IsFiring = false;
    if (const zv_AIWeapon* weapon = Weapon()) bullets = weapon->Bullets;
}

}  // namespace pelmix::shooter
