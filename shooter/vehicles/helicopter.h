// The helicopter's drive model: an engine level that spools up on the ground until the main rotor has the power to
// lift, then a collective that holds the asked climb speed, an attitude held towards the tilt that the inputs ask, a
// yaw rate against the main rotor's reaction, and an aim hold that steadies the machine while its gun fires. It flies
// only on the vehicle's authority; every machine spins the rotors from the engine level.
#pragma once

#include <string>
#include <vector>

#include "shooter/core/event_hub.h"
#include "shooter/core/records.h"
#include "shooter/engine/sound.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

class zv_HelicopterRotor : public zv_KilnBehaviour {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    Axis RotateAxis = Axis::Y;
    // Degrees turned a physics step at most, and the speed added a second.
    float maxRotationSpeed = 1000;
    float acceleration = 300;
    float currentRotationSpeed = 0;
    Curve curve = Curve::Linear(0, 0, 1, 1);
    float multiplier = 0;

    void UpdateRotor(float enginePower);
    bool HasLiftPower() const { return multiplier > 0.9f; }
};

class zv_Helicopter : public zv_Vehicle {
public:
    struct InputData {
        float pitch = 0, yaw = 0, roll = 0;
        bool lift = false, down = false;
    };

    float liftForce = 1;
    static constexpr float DefaultTopEngineForce = 40;
    float topEngineForce = DefaultTopEngineForce;
    float maxPitchTilt = 15;
    float maxRollTilt = 15;
    float landingBounceIntensity = 0.5f;
    float ladingTiltIntensity = 0.3f;
    Vec3 centerOfMass;
    Curve liftForceCurve = Curve::Linear(0, 0, 1, 1);
    float inputSmoothTime = 0.1f;
    float maxThrustAccel = 12;
    float maxYawRate = 60;
    float forwardThrustGain = 1.8f;
    float strafeThrustGain = 1.2f;
    float horizontalDragCoeff = 0.016f;
    float horizontalAccelBase = 8;
    bool aimAssist = true;
    float extraPitchFromMouse = 6;
    float pitchRateAtFullInput = 90;
    float targetReturnRate = 40;
    float camAlignKp = 1.2f;
    float camAlignMaxDeg = 6;
    float aimHoldEnterSpeed = 8;
    float aimHorizAccelSuppress = 1;
    float aimHorizVelKp = 8;
    float aimYawRateBoost = 1.6f;
    float aimDampBoost = 1.4f;
    float aimCamAlignBoost = 2;
    float aimRollSuppression = 0.8f;
    bool aimRemapMouseXtoYaw = true;
    GameObject* aimReference = nullptr;
    // Pitch's gains and roll's.
    float attitudeKpPitch = 4.2f, attitudeKpRoll = 4.2f;
    float attitudeKdPitch = 0.65f, attitudeKdRoll = 0.65f;
    float yawKp = 1.6f;
    float vzKp = 2;
    float verticalInputSpeed = 4;
    float hoverRpmReserve = 0.08f;
    float liftAcceleration = 0.1f;
    float translationalLift = 0.25f;
    float dragCoeff = 0.6f;
    float angularDragCoeff = 0.6f;
    float groundEffectHeight = 6;
    float groundEffectGain = 0.5f;
    LayerMask groundMask = AllLayers;
    float engineSimThreshold = 3;
    float shutdownRate = 40;
    float tailTorqueFactor = 0.35f;
    float yawInputGain = 1;
    float minEngineForce = 6;
    zv_VehicleManager* vehicleManager = nullptr;
    std::vector<zv_HelicopterRotor*> rotors;

    // The engine level a flight step needs, above which alone it runs.
    static constexpr float FlightEngineForce = 9;

    float currentEngineForce = 0;
    bool hasPilot = false;
    bool autoShutdown = false;
    bool IsOnGround = true;
    bool canControl = false;
    bool isEngineStarted = false;
    bool colliding = false;
    double lastLandingTime = -1e9;
    float m_liftForce = 0;
    InputData m_inputData;
    float smoothPitch = 0, smoothPitchKeys = 0, smoothPitchMouse = 0, smoothYaw = 0, smoothRoll = 0;
    float pitchTargetDegState = 0;
    float runtimeYawMul = 1;
    bool isFiring = false;
    bool noDirectionalKeys = true;
    float aimHold = 0;
    // Flight steps run since the start, for a test of when it flies.
    int FlightSteps = 0;

    HubEvent<float> onEngineForceUpdate;
    HubEvent<> onEngineStarted;

    // The input's, once a physics step: the inputs smoothed and, on the ground, the spool-up.
    void Move(float pitchKeys, float pitchMouse, float yaw, float roll, bool lift, bool down);
    void SetEngineForce(float force);
    void SetYawMul(float multiplier);
    void SetFiring(bool firing) { isFiring = firing; }
    void BeginAutoShutdown();
    void OnPilotExit();
    void OnTakeOff() { IsOnGround = false; }
    bool IsMotorOn() const { return currentEngineForce > 1; }
    float GetNormalizedEngineForce(float relative) const { return currentEngineForce / (topEngineForce * relative); }
    zv_VehicleManager* GetVehicleManager() const { return vehicleManager; }
    bool ReadyToLift() const;

    void GetVehicleInput(float& acceleration, float& steering, Vec3& velocity) override;
    void SetVehicleInput(float acceleration, float steering, Vec3 velocity) override;
    void OnEnterVehicle() override;
    void OnExitVehicle() override;
    // A helicopter left in a hover is slow but not at rest: it comes down first.
    bool RestsWhereItIs() override { return IsOnGround; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    void Lifting(bool lift, bool down);
    void FlightStep();
    void ApplyAerodynamics();
    void UpdateRotors();
    float Smooth(float current, float target, float& velocity) const;
    RigidBody* _body = nullptr;
    float _pitchVelocity = 0, _pitchKeysVelocity = 0, _pitchMouseVelocity = 0, _yawVelocity = 0, _rollVelocity = 0;
    bool _shuttingDown = false, _turningOff = false;
    float _turnOffTime = 0;
};

class zv_HelicopterGun;
class zv_VehicleHealth;

// The helicopter's own HUD: shown while the local player flies one, with the gun's heat gauge, a round image whose
// fill is a quarter when the gun is cold and nothing when it is overheated.
class zv_HelicopterUI {
public:
    explicit zv_HelicopterUI(World&) {}
    // The pilot's widgets: the view button, and in the cockpit's view its panel with the pitch ladder.
    bool Shown = false;
    float gunOverheatFill = 0.25f;
    // The cockpit's view: shown or not, its field of view, and the pitch ladder's window onto its texture (from the
    // bottom, as a share) and its turn, degrees.
    bool InteriorShown = false;
    float InteriorFieldOfView = 60;
    float LadderWindowY = 0.375f, LadderWindowHeight = 0.25f, LadderRoll = 0;
    void OnEnterInHelicopter() { Shown = true; }
    void OnExitHelicopter() { Shown = InteriorShown = false; }
    void SetInteriorUI(bool shown) { InteriorShown = shown; }
    void SetGunOverheat(float heat) { gunOverheatFill = (1 - heat) * 0.25f; }
};

// The gun's crosshair: the world point it shows, which the screen's mark follows at its smoothness a second.
struct zv_HelicopterCrosshair {
    explicit zv_HelicopterCrosshair(World&) {}
    bool Shown = false;
    float smoothness = 14;
    Vec3 worldPosition;
    void SetActive(bool shown) { Shown = shown; }
    void UpdatePosition(Vec3 point) { worldPosition = point; }
};

// The main rotor's trigger: whatever the blades strike throws sparks, and the helicopter takes the damage itself.
class zv_HelicopterBladeCollision : public zv_KilnBehaviour {
public:
    int damagePerHit = 10;
    LayerMask layerMask = 0;
    std::string sparkEffectPrefab;
    bool selfRotation = false;
    zv_Helicopter* helicopter = nullptr;
    zv_VehicleHealth* health = nullptr;
    float multiplier = 0;
    float currentRotationSpeed = 0;
    ClipPtr bladeImpactSound;
    SoundSource* audioSource = nullptr;
    // Strikes that struck, for a machine that draws no sparks.
    int Strikes = 0;

    void UpdateRotor(float enginePower) { multiplier = enginePower; }
    void PlayImpactSound();
    void OnStart() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    double _lastCollisionTime = -1e9;
    HubEvent<float>::Token _engineToken;
};

// A shot-down helicopter as a falling wreck: the rotor's lift dies away, the failing tail spins it, the air drags
// it, and a crash after a fall of 40 m or more destroys it for good.
class zv_HelicopterDeadFall : public zv_KilnBehaviour {
public:
    float rotorDecayTime = 1.25f;
    float refArea = 4;
    float Cd = 0.9f;
    Vec3 rotationalCd{0.2f, 0.4f, 0.2f};
    float residualLift = 2500;
    float tailRotorFailTorque = 1200;
    Vec3 centerOfMass;
    RigidBody* rb = nullptr;
    zv_VehicleManager* vehicleManager = nullptr;
    static constexpr float CrashFall = 40;

    bool isFalling = false, destroyed = false;

    void Kill();
    void Revive();
    DamageData GetDamageData(Vec3 point) const;
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void RestoreBody();
    double _deathT = -1;
    float _fallingAltitude = 0;
    float _defaultDrag = 0, _defaultAngularDrag = 0.05f;
    Vec3 _defaultCenterOfMass;
    Vec3 _localAreaAxes{0.8f, 1.4f, 1};
};

// The pilot's controls, from the keys on a desktop: W and S pitch, A and D bank (and strafe), Z and X yaw, Space
// lifts, C lowers, the left button fires. On a phone the touch canvas's stick presses the direction keys and its
// buttons the rest, and a drag on its look area yaws (and pitches by a share of its vertical motion). The bank's axis
// is the helicopter's roll and the yaw's its yaw.
class zv_HelicopterInput : public zv_KilnBehaviour {
public:
    float yawInput = 0, pitchInput = 0, rollInput = 0;
    bool trusterInput = false, breakInput = false;
    float pitchPointer = 0;
    zv_Helicopter* heli = nullptr;
    zv_HelicopterGun* gun = nullptr;

    void OnMobileDirection(Vec3 direction);
    void OnUpdate() override;
    void OnFixedUpdate() override;
};

}  // namespace pelmix::shooter
