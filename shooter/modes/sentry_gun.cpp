/*
 * Runs a turret in one of two ways, chosen at its start by who owns it. The owner's path searches
 * for a target, sets the yaw to turn to, spins the barrels, fires, turns and then sends its aim.
 * The other peers' path takes that aim through ApplyAim and repeats the spin and turn with the
 * same code, so both sides move alike. The two meet in desiredYaw and hasATarget, which Spin and
 * Turn read. OnStart must come first, as it sets the position, facing, team and the Send and Shoot
 * callbacks.
 */
#include "shooter/modes/sentry_gun.h"

#include <algorithm>
#include <cmath>

#include "platform/json/json_value.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/object_health.h"
#include "shooter/net/frames.h"
#include "shooter/runtime/view.h"
#include "shooter/runtime/wire_vectors.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {
namespace {

constexpr float Degrees = 57.2957795f;
constexpr float AimSyncSeconds = 0.1f;
// The bullet leaves in front of the barrels, clear of the turret's own boxes.
constexpr float MuzzleReach = 1.3f;
constexpr float BulletRange = 600, BulletImpact = 10;

float PingPong(float value, float length) {
    // A triangle wave from 0 up to the length and back: with length 90, a value of 50 gives 50, 90
    // gives 90 and 130 gives 50 again.
    const float cycle = std::fmod(value, length * 2);
    return length - std::abs(cycle - length);
}

// The signed difference of two yaws, in -180 .. 180.
float YawDelta(float from, float to) {
    // Adding 540 before the remainder makes the turn take the short way round: from 350 to 10
    // gives 200, less 180, so 20 and not -340.
    return std::fmod(to - from + 540.f, 360.f) - 180.f;
}

float YawTo(Vec3 from, Vec3 to) {
    // Yaw 0 looks along +z and grows towards +x, so a point 5 ahead and 5 to the +x side is at 45
    // degrees.
    return std::atan2(to.x - from.x, to.z - from.z) * Degrees;
}

float YawOf(Quat rotation) {
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    return std::atan2(forward.x, forward.z) * Degrees;
}

}  // namespace

void zv_SentryGun::OnStart() {
    World& world = GetWorld();
    Position = Object().Position();
    // All three yaws begin equal, so the turret starts at rest. initialYaw then stays as the
    // centre of the view cone, the sweep and the yaw freedom.
    initialYaw = yaw = desiredYaw = YawOf(Object().Rotation());
    obstructionMask = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
    auto& context = MatchContextOf(world);
    if (const auto* view = Object().GetComponent<zv_LiteNetView>()) {
        ownerActorNumber = view->OwnerActorNumber;
        IsLocalOwner = view->IsMine();
        // The owner's team travels as the spawn's data; else the room's word on the owner.
        if (!view->InstantiationData.empty()) {
            SentryTeam = static_cast<Team>(ReadInt32(&view->InstantiationData.front(), 0));
        } else if (context.HasNetwork()) {
            if (const PlayerPtr owner = context.Session->RoomState.GetPlayer(ownerActorNumber)) {
                SentryTeam = zv_Extensions::GetPlayerTeam(*owner);
            }
        }
    }
    OneTeamMode = context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network());
    auto& manager = world.Service<zv_GameManager>();
    if (IsLocalOwner) {
        ownerViewId = manager.LocalPlayerViewID;
        Send = [&world](uint8_t code, const PropertyTable& table) {
            // On the match's server (a listen host's own turret) its bullets strike the bots of its world themselves.
            if (code == EventCode::SentryDamageEvent && MatchContextOf(world).IsAuthority()) return;
            MatchContextOf(world).Request(code, table);
        };
    }
    // The server draws no copies of its bullets.
    if (!Shoot && !world.IsServer()) {
        Shoot = [this, &world](Vec3 from, Vec3 to, bool hurts) {
            const Vec3 way = to - from;
            // Two points this close give no usable direction for the bullet's rotation.
            if (way.Length() < 0.01f) return;
            GameObject* shot = world.Service<WeaponPools>().Take("Bullet", from, Quat::LookRotation(way, Vec3::Up()));
            auto* bullet = shot ? shot->GetComponent<zv_Bullet>() : nullptr;
            if (!bullet) return;
            BulletData data;
            data.WeaponName = std::string(WeaponName);
            data.Damage = static_cast<float>(bulletDamage);
            data.ImpactForce = BulletImpact;
            data.Speed = bulletSpeed;
            data.Range = BulletRange;
            data.Position = Position;
            data.WeaponID = SentryGunWeaponId;
            // The two flags are opposites: the owner's shot is a local player's bullet, and a copy
            // is marked as a network one. A copy also carries the owner's view id in place of this
            // peer's own.
            data.isNetwork = !hurts;
            data.IsLocalPlayer = hurts;
            auto& match = world.Service<zv_GameManager>();
            data.ActorViewID = hurts ? match.LocalPlayerViewID : ownerViewId;
            if (hurts) data.ZORVActor = match.LocalActor;
            data.SetInaccuracity(world.Chance(), inaccuracyBase * 0.01f, inaccuracyMax);
            bullet->InitProjectile(std::move(data));
        };
    }
    // Entered under the owner's number, so the number must have been read from the view before
    // this.
    world.Service<zv_SentryRegistry>().ByOwner[ownerActorNumber] = this;
    if (auto* handler = world.Service<zv_KillStreakPort>().Handler) handler->AnnounceTurret(ownerActorNumber);
}

void zv_SentryGun::OnDestroy() {
    auto& registry = GetWorld().Service<zv_SentryRegistry>();
    // A newer turret of the same owner may have taken the entry, and the older one's end must not
    // erase it.
    if (registry.Find(ownerActorNumber) == this) registry.ByOwner.erase(ownerActorNumber);
}

void zv_SentryGun::OnUpdate() {
    World& world = GetWorld();
    const auto& time = world.Time();
    if (IsLocalOwner) {
        Update(world, world.Service<zv_GameManager>().OthersActorsInScene, time.Time, time.DeltaTime, time.FrameCount);
    } else {
        Follow(time.Time, time.DeltaTime);
    }
    // The head turns and the barrels roll where the turret is drawn.
    if (GameObject* head = Object().Find("Head")) head->SetLocalRotation(Quat::Euler(0, yaw - initialYaw, 0));
    if (GameObject* barrels = Object().Find("Barrels")) {
        const float turn = (yaw - initialYaw) / Degrees;
        // The barrels circle the head at a radius of 0.7 and a height of 1.2. The position is
        // local, so initialYaw is taken off: no turn gives (0, 1.2, 0.7), and 90 degrees gives
        // (0.7, 1.2, 0).
        barrels->SetLocalPosition(Vec3(std::sin(turn) * 0.7f, 1.2f, std::cos(turn) * 0.7f));
        barrels->SetLocalRotation(Quat::Euler(0, yaw - initialYaw, barrelRoll));
    }
}

Vec3 zv_SentryGun::Muzzle() const {
    // This is a world position, so the full yaw counts here, without initialYaw taken off.
    const float turn = yaw / Degrees;
    return Head() + Vec3(std::sin(turn), 0, std::cos(turn)) * MuzzleReach;
}

bool zv_SentryGun::InView(World& world, Vec3 at) const {
    const Vec3 d = at - Position;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A point straight above or below has no yaw to test, so it counts as out of view.
    if (flat < 0.01f || d.Length() > detectionRange) return false;
    // Strictly inside the cone about the turret's facing, in yaw and in height.
    if (std::abs(YawDelta(initialYaw, YawTo(Position, at))) >= fieldOfViewAngle / 2) return false;
    // With the default 60 degrees the limit is 30 each way: at 10 metres along the ground, a
    // target 5 higher is at about 26.6 degrees and passes, while one 6 higher is at about 31 and
    // does not.
    if (std::abs(std::atan2(d.y, flat) * Degrees) >= fieldOfViewAngle / 2) return false;
    RaycastHit hit;
    // The line runs from the head to 0.9 above the target's position, and only layers in
    // obstructionMask can block it.
    return !world.Physics().Linecast(Head(), at + Vec3(0, 0.9f, 0), hit, {.Mask = obstructionMask});
}

void zv_SentryGun::Detect(World& world, const std::vector<ZORVPlayer>& actors) {
    target = nullptr;
    targetBotViewId = -1;
    const ZORVPlayer* bestBot = nullptr;
    // Both start just past the range, so the first actor in view beats them. On equal distances
    // the earlier one in the list stays.
    float bestPlayer = detectionRange + 1, bestBotDistance = detectionRange + 1;
    for (const ZORVPlayer& actor : actors) {
        if (!actor.Actor || !actor.isAlive || !actor.Actor->ActiveInHierarchy()) continue;
        const bool enemy = actor.Team != SentryTeam || (OneTeamMode && !actor.isRealPlayer);
        // The view id's hundred thousands are compared with the owner's actor number: 300001 /
        // 100000 is 3, so it belongs to actor 3. This keeps the owner himself from being a target
        // in one-team mode.
        if (!enemy || (OneTeamMode && actor.isRealPlayer && actor.ActorViewID / 100000 == ownerActorNumber)) continue;
        const Vec3 at = actor.Actor->Position();
        const float distance = Distance(at, Position);
        if (!InView(world, at)) continue;
        if (actor.isRealPlayer && distance < bestPlayer) {
            bestPlayer = distance;
            target = &actor;
        } else if (!actor.isRealPlayer && distance < bestBotDistance) {
            bestBotDistance = distance;
            bestBot = &actor;
        }
    }
    // A player first; a bot only when no player is in view.
    if (!target && bestBot) {
        target = bestBot;
        targetBotViewId = bestBot->ActorViewID;
    }
}

void zv_SentryGun::Spin(float deltaTime) {
    // With the defaults the barrels gain 1000 a second, reaching full speed after one second, and
    // lose it at the same rate. The lower bound on spinUpTime prevents a division by zero.
    const float acceleration = spinSpeed / std::max(0.01f, spinUpTime);
    currentSpinSpeed = std::clamp(currentSpinSpeed + (hasATarget ? 1 : -1) * acceleration * deltaTime, 0.f, spinSpeed);
    barrelRoll = std::fmod(barrelRoll + currentSpinSpeed * deltaTime, 360.f);
}

void zv_SentryGun::Turn(float deltaTime) {
    // Each frame closes a share of the remaining gap: at damping 2, a frame of 0.05 seconds closes
    // a tenth. The cap of 1 keeps a long frame from overshooting.
    yaw += YawDelta(yaw, desiredYaw) * std::min(1.f, deltaTime * rotationDamping);
}

void zv_SentryGun::Update(World& world, const std::vector<ZORVPlayer>& actors, double now, float deltaTime,
                          int64_t frame) {
    // The lower bound makes a frequency of 0 or less search on every frame instead of dividing by
    // zero.
    if (frame % std::max(1, detectionFrequency) == 0) {
        Detect(world, actors);
        _targetName = target ? target->Name : std::string();
    } else {
        // The match's list changes between searches: the target is found again by its name, never kept by place.
        const auto found = std::ranges::find(actors, _targetName, &ZORVPlayer::Name);
        target = _targetName.empty() || found == actors.end() ? nullptr : &*found;
    }
    // A target found by name may have died or been deactivated since the last search.
    if (target && (!target->Actor || !target->isAlive || !target->Actor->ActiveInHierarchy())) target = nullptr;
    if (target) {
        // Within its yaw freedom only; past it the target is lost.
        const float look = YawTo(Position, target->Actor->Position());
        // By default the freedom is 45 degrees and the cone's half is 30, so a target that leaves
        // the cone can still be followed up to 45 until the next search, which demands the cone
        // again.
        if (std::abs(YawDelta(initialYaw, look)) <= pingPongAngle) {
            desiredYaw = look;
            _aimPoint = target->Actor->Position() + Vec3(0, target->isRealPlayer ? 1.2f : 1.1f, 0);
        } else {
            target = nullptr;
        }
    }
    // Must be settled before Spin, which speeds up or slows down by it.
    hasATarget = target != nullptr;
    if (!hasATarget) {
        targetBotViewId = -1;
        // The sweep depends on the time alone: at the defaults it goes from -45 to +45 degrees
        // about initialYaw in 4.5 seconds and back in another 4.5.
        desiredYaw = initialYaw + PingPong(static_cast<float>(now) * rotationSpeed, 2 * pingPongAngle) - pingPongAngle;
    }
    Spin(deltaTime);
    // Spin clamps the speed to exactly spinSpeed, so this comparison is met once the barrels are
    // fully up.
    if (hasATarget && currentSpinSpeed >= spinSpeed) SentryFire(now);
    Turn(deltaTime);
    _aimSyncTimer += deltaTime;
    // The small allowance accepts frame times that add up to just under a tenth of a second, such
    // as six frames at 60 a second, rather than waiting for a seventh.
    if (_aimSyncTimer >= AimSyncSeconds - 0.001f && Send) {
        _aimSyncTimer = 0;
        // The yaw being turned to is sent, not the present one, since the receivers damp their own
        // turn towards it.
        const Quat rotation = Quat::Euler(0, desiredYaw, 0);
        PropertyTable aim;
        aim.Set("actor", ownerActorNumber);
        aim.Set("rx", rotation.x);
        aim.Set("ry", rotation.y);
        aim.Set("rz", rotation.z);
        aim.Set("rw", rotation.w);
        aim.Set("ht", hasATarget);
        Send(EventCode::SentryAimEvent, aim);
    }
}

void zv_SentryGun::ApplyAim(const PropertyTable& aim) {
    if (IsLocalOwner) return;
    const auto rotation = ReadQuaternion(aim, "r");
    // Aim data without a readable rotation leaves the last yaw to turn to in place.
    if (rotation) desiredYaw = YawOf(*rotation);
    hasATarget = aim.ReadTrue("ht");
}

void zv_SentryGun::Follow(double now, float deltaTime) {
    Spin(deltaTime);
    Turn(deltaTime);
    // The copies of its bullets, at its rate along its aim, once its barrels turn at full speed.
    if (!hasATarget || currentSpinSpeed < spinSpeed || now < _nextFireTime || !Shoot) return;
    _nextFireTime = now + fireRate;
    const float turn = yaw / Degrees;
    // A copy flies along the present yaw, level, for the detection range, as the target's position
    // is not part of the aim message.
    Shoot(Muzzle(), Muzzle() + Vec3(std::sin(turn), 0, std::cos(turn)) * detectionRange, false);
}

void zv_SentryGun::SentryFire(double now) {
    if (now < _nextFireTime) return;
    // Counted from this shot and not from when it was due, so a slow frame is not made up for with
    // a burst.
    _nextFireTime = now + fireRate;
    ++Shots;
    // Its bullet is its owner's: it hurts the players it meets as his shots do.
    if (Shoot) Shoot(Muzzle(), _aimPoint, true);
    // The id stays -1 while the target is a player, so only shots at bots send damage.
    if (targetBotViewId < 0 || !Send) return;
    PropertyTable damage;
    damage.Set("bot", targetBotViewId);
    damage.Set("owner", ownerViewId);
    damage.Set("dmg", bulletDamage);
    Send(EventCode::SentryDamageEvent, damage);
}

void RegisterSentryGun(World& world) {
    RegisterObjectHealth(world);
    // A template can set the range and the fire rate, with the component's own values as
    // fallbacks; the other tuning fields keep their defaults here.
    world.Service<ComponentFactory>().Register("zv_SentryGun", [](GameObject& object, const JsonValue& settings) {
        auto& turret = object.AddComponent<zv_SentryGun>();
        turret.detectionRange = static_cast<float>(settings["detectionRange"].AsDouble(turret.detectionRange));
        turret.fireRate = static_cast<float>(settings["fireRate"].AsDouble(turret.fireRate));
    });
}

}  // namespace pelmix::shooter
