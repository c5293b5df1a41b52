// The car: four wheel colliders driven, braked and steered by speed on the driver's machine, five automatic gears
// for the engine's revs, the speed cap, downforce, traction control, the handbrake's grip, skids, the stabiliser in
// the air and the coasting after the driver leaves; on every other machine the driver's inputs replayed.
#pragma once

#include <array>
#include <vector>

#include "shooter/engine/sound.h"
#include "shooter/engine/wheel.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
enum class SpeedType { MPH = 0, KPH = 1 };

class zv_CarWheel : public zv_KilnBehaviour {
public:
    // A new point of the trail once the wheel has gone this far, in metres.
    static constexpr float TrailStep = 0.25f;
    WheelCollider* wheelCollider = nullptr;
    GameObject* wheelModel = nullptr;
    bool skidding = false;
    bool PlayingAudio = false;
    // Tyre smoke puffs since the start, for a machine that draws none.
    int SmokeEmitted = 0;
    // The skid trail, shown while the wheel skids: its points on the ground, the newest last. It goes off when the
    // skid ends and starts anew with the next.
    static constexpr size_t MaxTrailPoints = 256;
    std::vector<Vec3> Trail;
    // Where the tyre meets the ground.
    Vec3 ContactPoint() const;

    bool IsGrounded() const { return wheelCollider && wheelCollider->IsGrounded(); }
    void EmitTyreSmoke();
    void StartSkidTrail();
    void EndSkidTrail();
    void PlayAudio() { PlayingAudio = true; }
    void StopAudio() { PlayingAudio = false; }
};

class zv_CarController : public zv_Vehicle {
public:
    static constexpr int NoOfGears = 5;
    static constexpr float MphPerMetre = 2.2369363f;

    CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
    float m_FullTorqueOverAllWheels = 1200;
    float m_ReverseTorque = 600;
    float m_BrakeTorque = 2500;
    float m_TractionControl = 0.2f;
    float m_MaximumSteerAngle = 30;
    float m_SteerHelper = 0.5f;
    float steerResponsiveness = 6;
    Curve steerVsSpeed = Curve::EaseInOut(0, 1, 1, 0.35f);
    float m_Downforce = 100;
    SpeedType m_SpeedType = SpeedType::MPH;
    float m_Topspeed = 200;
    float breakResponsiveness = 0.6f;
    bool autoStabilize = true;
    float reflection = 100;
    float stability = 0.5f;
    float m_RevRangeBoundary = 1;
    float handbrakeSteerBoost = 0.6f;
    float handbrakeRearGrip = 0.25f;
    float coastBrakeTorque = 450;
    float coastDrag = 0.35f;
    float lowSpeedTorqueBoost = 1.5f;
    float m_SlipLimit = 0.25f;
    float m_SlipAudioLimit = 0.15f;
    float m_ABSRelease = 0.35f;
    std::array<zv_CarWheel*, 4> carWheels{};
    Vec3 m_CentreOfMassOffset;
    int emptyUpdateHz = 10;
    float staticSpeedThreshold = 0.15f;
    bool keepVelocityAfterExit = true;
    RigidBody* m_Rigidbody = nullptr;
    zv_VehicleBreakingLights* breakingLights = nullptr;

    float CurrentSpeed() const;
    float MaxSpeed() const { return m_Topspeed; }
    float Revs() const { return _revs; }
    float AccelInput() const { return _accelInput; }
    float BrakeInput() const { return _brakeInput; }
    float CurrentSteerAngle() const { return _steerAngle; }
    float AppliedSteerAngle() const { return _smoothSteer; }
    bool Skidding() const { return _skidding; }
    int Gear() const { return _gear; }
    // The drive torque that traction control leaves.
    float CurrentTorque() const { return _currentTorque; }
    bool HasDriver();
    // The brake lights: on while the throttle axis is back.
    bool BrakeLights() const { return _brakeLights; }

    void Move(float steering, float accel, float footbrake, float handbrake, bool remote);
    void GetVehicleInput(float& acceleration, float& steering, Vec3& velocity) override;
    void SetVehicleInput(float acceleration, float steering, Vec3 velocity) override;
    void SetVehicleInput(float acceleration, float steering, bool isRemote) override {
        Move(steering, acceleration, 0, 0, isRemote);
    }
    void OnEnterVehicle() override;
    void OnExitVehicle() override;

    void OnStart() override;
    void OnFixedUpdate() override;

private:
    WheelCollider* Wheel(int slot) const { return carWheels[slot] ? carWheels[slot]->wheelCollider : nullptr; }
    void SteerHelper();
    void CapSpeed();
    void ApplyDrive(float accel, float brake);
    void ApplyHandbrake(float handbrake);
    void SetRearGrip(float scale);
    void CalculateRevs(float dt);
    void GearChanging();
    void AddDownForce();
    void CheckForWheelSpin();
    void TractionControl();
    void AdjustTorque(float forwardSlip);
    void Stabilise();
    bool Grounded(int slot) const { return _grounded[static_cast<size_t>(slot)]; }

    std::array<WheelFrictionCurve, 4> _origForward{}, _origSideways{};
    float _steerIn = 0, _accel = 0, _brake = 0, _handbrakeIn = 0;
    float _accelInput = 0, _brakeInput = 0, _steerAngle = 0, _smoothSteer = 0;
    Vec3 _velocity;
    float _speed = 0;
    bool _skidding = false;
    float _currentTorque = 0;
    int _gear = 0;
    float _gearFactor = 0, _revs = 0, _oldRotation = 0;
    bool _hbActive = false;
    std::array<bool, 4> _grounded{};
    std::array<WheelHit, 4> _hits{};
    float _emptyUpdateTime = 0, _emptyInterval = 0.1f, _emptyTimer = 0;
    bool _brakeLights = false;
};

// The driver's keys: W and S or the arrows for throttle and brake, A and D to steer, space for the handbrake.
class zv_CarInput : public zv_KilnBehaviour {
public:
    zv_CarController* car = nullptr;
    float horizontal = 0, vertical = 0, handBrake = 0;
    void OnFixedUpdate() override;
};

// The engine's note from the revs: four loops faded by throttle and revs, none of them shifted by the car's speed.
class zv_CarAudio : public zv_KilnBehaviour {
public:
    float pitchMultiplier = 1;
    float lowPitchMin = 1;
    float lowPitchMax = 6;
    float highPitchMultiplier = 0.25f;
    float maxRolloffDistance = 500;
    SoundSource* lowAccel = nullptr;
    SoundSource* highAccel = nullptr;
    float LowPitch = 1, HighPitch = 0.25f;
    void OnFixedUpdate() override;
    // Beyond its reach from the camera that renders the match the engine falls silent, and sounds again within it.
    void CheckDistances();
    void StopSound();
    void ReanudeSound();
    bool Silenced() const { return _silenced; }
    void OnSlowUpdate() override { CheckDistances(); }

private:
    bool _silenced = false;
};

}  // namespace pelmix::shooter
