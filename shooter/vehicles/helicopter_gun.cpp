/*
 * Runs a rapid-fire gun in two halves that meet in Receive. For a local trigger pull, Fire checks
 * the overheat and the fire clock, picks the muzzle and builds the shot's start and direction; the
 * shot then goes out through SendVehicleShot, or straight to Receive when that returns false.
 * Receive flies the bullet and is the one place that adds heat, so heat follows shots heard, not
 * triggers pulled. OnUpdate works from the times of the last shot and of the overheat to cool the
 * gun, end the overheat and drive the loop's sound.
 */
#include "shooter/vehicles/helicopter_gun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shooter/core/utility.h"
#include "shooter/engine/sound.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/vehicle_gun.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "shooter/weapons/bullet.h"

namespace pelmix::shooter {

namespace {
// Sparks of one shot's flash.
constexpr int MuzzleFlashParticles = 6;
}  // namespace

namespace {

constexpr float AimRange = 4000;
// Firing the gun slows the pilot's turns to this share.
constexpr float FiringYawShare = 0.3f;
constexpr float HeatTolerance = 1e-4f;

Vec3 UnitOrZero(Vec3 v) {
    return v.Length() < 1e-5f ? Vec3{} : v.Normalized();
}

}  // namespace

void zv_HelicopterGun::OnCreate() {
    SetCooldown(cooldown);
    if (turretLoopSource) {
        turretLoopSource->Loop = true;
        turretLoopSource->PlayOnStart = false;
        turretLoopSource->Stop();
        _loopClip = turretLoopSource->Clip();
    }
}

// The Loop flag tells the firing loop from the overheat clip, which plays on the same source with
// Loop off; without that test OnUpdate would cut the overheat clip short.
bool zv_HelicopterGun::LoopPlaying() const {
    return turretLoopSource && turretLoopSource->IsPlaying() && turretLoopSource->Loop;
}

// Steady fire reaches the threshold in timeToOverheat: 1 * 0.06 / 6 = 0.01 a shot, so a hundred
// shots. The share is worked out only here, so a later change to overheatThreshold or
// timeToOverheat needs another call to take effect.
void zv_HelicopterGun::SetCooldown(float seconds) {
    cooldown = std::max(0.f, seconds);
    _heatPerShot = overheatThreshold * std::max(cooldown, 0.001f) / std::max(timeToOverheat, 0.01f);
}

void zv_HelicopterGun::ForceCooldown() {
    _heat01 = 0;
    _overheated = false;
    if (LoopPlaying()) turretLoopSource->Stop();
}

// Leaves _muzzleIndex on the next muzzle, so the one just used is the index before it, wrapping at
// zero. A null entry still takes its turn and fires from the gun's own object.
GameObject& zv_HelicopterGun::NextFirePoint() {
    if (firePoints.empty()) return Object();
    GameObject* point = firePoints[_muzzleIndex % firePoints.size()];
    _muzzleIndex = (_muzzleIndex + 1) % firePoints.size();
    return point ? *point : Object();
}

// The ray starts at the given point, not at the reference, so the shot runs parallel to the
// reference's forward.
Vec3 zv_HelicopterGun::AimPoint(Vec3 from) {
    if (!centerReference) return Object().Position() + Object().Forward() * AimRange;
    const Vec3 way = UnitOrZero(centerReference->Forward());
    RaycastHit hit;
    if (GetWorld().Physics().Raycast(from, way, AimRange, hit, {aimMask, true, &Object().Root()})) return hit.Point;
    return from + way * AimRange;
}

Vec3 zv_HelicopterGun::Spread(Vec3 direction) {
    if (spreadDeg <= 1e-4f) return direction;
    auto& chance = GetWorld().Chance();
    const float a = spreadDeg * Deg2Rad;
    const auto u1 = static_cast<float>(chance.NextDouble(0, 1));
    const auto u2 = static_cast<float>(chance.NextDouble(0, 1));
    // An even pick of the cosine spreads shots evenly over the cone's cap, where an even pick of
    // the angle would crowd them at the centre. With 0.65° and u1 = 0.5 the tilt is about 0.46°,
    // not 0.33°.
    const float cosTheta = 1 + (std::cos(a) - 1) * u1;
    const float sinTheta = std::sqrt(std::max(0.f, 1 - cosTheta * cosTheta));
    const float phi = 2 * std::numbers::pi_v<float> * u2;
    const Vec3 f = UnitOrZero(direction);
    Vec3 c = Cross(f, Vec3::Up());
    // A nearly vertical direction has almost no cross product with up, so right takes its place.
    if (c.SqrLength() < 1e-6f) c = Cross(f, Vec3::Right());
    c = UnitOrZero(c);
    const Vec3 b = Cross(f, c);
    return UnitOrZero(f * cosTheta + (c * std::cos(phi) + b * std::sin(phi)) * sinTheta);
}

void zv_HelicopterGun::Fire(int32_t ownerId, Vec3 position, Vec3 direction, bool fromLocal) {
    if (!fromLocal) return Receive(ownerId, position, direction);
    const double now = GetWorld().Time().Time;
    // The overheat is tested first, so a pull refused for heat leaves the fire clock untouched.
    if (_overheated || !_fireClock.TryFire(now, cooldown)) return;
    GameObject& muzzle = NextFirePoint();
    const Vec3 start = muzzle.Position() + muzzle.Forward() * muzzleForwardOffset;
    Vec3 way = AimPoint(start) - start;
    // A hit right at the muzzle leaves no direction to normalise.
    if (way.SqrLength() < 1e-6f) way = muzzle.Forward();
    way = Spread(UnitOrZero(way));
    IVehicleLink* link = zv_VehicleNetwork::Of(GetWorld()).Link();
    const int32_t owner = ownerId != 0 ? ownerId : link ? link->LocalViewId() : -1;
    if (!SendVehicleShot(GetWorld(), vehicleManager, VehicleCall::HeliGunFire, start, way, owner))
        Receive(owner, start, way);
}

void zv_HelicopterGun::Receive(int32_t ownerId, Vec3 position, Vec3 direction) {
    IVehicleLink* link = zv_VehicleNetwork::Of(GetWorld()).Link();
    const bool local = link && ownerId == link->LocalViewId();
    // A shot of another machine came from the muzzle after the last one used here.
    if (!local) NextFirePoint();
    FlyVehicleBullet(GetWorld(), vehicleManager, position, direction, ownerId, damage, muzzleVelocity,
                     VehicleFigures::HelicopterWeaponId);
    ++ShotsFired;
    if (!firePoints.empty()) ++FlashesPlayed;
    if (!muzzleFlashes.empty()) {
        // With two muzzles, index 1 means that muzzle 0 fired and index 0 that muzzle 1 did.
        const size_t last =
            _muzzleIndex == 0 ? muzzleFlashes.size() - 1 : std::min(_muzzleIndex - 1, muzzleFlashes.size() - 1);
        if (zv_ParticleSystem* flash = muzzleFlashes[last]) {
            flash->Playing = true;
            flash->Emit(MuzzleFlashParticles);
        }
    }
    if (turretLoopSource && !LoopPlaying()) {
        // Back to the loop after an overheat's clip.
        if (turretLoopSource->Clip() != _loopClip) turretLoopSource->SetClip(_loopClip);
        turretLoopSource->Loop = true;
        turretLoopSource->Play();
    }
    const double now = GetWorld().Time().Time;
    _lastShotTime = now;
    _heat01 = std::min(1.f, _heat01 + _heatPerShot);
    // A hundred hundredths make the whole, however the sum of floats rounds.
    if (!_overheated && _heat01 >= overheatThreshold - HeatTolerance) {
        _overheated = true;
        // Shots heard while already overheated do not move this time, so the delay runs from the
        // first overheat.
        _overheatAt = now;
        if (turretLoopSource) {
            turretLoopSource->Stop();
            if (overheatClip) {
                turretLoopSource->SetClip(overheatClip);
                turretLoopSource->Loop = false;
                turretLoopSource->Pitch = 1;
                turretLoopSource->Play();
            }
        }
    }
}

void zv_HelicopterGun::OnUpdate() {
    const double now = GetWorld().Time().Time;
    // At the default cooldown a shot stays recent for 0.12 s, which bridges the gap to the next
    // one in steady fire.
    const float window = std::min(2 * cooldown, 0.2f);
    const bool recent = now - _lastShotTime <= window;
    // Cooling waits for a pause in fire or, once overheated, for the delay. With the defaults,
    // heat 1 holds for 1.25 s, then loses 0.6 at 0.35 a second, so the gun is ready again after
    // about 3 s.
    if (_heat01 > 0 && (!recent || _overheated) && (!_overheated || now - _overheatAt >= overheatCooldownDelay)) {
        _heat01 = std::max(0.f, _heat01 - coolPerSecond * GetWorld().Time().DeltaTime);
        if (_overheated && _heat01 <= recoverThreshold) _overheated = false;
    }
    if ((!recent || _overheated) && LoopPlaying()) turretLoopSource->Stop();
    if (LoopPlaying()) turretLoopSource->Pitch = 1 + heatPitchRange * _heat01;
    if (vehicleManager && helicopter && helicopter->IsMine()) {
        GetWorld().Service<zv_HelicopterUI>().SetGunOverheat(_heat01);
        helicopter->SetFiring(recent && !_overheated);
        helicopter->SetYawMul(recent ? FiringYawShare : 1);
    }
}

}  // namespace pelmix::shooter
