// The armoured car: every wheel driven, Ackermann steering with a slew, throttle, steering and brake eased towards the
// driver's inputs, traction control and anti-lock per wheel, anti-roll bars between the pairs; on every other machine
// the driver's inputs replayed and the wheels spun from the reported speed. Its turret turns towards the vehicle
// camera's look within limits and fires at its rate; the shooter's machine sends each shot (call 6) and its look
// (call 7) to every machine, which fires the bullet and turns the turret.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "shooter/engine/wheel.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/vehicle_gun.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

class zv_ArmouredCarController : public zv_Vehicle {
public:
    // In pairs, left first, front axles first; the first `steerWheelCount` steer.
    std::vector<zv_VehicleWheel*> wheels;
    float maxMotorTorque = 3500;
    float maxSteeringAngle = 28;
    int steerWheelCount = 4;
    Curve steerVsSpeed = Curve::EaseInOut(0, 1, 120, 0.35f);
    float steerSlewAt0Kmh = 320, steerSlewAtMaxKmh = 100, steerReturnRate = 600;
    float maxBrakeTorque = 5000, coastBrakeTorque = 800;
    bool enableABS = true;
    float absSlip = 0.6f;
    float maxSpeed = 90;
    Curve torqueVsSpeed = Curve::EaseInOut(0, 1, 120, 0);
    float suspensionSpring = 45000, suspensionDamper = 5500, suspensionDistance = 0.32f;
    Vec3 centerOfMass{0, -1, 0};
    float downforceCoef = 18;
    float antiRollFront = 15000, antiRollRear = 18000;
    bool enableTCS = true;
    float tcsSlip = 0.45f, tcsCut = 0.25f;
    float throttleRate = 3.5f, steerRate = 4, brakeRate = 6;
    int emptyUpdateHz = 10;
    float staticSpeedThreshold = 0.15f, lowSpeedAssistThreshold = 0.8f;
    zv_VehicleBreakingLights* breakingLights = nullptr;

    float smThrottle = 0, smSteer = 0, smBrake = 0;
    float wheelBase = 2.8f, track = 1.9f;

    void Move(float throttle, float steer, float brake);
    float ForwardSpeed() const;
    // Each wheel's applied steer angle, degrees.
    const std::vector<float>& SteerAngles() const { return _steerActualDeg; }
    // Both Ackermann angles of a steering input at a speed, before the slew: the inner wheel's, then the outer's.
    std::pair<float, float> AckermannAngles(float steer, float speedKmh, float speedMs) const;

    void GetVehicleInput(float& acceleration, float& steering, Vec3& velocity) override;
    void SetVehicleInput(float acceleration, float steering, Vec3 velocity) override;
    void OnEnterVehicle() override;
    void OnExitVehicle() override;
    // The wheels are set up once the template has given them.
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    RigidBody* Body() const { return Object().GetComponent<RigidBody>(); }
    WheelCollider* Collider(size_t index) const;
    void BodyStep(float speedMs);
    void Steering(float speedKmh, float speedMs);
    void SetSteer(size_t index, float targetDeg, float speedKmh);
    void DriveAndBrakes(float speedKmh, bool assisted);
    void AntiRoll();
    void WheelVisuals();

    float _targetThrottle = 0, _targetSteer = 0, _targetBrake = 0;
    std::vector<float> _steerActualDeg;
    Vec3 _cachedVelocity;
    bool _hasDriver = false;
    float _emptyInterval = 0.1f, _emptyTimer = 0;
    float _shownSteer = 0;
    float _dt = 0.02f;
};

class zv_ArmouredCarTurret;

// The driver's keys: W and S for throttle (against the way it rolls, a brake), A and D to steer, Space to brake, the
// left button to fire and the right to aim.
class zv_ArmouredCarInput : public zv_KilnBehaviour {
public:
    zv_ArmouredCarController* controller = nullptr;
    zv_ArmouredCarTurret* turret = nullptr;
    bool isAiming = false;
    // Steering and throttle, as a stick gives them.
    float dirX = 0, dirY = 0;
    void OnUpdate() override;
};

class zv_ArmouredCarTurret : public zv_KilnBehaviour {
public:
    static constexpr float LookInterval = 0.1f;
    float rotationSpeed = 5, rotationDelay = 0.1f;
    float yawRotationLimit = 60, pitchRotationLimit = 30;
    float aimZoom = 33;
    float fireRate = 0.1f;
    float damage = 10;
    float bulletSpeed = 100;
    float spreadBase = 0.1f, maxSpread = 1;
    GameObject* turretYawPivot = nullptr;
    GameObject* turretPitchPivot = nullptr;
    GameObject* firePoint = nullptr;
    GameObject* aimPositionRef = nullptr;
    zv_VehicleManager* vehicleManager = nullptr;
    // Each shot's sound at the turret and its muzzle's flash, on every machine.
    ClipPtr fireSound;
    zv_ParticleSystem* fireFX = nullptr;

    Vec3 lookDir = Vec3::Forward();
    float yawAngle = 0, pitchAngle = 0;
    // Shots fired here, for a machine that draws none.
    int ShotsFired = 0;

    void TriggerFire();
    // From the shooter's input (`fromLocal`), or a shot that came.
    void FireBullet(Vec3 position, Vec3 direction, int32_t ownerId, bool fromLocal);
    void ApplyNetworkLook(Vec3 direction) { lookDir = direction; }
    static float NormalizeAngle(float angle);
    // The yaw and pitch, in degrees and clamped, that a look along the direction asks of the pivots.
    std::pair<float, float> AimAngles(Vec3 direction) const;
    // Within the spread, uniformly in its cone; the shooter spreads once, before sending.
    Vec3 Spread(Vec3 direction);

    void OnUpdate() override;

    // How far the sight of the vehicle's camera reaches for what the barrel is laid on.
    static constexpr float SightReach = 300;
    // The way from the turret to what the camera's middle shows.
    Vec3 LookAtSight(const GameObject& camera);

private:
    void UpdateTurretRotation(Vec3 direction, float dt);
    VehicleFireClock _fireClock;
    float _lookSyncTimer = 0;
};

// Where the armoured car's gun aims, on the screen of the player who controls its turret.
struct zv_AMVCrosshair {
    explicit zv_AMVCrosshair(World&) {}
    bool Active = false;
    Vec3 AimPoint;
};

}  // namespace pelmix::shooter
