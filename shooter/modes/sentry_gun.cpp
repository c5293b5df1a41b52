#include "shooter/modes/sentry_gun.h"

#include <algorithm>
#include <cmath>

#include "shooter/net/frames.h"

namespace pelmix::shooter {
namespace {

constexpr float Degrees = 57.2957795f;
constexpr float AimSyncSeconds = 0.1f;

float PingPong(float value, float length) {
    const float cycle = std::fmod(value, length * 2);
    return length - std::abs(cycle - length);
}

// The signed difference of two yaws, in -180 .. 180.
float YawDelta(float from, float to) {
    float delta = std::fmod(to - from + 540.f, 360.f) - 180.f;
    return delta;
}

float YawTo(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * Degrees;
}

}  // namespace

bool zv_SentryGun::InView(World& world, Vec3 at) const {
    const Vec3 d = at - Position;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 0.01f || d.Length() > detectionRange) return false;
    // Strictly inside the cone about the turret's facing, in yaw and in height.
    if (std::abs(YawDelta(initialYaw, YawTo(Position, at))) >= fieldOfViewAngle / 2) return false;
    if (std::abs(std::atan2(d.y, flat) * Degrees) >= fieldOfViewAngle / 2) return false;
    RaycastHit hit;
    return !world.Physics().Linecast(Head(), at + Vec3(0, 0.9f, 0), hit, {.Mask = obstructionMask});
}

void zv_SentryGun::Detect(World& world, const std::vector<ZORVPlayer>& actors) {
    target = nullptr;
    targetBotViewId = -1;
    const ZORVPlayer* bestBot = nullptr;
    float bestPlayer = detectionRange + 1, bestBotDistance = detectionRange + 1;
    for (const ZORVPlayer& actor : actors) {
        if (!actor.Actor || !actor.isAlive || !actor.Actor->ActiveInHierarchy()) continue;
        const bool enemy = actor.Team != SentryTeam || (OneTeamMode && !actor.isRealPlayer);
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

void zv_SentryGun::Update(World& world, const std::vector<ZORVPlayer>& actors, double now, float deltaTime,
                          int64_t frame) {
    if (frame % std::max(1, detectionFrequency) == 0) Detect(world, actors);
    if (target && (!target->Actor || !target->Actor->ActiveInHierarchy())) target = nullptr;
    if (target) {
        // Within its yaw freedom only; past it the target is lost.
        const float look = YawTo(Position, target->Actor->Position());
        if (std::abs(YawDelta(initialYaw, look)) <= pingPongAngle) {
            desiredYaw = look;
        } else {
            target = nullptr;
        }
    }
    hasATarget = target != nullptr;
    if (!hasATarget) {
        targetBotViewId = -1;
        desiredYaw = initialYaw + PingPong(static_cast<float>(now) * rotationSpeed, 2 * pingPongAngle) - pingPongAngle;
    }
    const float acceleration = spinSpeed / std::max(0.01f, spinUpTime);
    currentSpinSpeed = std::clamp(currentSpinSpeed + (hasATarget ? 1 : -1) * acceleration * deltaTime, 0.f, spinSpeed);
    if (hasATarget && currentSpinSpeed >= spinSpeed) SentryFire(now);
    yaw += YawDelta(yaw, desiredYaw) * std::min(1.f, deltaTime * rotationDamping);
    _aimSyncTimer += deltaTime;
    if (_aimSyncTimer >= AimSyncSeconds - 0.001f && Send) {
        _aimSyncTimer = 0;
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

void zv_SentryGun::SentryFire(double now) {
    if (now < _nextFireTime) return;
    _nextFireTime = now + fireRate;
    ++Shots;
    if (targetBotViewId < 0 || !Send) return;
    PropertyTable damage;
    damage.Set("bot", targetBotViewId);
    damage.Set("owner", ownerViewId);
    damage.Set("dmg", bulletDamage);
    Send(EventCode::SentryDamageEvent, damage);
}

}  // namespace pelmix::shooter
