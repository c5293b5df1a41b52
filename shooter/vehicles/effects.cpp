/*
 * Turns what a vehicle is doing into particles, engine loops and lamp colours. Collisions pass
 * through BestContact and Emit, which borrow a system from the world's FxPool, scale it to the
 * blow and book its return; Tick later hands it to Recycle, which shelves it for the next Spawn.
 * Wheels, engine sound and trails are instead driven step by step from speed, and they mostly
 * write a state only when it changes. The pool keeps raw pointers, so a dying system has to be
 * struck from it through Forget.
 */
#include "shooter/vehicles/effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "shooter/engine/glow.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/engine/wheel.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

namespace {

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// The contact that approaches fastest.
const ContactPoint* BestContact(const Collision& collision) {
    // Stays null when the collision has no points, so both callers test it. On a tie the earlier
    // point is kept.
    const ContactPoint* best = nullptr;
    float fastest = -1e30f;
    for (const ContactPoint& point : collision.Points) {
        // The sign is flipped so that motion against the normal, which is an approach, counts as
        // positive.
        const float approach = -Dot(collision.RelativeVelocity, point.Normal);
        if (approach > fastest) {
            fastest = approach;
            best = &point;
        }
    }
    return best;
}

}  // namespace

void zv_ParticleSystem::OnDestroy() {
    FxPool::Of(GetWorld()).Forget(*this);
}

// An idle system is reused before a new one is made. The result is null for an empty name, or when
// none is idle and the template already has maxInstances systems, so callers have to check it.
zv_ParticleSystem* FxPool::Spawn(const std::string& templateName, Vec3 position, Quat rotation, int maxInstances) {
    if (templateName.empty()) return nullptr;
    // Tick is hooked up once, at the first spawn that names a template.
    if (!_hooked) {
        _hooked = true;
        _world.AddStepHook(this, [this](float) { Tick(); });
    }
    auto& free = _free[templateName];
    while (!free.empty()) {
        zv_ParticleSystem* system = free.back();
        free.pop_back();
        system->Object().SetPose(position, rotation);
        system->Object().SetActive(true);
        return system;
    }
    int& count = _counts[templateName];
    // The count covers idle and lent systems alike and is shared by all who use the template,
    // while the limit is the caller's own: with 8 made, a caller passing 8 gets only idle ones,
    // and one passing 32 may still add.
    if (count >= maxInstances) return nullptr;
    ++count;
    GameObject& object = _world.CreateObject("[FxPool] " + templateName);
    object.SetPose(position, rotation);
    auto& system = object.AddComponent<zv_ParticleSystem>();
    // Recycle and Forget find the system's shelf and count by this name, so it must be set before
    // the system is handed out.
    system.Template = templateName;
    return &system;
}

// The lifetime is in seconds of world time from now. The callback runs just before the system is
// shelved, the place to undo what the borrower changed.
void FxPool::ScheduleReturn(zv_ParticleSystem& system, float lifetime,
                            std::function<void(zv_ParticleSystem&)> onRecycle) {
    _active.push_back({&system, _world.Time().Time + lifetime, std::move(onRecycle)});
}

void FxPool::Tick() {
    const double now = _world.Time().Time;
    // Walking down from the end lets the last entry fill the gap: it has either been looked at
    // already or is the one being removed.
    for (size_t i = _active.size(); i-- > 0;) {
        if (_active[i].ReturnAt > now) continue;
        // The entry leaves the list before its callback runs, so a callback that schedules another
        // return cannot move it in memory while it is in use.
        Active due = std::move(_active[i]);
        _active[i] = std::move(_active.back());
        _active.pop_back();
        Recycle(*due.System, due.OnRecycle);
    }
}

void FxPool::Recycle(zv_ParticleSystem& system, const std::function<void(zv_ParticleSystem&)>& onRecycle) {
    system.Playing = false;
    system.Clear();
    // The borrower's changes are undone before the system reaches the free list, from which the
    // next Spawn may take it.
    if (onRecycle) onRecycle(system);
    system.Object().SetActive(false);
    _free[system.Template].push_back(&system);
}

void FxPool::Forget(zv_ParticleSystem& system) {
    std::erase(_free[system.Template], &system);
    std::erase_if(_active, [&](const Active& entry) { return entry.System == &system; });
    // Frees a place under the template's limit. The test keeps the count from going below zero for
    // a system whose name the pool has not counted.
    if (int& count = _counts[system.Template]; count > 0) --count;
}

int FxPool::Count(const std::string& templateName) const {
    auto found = _counts.find(templateName);
    return found == _counts.end() ? 0 : found->second;
}

void zv_VehicleWheel::UpdateWheel() {
    if (!wheelCollider) return;
    if (wheelTransform) {
        Vec3 position;
        Quat rotation;
        wheelCollider->GetWorldPose(position, rotation);
        wheelTransform->SetPose(position, rotation);
    }
    if (!dustParticle) return;
    // The absolute value lets a wheel rolling backwards raise dust too.
    const bool rolling = wheelCollider->IsGrounded() && std::abs(wheelCollider->Rpm()) > 5;
    if (rolling != dustParticle->Playing) dustParticle->Playing = rolling;
}

void zv_VehicleWheel::SpinWheelsOnRemote(Vec3 velocity, float steering, bool invert) {
    const Vec3 forward = wheelCollider ? wheelCollider->Object().Forward() : Object().Forward();
    const float along = Dot(velocity, forward);
    // Uses the fixed step, so it expects one call a step. At 10 m/s and a step of 0.02 s the wheel
    // turns 10 * 92.41 * 0.02, about 18.5 degrees.
    _spinAngle += along * invRadiusRad2Deg * GetWorld().Time().FixedDeltaTime;
    // One subtraction is enough as long as a step turns the wheel by less than a full circle.
    if (_spinAngle >= 360) _spinAngle -= 360;
    if (_spinAngle <= -360) _spinAngle += 360;
    const float spin = invert ? -_spinAngle : _spinAngle;
    const float steer = invert ? -steering : steering;
    if (wheelTransform) wheelTransform->SetLocalRotation(Quat::Euler(spin, steer, 0));
    if (dustParticle) {
        const bool rolling = std::abs(along) > 0.1f;
        if (rolling != dustParticle->Playing) dustParticle->Playing = rolling;
    }
}

// Rate and thresholds are read only here, so later changes to those fields have no effect. A rate
// of 20 gives a tick of 0.05 s, and rates under 5 count as 5.
void zv_VehicleEngineSound::OnCreate() {
    _updInterval = 1.f / std::max(5.f, updateRate);
    _upThresh = moveThreshold;
    _downThresh = std::max(0.f, moveThreshold - moveThresholdHysteresis);
}

void zv_VehicleEngineSound::OnStart() {
    for (SoundSource* source : {idleSource, movingSource}) {
        if (source) source->Loop = true;
    }
    if (!vehicleManager) vehicleManager = Object().GetComponentInParent<zv_VehicleManager>();
    if (vehicleManager) vehicleManager->onDriverStateChange.Add([this](bool enter) { OnDriverStateChanged(enter); });
}

void zv_VehicleEngineSound::StartEngine() {
    if (!rb || !idleSource || !movingSource) return;
    isMoving = false;
    targetIdleVolume = 1;
    targetMovingVolume = 0;
    // Both loops start silent and keep playing together; OnUpdate then blends them by volume
    // alone.
    idleSource->Volume = movingSource->Volume = 0;
    movingSource->Pitch = minPitch;
    idleSource->Play();
    movingSource->Play();
    _tickAcc = 0;
    isEngineRunning = true;
}

void zv_VehicleEngineSound::StopEngine() {
    for (SoundSource* source : {idleSource, movingSource}) {
        if (source && source->IsPlaying()) source->Stop();
    }
    isEngineRunning = false;
}

void zv_VehicleEngineSound::OnUpdate() {
    if (!isEngineRunning || !rb || !idleSource || !movingSource) return;
    _tickAcc += GetWorld().Time().DeltaTime;
    if (_tickAcc < _updInterval) return;
    // Takes all the time gathered since the last tick, so fades and pitch keep their pace whatever
    // the frame rate.
    const float dt = std::exchange(_tickAcc, 0.f);
    const float speed = rb->Velocity().Length();
    // Between the two thresholds the state holds: with 0.6 and 0.3, a vehicle at 0.45 m/s stays
    // moving if it was and idle if it was not, so the loops do not flicker.
    if (!isMoving && speed > _upThresh) isMoving = true;
    if (isMoving && speed < _downThresh) isMoving = false;
    const float moving = isMoving ? 1.f : 0.f;
    targetIdleVolume = 1 - moving;
    targetMovingVolume = moving;
    // With the defaults 10 m/s asks for 0.5 + 10 * 0.1 = 1.5, and from 15 m/s on the pitch stays
    // at 2.
    const float pitch = std::clamp(minPitch + speed * speedToPitchRatio, minPitch, maxPitch);
    if (std::abs(movingSource->Pitch - pitch) > 0.0001f) {
        movingSource->Pitch = MoveTowards(movingSource->Pitch, pitch, dt * pitchSlewPerSec);
    }
    // The share of full volume moved this tick: 0.05 s of a 0.5 s fade is 0.1. A fade of about
    // zero jumps straight to the target and avoids the division.
    const float fade = fadeDuration <= 0.0001f ? 1 : dt / fadeDuration;
    auto ease = [fade](SoundSource& source, float target) {
        if (std::abs(source.Volume - target) > 0.0001f) source.Volume = MoveTowards(source.Volume, target, fade);
    };
    ease(*idleSource, targetIdleVolume);
    ease(*movingSource, targetMovingVolume);
}

void zv_VehicleTrailParticles::OnStart() {
    // UpdateEffects may have run this already. A second pass would take the rates written since
    // then for the systems' own.
    if (std::exchange(_collected, true)) return;
    if (particles.empty() && autoCollectChildren) particles = Object().GetComponentsInChildren<zv_ParticleSystem>(true);
    _baseRateMultipliers.clear();
    for (zv_ParticleSystem* system : particles) {
        // A null system gets an entry too, which keeps the indices in step with particles.
        _baseRateMultipliers.push_back(system ? system->RateShare : 1);
        if (!system) continue;
        system->Playing = false;
        system->Clear();
    }
}

void zv_VehicleTrailParticles::OnUpdate() {
    if (!Feed) return;
    const Motion motion = Feed();
    UpdateEffects(motion.Speed01, motion.Grounded, motion.Slip01);
}

void zv_VehicleTrailParticles::UpdateEffects(float speed01, bool grounded, float slip01) {
    if (!_collected) OnStart();
    speed01 = Clamp01(speed01);
    slip01 = Clamp01(slip01);
    // The exponential makes the smoothing independent of frame length: at 12 and 1/60 s it closes
    // about 18 percent of the gap.
    _smoothedSpeed += (speed01 - _smoothedSpeed) * (1 - std::exp(-smoothing * GetWorld().Time().DeltaTime));
    const float rate = speedToRate.Evaluate(_smoothedSpeed);
    const bool stop = (requireGrounded && !grounded) || _smoothedSpeed < playThreshold;
    Rates.resize(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        const float base = i < _baseRateMultipliers.size() ? _baseRateMultipliers[i] : 1;
        // With a curve value of 0.5, slip 0.4 and gain 0.65 this is 0.5 * 1.26 = 0.63 of the base.
        // Slip can carry it past 1.
        Rates[i] = globalRateMultiplier * std::max(rate, 0.f) * (1 + slip01 * slipGain) * base;
        zv_ParticleSystem* system = particles[i];
        if (!system) continue;
        system->RateShare = Rates[i];
        system->Playing = !stop;
    }
}

void zv_VehicleTrailParticles::Pulse(float strength) {
    if (strength <= 0 || burstParticles < 1) return;
    // Any positive strength gives at least one particle: 12 * 0.04 rounds to 0 and is raised to 1.
    // Strength has no upper limit here.
    const int count = std::max(1, RoundHalfEven(static_cast<float>(burstParticles) * strength));
    for (zv_ParticleSystem* system : particles) {
        if (system) system->Emit(count);
    }
}

// Lasts only until the next UpdateEffects, which sets Playing afresh.
void zv_VehicleTrailParticles::StopAll() {
    for (zv_ParticleSystem* system : particles) {
        if (system) system->Playing = false;
    }
}

void zv_VehicleTrailParticles::ClearAll() {
    for (zv_ParticleSystem* system : particles) {
        if (system) system->Clear();
    }
}

namespace {
std::string ColorText(uint32_t rgb) {
    return fmt::format("#{:06x}", rgb & 0xffffff);
}
}  // namespace

// Call it while the lights are off: SetMotorInput overwrites the visual's colour, and one read
// while lit would become the resting colour. Text not in the # form leaves normalColor as it was.
void zv_VehicleBreakingLights::SetLamp(Visual& visual) {
    lamp = &visual;
    const std::string& own = visual.Color;
    if (own.size() >= 7 && own[0] == '#')
        normalColor = static_cast<uint32_t>(std::stoul(own.substr(1, 6), nullptr, 16));
    LampColor = normalColor;
}

void zv_VehicleBreakingLights::SetMotorInput(float input) {
    // Only a change of sign state gets past these branches, and zero counts as released. The state
    // is kept even without a lamp.
    if (input < 0 && !isBreaking) {
        LampColor = breakingColor;
        LampIntensity = Intensity;
        isBreaking = true;
        ++Writes;
    } else if (input >= 0 && isBreaking) {
        LampColor = normalColor;
        LampIntensity = 1;
        isBreaking = false;
        ++Writes;
    } else {
        return;
    }
    if (!lamp) return;
    lamp->Color = ColorText(LampColor);
    // The lit colour is the lamp's times its intensity: what goes past the colour itself shines.
    auto* glow = lamp->Object().GetComponent<Glow>();
    if (!glow) glow = &lamp->Object().AddComponent<Glow>();
    // Intensity 2 leaves a glow of 1, and the resting intensity 1 leaves none.
    glow->Strength = std::max(LampIntensity - 1, 0.f);
}

void zv_VehicleCollisionSparks::OnCollisionEnter(const Collision& collision) {
    const double now = GetWorld().Time().Time;
    // The clock is set only at the end, so contacts refused by the tests below do not use up the
    // interval.
    if (sparkPrefab.empty() || now - _lastEmit < minInterval) return;
    if (useLayerFilter && (!collision.OtherObject || !(allowedLayers & LayerBit(collision.OtherObject->Layer())))) {
        return;
    }
    const ContactPoint* contact = BestContact(collision);
    if (!contact) return;
    const Vec3 v = collision.RelativeVelocity;
    const float speed = v.Length();
    const Vec3 d = v.Normalized();
    // Drops blows close to head-on: at 0.8, those within about 37 degrees of the normal. A
    // normalDotMax of zero or less turns this test off.
    if ((normalDotMax > 0 && std::abs(Dot(d, contact->Normal)) > normalDotMax) || speed < speedThreshold) return;
    // From 2 to 20 m/s, a blow at 11 gives 9 / 18 = 0.5. The lower bound on the divisor guards
    // against limits that meet or cross.
    const float strength = Clamp01((speed - speedThreshold) / std::max(speedForMax - speedThreshold, 1e-4f));
    Emit(contact->Point + contact->Normal * spawnOffset, contact->Normal, v, strength, -1);
    _lastEmit = now;
}

void zv_VehicleCollisionSparks::OnCollisionStay(const Collision& collision) {
    const double now = GetWorld().Time().Time;
    if (!enableSlideSparks || now - _lastSlide < slideInterval) return;
    const ContactPoint* contact = BestContact(collision);
    if (!contact) return;
    const Vec3 n = contact->Normal;
    const float squared = n.SqrLength();
    // Takes out the part of the velocity along the normal, leaving the scrape. Dividing by the
    // squared length allows a normal that is not of unit length; a zero one leaves the velocity
    // whole.
    const Vec3 tangent = squared < 1e-30f
                             ? collision.RelativeVelocity
                             : collision.RelativeVelocity - n * (Dot(collision.RelativeVelocity, n) / squared);
    const float speed = tangent.Length();
    if (speed < slideSpeedThreshold) return;
    const float strength = Clamp01((speed - slideSpeedThreshold) / std::max(speedForMax, 0.001f));
    Emit(contact->Point + n * spawnOffset, n, collision.RelativeVelocity, strength,
         slideCount <= -1 ? -1 : RoundHalfEven(slideCount));
    _lastSlide = now;
}

void zv_VehicleCollisionSparks::Emit(Vec3 point, Vec3 normal, Vec3 velocity, float strength, int count) {
    const Vec3 tangent = ProjectOnPlane(-velocity, normal);
    Vec3 forward =
        alignWithSlideDirection && tangent.SqrLength() > 1e-6f ? tangent.Normalized() : Cross(normal, Vec3::Right());
    // The first cross product vanishes when the normal lies along the right axis, and LookRotation
    // needs a direction.
    if (forward.SqrLength() < 1e-6f) forward = Cross(normal, Vec3::Forward());
    auto& pool = FxPool::Of(GetWorld());
    zv_ParticleSystem* system =
        pool.Spawn(sparkPrefab, point, Quat::LookRotation(forward.Normalized(), normal), maxInstancesForThisPrefab);
    if (!system) return;
    // The system's own factors are remembered and put back on its return. Otherwise each reuse
    // would multiply them again: 1.3, then 1.69.
    const float size = system->StartSizeMultiplier, speed = system->StartSpeedMultiplier;
    system->StartSizeMultiplier = std::max(impactToSizeMult.Evaluate(strength), 0.01f) * size;
    system->StartSpeedMultiplier = std::max(impactToStartSpeedMult.Evaluate(strength), 0.01f) * speed;
    // Only a count taken from the curve is clamped; one given by the caller is used as it is.
    const int particles = count >= 0 ? count : std::clamp(RoundHalfEven(impactToCount.Evaluate(strength)), 1, 200);
    system->Playing = true;
    system->Emit(particles);
    ++Bursts;
    // The extra 0.05 s lets the last particles die before the system is taken back: 0.4 s of life
    // gives 0.45.
    const float lifetime = std::max(system->StartLifetime, 0.05f) + 0.05f;
    pool.ScheduleReturn(*system, lifetime, [size, speed](zv_ParticleSystem& returned) {
        returned.StartSizeMultiplier = size;
        returned.StartSpeedMultiplier = speed;
    });
}

}  // namespace pelmix::shooter
