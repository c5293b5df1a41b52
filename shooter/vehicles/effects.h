// The vehicles' effects that every machine shows from what it simulates: particle systems that a client draws and a
// server only counts, the pool that lends them out for bursts, and the sparks of a vehicle that strikes or scrapes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/engine/physics.h"

namespace pelmix::shooter {

// A particle system of an effect: what it emitted, and the factors a burst gave its particles.
class zv_ParticleSystem : public zv_KilnBehaviour {
public:
    std::string Template;
    float StartLifetime = 0.4f;
    float StartSizeMultiplier = 1;
    float StartSpeedMultiplier = 1;
    bool Playing = false;
    // A stream rather than bursts (dust, exhaust), drawn for as long as it plays, so many a second as a share of its
    // own full rate.
    bool Continuous = false;
    float RateShare = 1;
    int Emitted = 0;
    int Alive = 0;

    // The last burst: when, and how many, for a machine that draws them.
    double BurstAt = -1e9;
    int BurstCount = 0;

    void Emit(int count) {
        Emitted += count;
        Alive += count;
        BurstAt = GetWorld().Time().Time;
        BurstCount = count;
    }
    void Clear() { Alive = 0; }
    void OnDestroy() override;
};

// Lends out systems of a template, at most so many, and takes each back once its particles have died. One pool a
// world: a system destroyed with its scene leaves the pool with it, so the next match's bursts have their room.
class FxPool {
public:
    explicit FxPool(World& world) : _world(world) {}
    static FxPool& Of(World& world) { return world.Service<FxPool>(); }

    zv_ParticleSystem* Spawn(const std::string& templateName, Vec3 position, Quat rotation, int maxInstances);
    void ScheduleReturn(zv_ParticleSystem& system, float lifetime, std::function<void(zv_ParticleSystem&)> onRecycle);
    void Tick();
    void Recycle(zv_ParticleSystem& system, const std::function<void(zv_ParticleSystem&)>& onRecycle);
    void Forget(zv_ParticleSystem& system);
    int Count(const std::string& templateName) const;

private:
    struct Active {
        zv_ParticleSystem* System;
        double ReturnAt;
        std::function<void(zv_ParticleSystem&)> OnRecycle;
    };
    World& _world;
    std::map<std::string, std::vector<zv_ParticleSystem*>> _free;
    std::map<std::string, int> _counts;
    std::vector<Active> _active;
    bool _hooked = false;
};

class zv_VehicleManager;
class SoundSource;
class Visual;
class WheelCollider;

// A wheel's look on a machine that does not drive: its model spun by the car's speed along it and turned by the
// steering, dust while it rolls.
class zv_VehicleWheel : public zv_KilnBehaviour {
public:
    WheelCollider* wheelCollider = nullptr;
    GameObject* wheelTransform = nullptr;
    zv_ParticleSystem* dustParticle = nullptr;
    // Degrees of spin a metre travelled.
    float invRadiusRad2Deg = 92.41f;
    float SpinAngle() const { return _spinAngle; }
    // On the machine that drives it: the model where its collider is, dust while it turns faster than 5 rpm on the
    // ground.
    void UpdateWheel();
    void SpinWheelsOnRemote(Vec3 velocity, float steering, bool invert);

private:
    float _spinAngle = 0;
};

// An engine of two loops, idle and moving, started and stopped with the driver, its pitch following the speed.
class zv_VehicleEngineSound : public zv_KilnBehaviour {
public:
    float maxPitch = 2, minPitch = 0.5f, speedToPitchRatio = 0.1f, fadeDuration = 0.5f, pitchSlewPerSec = 6;
    float updateRate = 20, moveThreshold = 0.6f, moveThresholdHysteresis = 0.3f;
    zv_VehicleManager* vehicleManager = nullptr;
    RigidBody* rb = nullptr;
    SoundSource* idleSource = nullptr;
    SoundSource* movingSource = nullptr;

    bool isEngineRunning = false, isMoving = false;
    float targetIdleVolume = 0, targetMovingVolume = 0;

    void StartEngine();
    void StopEngine();
    void OnDriverStateChanged(bool driverEnter) { driverEnter ? StartEngine() : StopEngine(); }
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    float _tickAcc = 0, _updInterval = 0.05f, _upThresh = 0.6f, _downThresh = 0.3f;
};

// Trails of particles by speed, more with slip, and bursts.
class zv_VehicleTrailParticles : public zv_KilnBehaviour {
public:
    std::vector<zv_ParticleSystem*> particles;
    // With no systems named, those of the object and its children, inactive ones too.
    bool autoCollectChildren = true;
    float playThreshold = 0.05f;
    bool requireGrounded = true;
    Curve speedToRate = Curve::Linear(0, 0, 1, 1);
    float globalRateMultiplier = 1, slipGain = 0.65f, smoothing = 12;
    int burstParticles = 12;
    // Each system's emission rate, as a share of its own.
    std::vector<float> Rates;

    // What the vehicle's template feeds the trail each frame, from what its machine knows of it: its speed as a share
    // of its top speed, whether its wheels touch ground, and its sideways slip as a share of its speed.
    struct Motion {
        float Speed01 = 0;
        bool Grounded = false;
        float Slip01 = 0;
    };
    std::function<Motion()> Feed;

    void UpdateEffects(float speed01, bool grounded, float slip01);
    void Pulse(float strength);
    void StopAll();
    void ClearAll();

    void OnStart() override;
    void OnUpdate() override;

private:
    float _smoothedSpeed = 0;
    // Each system's own rate, found at the start.
    std::vector<float> _baseRateMultipliers;
    bool _collected = false;
};

// The brake lights: red while the throttle axis is back, grey otherwise; the lamp is written only when it turns.
class zv_VehicleBreakingLights : public zv_KilnBehaviour {
public:
    uint32_t breakingColor = 0xff0000, normalColor = 0x808080;
    float Intensity = 2;
    bool isBreaking = false;
    // What the lamps show, and how often they were written.
    uint32_t LampColor = 0x808080;
    float LampIntensity = 1;
    int Writes = 0;
    // The lamp's own drawn colour, which each write sets.
    Visual* lamp = nullptr;
    void SetMotorInput(float input);
    // Unlit in the lamp's own colour.
    void SetLamp(Visual& visual);
};

class zv_VehicleCollisionSparks : public zv_KilnBehaviour {
public:
    std::string sparkPrefab = "Sparks";
    int maxInstancesForThisPrefab = 32;
    float speedThreshold = 2;
    float speedForMax = 20;
    Curve impactToCount{{{0, 4, 0, 2}, {1, 28, 0, 0}}};
    Curve impactToStartSpeedMult = Curve::Linear(0, 0.8f, 1, 1.6f);
    Curve impactToSizeMult = Curve::Linear(0, 0.9f, 1, 1.3f);
    // Bursts only against these layers, when asked; slides ignore the filter.
    bool useLayerFilter = false;
    LayerMask allowedLayers = AllLayers;
    float normalDotMax = 0.8f;
    float minInterval = 0.04f;
    float spawnOffset = 0.005f;
    bool enableSlideSparks = true;
    float slideSpeedThreshold = 1;
    float slideInterval = 0.08f;
    float slideCount = 3;
    bool alignWithSlideDirection = true;
    // Every burst this component threw, for a machine that draws none.
    int Bursts = 0;

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

private:
    void Emit(Vec3 point, Vec3 normal, Vec3 velocity, float strength, int count);
    double _lastEmit = -10, _lastSlide = -10;
};

}  // namespace pelmix::shooter
