// The tank: its drive (the body's velocity set, or the road wheels driven, and the hull turned by its angular
// velocity), its tracks (road wheels, belt bones and the belt's scrolling texture), the turret and barrel that turn
// to where the driver looks, the cannon and its shell, the driver's keys, and the state that other machines draw:
// the authority sends the turret's yaw and the barrel's pitch (call 10) every 0.1 s and each shot with its muzzle
// point (call 4), where every machine starts its own shell.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "shooter/engine/routine.h"
#include "shooter/engine/wheel.h"
#include "shooter/vehicles/vehicle_gun.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/weapons/bullet.h"

namespace pelmix::shooter {

class SoundSource;
class zv_ParticleSystem;
class zv_TankController;
class zv_TankInteriorCamera;

// The scroll of a track's belt texture; a belt without a mesh is warned of once, and a server draws none.
struct zv_CaterpillaMotion {
    bool HasMesh = false;
    // The belt that the offset scrolls: its links move along it by the offset, a whole belt's length for each 1.
    GameObject* Mesh = nullptr;
    float moveGain = -0.015f, rotationFactor = 0.18f, spinDirection = 1;
    float offset = 0;
    bool warned = false;
    void UpdateMotion(World& world, float speed, float angular, bool isRightTrack);
};

struct zv_TrackWheel {
    WheelCollider* wheelCollider = nullptr;
    GameObject* WheelModel = nullptr;
    GameObject* TrackBone = nullptr;
    float AngularVelocityMagnitude = 0;
    Vec3 currentPosition;
    Vec3 initBonePos;
    bool placed = false;
};

class zv_TankTrack : public zv_KilnBehaviour {
public:
    std::vector<zv_TrackWheel> Wheels;
    WheelCollider* wheelReference = nullptr;
    bool isRightTrack = false;
    float angularSpinRatio = 20, spinRatio = 20, trackVerticalOffset = 0.02f;
    zv_CaterpillaMotion caterpillaMotion;

    void Init();
    void UpdateTorques(float motorTorque, float brakeTorque);
    void WheelUpdate(float angularY, float speed);
};

// The tank's common base: a remote driver's replayed inputs move no tank.
class zv_Tank : public zv_Vehicle {
public:
    float CurrentTorque() const { return _currentTorque; }
    float CurrentAcceleration() const { return _currentAcceleration; }
    RigidBody* Body() const { return Object().GetComponent<RigidBody>(); }
    Vec3 LocalVelocity() const;
    Vec3 LocalAngularVelocity() const;
    void SetVehicleInput(float, float, Vec3) override {}

protected:
    float _currentTorque = 0, _currentAcceleration = 0;
};

class zv_TankController : public zv_Tank {
public:
    static constexpr float KoefficientOffset = 0.75f, BrakeKoefficient = 50;
    zv_TankTrack* leftTrack = nullptr;
    zv_TankTrack* rightTrack = nullptr;
    Vec3 centerOfMass{0, -1, 0};
    float torque = 1500, accelerationStep = 0.05f, angularTorque = 50, maxAcceleration = 1, topSpeed = 25;
    float rotationSpeedQualifier = 1.2f, transmissionSwitch = 0.5f, gravity = 9.18f, m_RevRangeBoundary = 1;
    // The input's smoothed axes: their rates, their rates while easing back towards zero, and on a change of sign.
    float xAxisAccelerationStep = 4, yAxisAccelerationStep = 1.5f, xAxisInertion = 1.2f, yAxisInertion = 0.45f;
    float yAxisChangingDirectionInertion = 5;
    bool realWheels = false;

    // One step of frameTime seconds of the input's smoothing ramp from oldSpeed towards newSpeed; xAxis changes
    // nothing.
    float Accelerate(float oldSpeed, float newSpeed, float step, float inertionRatio, bool xAxis,
                     float frameTime) const;

    void Move(float vertical, float horizontal);
    void UpdateWheelPoses();
    void UpdateWheelPoses(Vec3 localVelocity, float angularY);
    float Revs() const { return _revs; }
    float CurrentMovingSpeed() const { return _movingSpeed; }
    float VerticalKoefficient() const { return _verticalKoefficient; }
    void GetVehicleInput(float& acceleration, float& steering, Vec3& velocity) override;
    void OnStart() override;

private:
    void GroundStep();
    void WheelStep();
    float _horizontal = 0, _vertical = 0, _accumulate = 0, _verticalKoefficient = 1, _rotation = 0;
    double _lastBreak = 0;
    float _gearFactor = 0, _revs = 0, _movingSpeed = 0;
};

// A range of angles, degrees: its least and its greatest.
struct zv_AngleRange {
    float x = 0, y = 0;
    float Clamp(float angle) const { return std::clamp(angle, x, y); }
};

class zv_TankTurret : public zv_KilnBehaviour {
public:
    // Which local axis of the pivots is up: y, or z for models built with z up, whose turret yaws about its local z
    // and whose barrel looks along its local y.
    enum class UpAxis { YIsUp = 0, ZIsUp = 1 };

    // Eased towards the target angles, or set to them at once.
    bool smoothMovement = true;
    float smoothness = 12, turnRate = 30, turretRotationSpeedQualifier = 0.7f, cannonSpeed = 50;
    UpAxis upAxis = UpAxis::YIsUp;
    // The turret's target angles are applied negated, for a pivot that stands turned over in its model.
    bool invertOrientation = false;
    // The traverse, kept within its range only when limited; the barrel's pitch always within its own.
    bool limitHorizontalRotation = false;
    zv_AngleRange horizontalAngles{-30, 30};
    zv_AngleRange verticalClamp{-60, 15};
    float aimZoom = 30, transitionDuration = 0.6f;
    GameObject* turretPivot = nullptr;
    GameObject* cannonPivot = nullptr;
    GameObject* barrelLookAt = nullptr;
    GameObject* firePoint = nullptr;
    zv_VehicleManager* vehicleManager = nullptr;
    // The gunner's view, while which the turret takes the mouse directly.
    zv_TankInteriorCamera* interiorCamera = nullptr;

    // The last measured errors, degrees: the traverse and the elevation still to go towards where the driver looks.
    float angleYDelta = 0, angleXDelta = 0;

    // The target local angles, degrees: the turret's yaw about its up axis, and the barrel's pitch about its x,
    // positive downwards on either model (a barrel that looks along its y has its x angle negated); these are what call
    // 10 carries, and every machine applies them by its own turret's axis and inversion.
    float TurretYaw() const { return upAxis == UpAxis::ZIsUp ? turretLocalEulerAngles.z : turretLocalEulerAngles.y; }
    float BarrelPitch() const { return cannonLocalEulerAngles.x; }
    Vec3 TurretLocalEulerAngles() const { return turretLocalEulerAngles; }
    Vec3 CannonLocalEulerAngles() const { return cannonLocalEulerAngles; }
    // The way a pivot looks: its forward axis, or its up axis on a model with z up.
    Vec3 LookAxis(const GameObject& pivot) const;
    // Where the driver looks: the vehicle camera's look point, or straight ahead of the turret without a camera.
    Vec3 AimPoint() const;
    // The view the driver sees through: the gunner's eye while that view is on, else the vehicle camera; none
    // without either.
    const GameObject* CurrentCamera() const;
    // Measure the traverse (elevation) error into angleYDelta (angleXDelta) and return it within [-1, 1].
    float TurretAxisControl();
    float CannonAxisControl();
    void TurretRotation(float dt);
    void CannonRotation(float dt);
    // A remote tank's received angles, eased towards whatever the turret's own easing.
    void SetAngles(float yaw, float pitch, float dt);
    // The gunner's view: the turret pivot set at once to those local angles, the barrel to that pitch and its other
    // target angles; they become the targets.
    void SetPivotAngles(Vec3 turretAngles, Vec3 cannonAngles);
    // Into the gunner's view and out: the vehicle camera hides while he looks along the barrel, and the crosshair that
    // follows the barrel with it.
    void SwitchCameraView();
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetTurretYaw(float yaw);
    // The barrel pivot's local angles for those target angles.
    Vec3 BarrelEuler(Vec3 angles) const;
    // The pivot turned to those angles: eased by dt when smooth, at once when not.
    void Apply(GameObject& pivot, Vec3 angles, float dt, bool smooth) const;
    Vec3 turretLocalEulerAngles, cannonLocalEulerAngles;
};

class zv_TankCannon : public zv_KilnBehaviour {
public:
    // Along the barrel, or at the point under the centre of the driver's view.
    enum class FireTargetMode { CannonTarget = 0, CameraTarget = 1 };
    static constexpr float CameraReach = 2000;

    FireTargetMode fireTargetMode = FireTargetMode::CannonTarget;
    // What the view's aim can meet.
    LayerMask hittableLayers = ShotLayers;
    int ammunition = 100;
    float fireRate = 0.17f, maxDamage = 150, explosionRadius = 8, shellVelocity = 500;
    // The hull's push back at each shot, and where the barrel's pivot stands at full recoil.
    float recoilForce = 0;
    Vec3 barrelKickbackPosition;
    std::string shellPrefab = "TankShell";
    zv_VehicleManager* vehicleManager = nullptr;
    zv_TankTurret* turret = nullptr;
    // The muzzle's flash, and the barrel's source of the shot and the reload.
    zv_ParticleSystem* fireFx = nullptr;
    ClipPtr shotSound, reloadSound;
    SoundSource* barrelSource = nullptr;

    int BulletLeft() const { return _bulletLeft; }
    int ShotsFired = 0;
    int ReloadsPlayed = 0;
    // The barrel's recoil: kicked back in 0.05 s, home in a third of a second; the reload half a second later.
    static constexpr double KickSeconds = 0.05, ReturnRate = 3, ReloadDelay = 0.5;

    void TryToFire();
    // Every machine: a shell from that muzzle point, of that shooter, with the flash, the sound and the recoil.
    void RpcTankFire(Vec3 point, Vec3 direction, Quat rotation, int32_t actorViewID);
    void OnStart() override;

private:
    void LaunchShell(GameObject& shell, bool local, int32_t actorViewID);
    Routine DoBarrelRecoil();
    // The barrel's source plays that clip at that pitch; false when either is missing.
    bool PlayAudioClip(const ClipPtr& clip, float pitch);
    VehicleFireClock _fireClock;
    int _bulletLeft = 0;
    Vec3 barrelOriginPosition;
    RoutineId _recoil;
};

// The tank's shell: it explodes at its first contact, or goes after 5 s.
class zv_TankProjectile : public zv_GrenadeLauncherProjectile {
public:
    static constexpr double Lifetime = 5;
    void OnUpdate() override;
};

// The driver's keys: W and S, A and D, the left button fires and the right aims.
class zv_TankInput : public zv_KilnBehaviour {
public:
    zv_TankController* tankController = nullptr;
    zv_TankTurret* tankTurret = nullptr;
    zv_TankCannon* tankCannon = nullptr;
    float horizontal = 0, vertical = 0;
    bool isAiming = false;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    // The raw inputs in wheel mode; in velocity mode each reading moves a smoothed copy one frame towards its input.
    float YAxisAcceleration();
    float XAxisAcceleration();

private:
    float yAxisAcceleration = 0, xAxisAcceleration = 0;
};

// The tracks on every machine, and on the others the turret and barrel at the authority's angles; the authority sends
// them every 0.1 s.
class zv_TankSyncer : public zv_KilnBehaviour {
public:
    static constexpr float LookInterval = 0.1f;
    zv_TankController* tankController = nullptr;
    zv_TankTurret* tankTurret = nullptr;
    zv_VehicleManager* vehicleManager = nullptr;
    float netTurretYaw = 0, netBarrelPitch = 0;
    void ApplyNetworkLook(float yaw, float pitch);
    void OnFixedUpdate() override;

private:
    float _lookTimer = 0;
    Quat _lastRotation;
    bool _hasLast = false;
};

// The tank's two crosshairs on its driver's screen: a fixed one at the middle, where he looks, and one that follows
// where the barrel points.
struct zv_TankCrosshair {
    enum class CrosshairType { Dynamic = 0, Fixed = 1, Both = 2 };
    explicit zv_TankCrosshair(World&) {}
    bool Active = false;
    bool DynamicShown = true, FixedShown = true;
    Vec3 BarrelPoint;
    void SetActive(bool active) { SetActive(CrosshairType::Both, active); }
    void SetActive(CrosshairType type, bool active) {
        if (type != CrosshairType::Fixed) DynamicShown = active;
        if (type != CrosshairType::Dynamic) FixedShown = active;
    }
};

// The gunner's view inside the turret: while it is on, the mouse turns the turret and the barrel directly.
class zv_TankInteriorCamera : public zv_KilnBehaviour {
public:
    float pitchSensitivity = 0.4f, yawSensitivity = 0.7f;
    // The barrel's pitch in this view, degrees; the most of it lowered by the modifier's degrees at the turret's
    // local z angle (its yaw on a model with z up).
    zv_AngleRange pitchClamp{-10, 15};
    Curve pitchClampAngleModifier;
    zv_TankTurret* tankTurret = nullptr;
    // Where the gunner's eye is.
    GameObject* cameraReference = nullptr;
    bool Active = false;
    void SetActive(bool active);
    void OnUpdate() override;

private:
    Vec3 turretRotation, cannonRotation;
};

// The hull's heading against the view, for the driver's small hull icon: degrees, positive to the left.
struct zv_TankStateUI {
    explicit zv_TankStateUI(World&) {}
    bool Shown = false;
    float HullAngle = 0;
    static float AngleOf(Vec3 viewForward, Vec3 hullForward);
};

// How the tank's engine sounds: one loop pitched by the revs, four loops (low and high, accelerating and not) mixed by
// the revs and the throttle, or one loop pitched by a curve over the speed.
enum class EngineAudioOptions { Simple = 0, FourChannel = 1, Curve = 2 };

// The engine's loops from the drive model's revs, throttle and speed, heard on every machine.
class zv_TankAudio : public zv_KilnBehaviour {
public:
    EngineAudioOptions engineSoundStyle = EngineAudioOptions::FourChannel;
    ClipPtr lowAccelClip, lowDecelClip, highAccelClip, highDecelClip;
    float pitchMultiplier = 1, lowPitchMin = 1, lowPitchMax = 6, highPitchMultiplier = 0.25f;
    float maxRolloffDistance = 500;
    // The pitch over the speed's share of the top speed, for the curve's style.
    Curve pitchCurve = Curve::Linear(0, 0.6f, 1, 1.6f);
    zv_TankController* tank = nullptr;
    // The loops it made: the high accelerating one in every style, the other three for four channels.
    SoundSource *lowAccel = nullptr, *lowDecel = nullptr, *highAccel = nullptr, *highDecel = nullptr;
    // Every sound source of the tank when the engine started.
    std::vector<SoundSource*> ASources;
    bool StartedSound = false;
    // The speed's share of the top speed, eased, that the curve reads.
    float lerpedValue = 0;

    void StartSound();
    void StopSound();
    void ReanudeSound();
    void ControlSound();
    void OnStart() override { StartSound(); }
    void OnFixedUpdate() override { ControlSound(); }
};

// Dust and exhaust while the tank moves, every sixth frame.
class zv_TankFX : public zv_KilnBehaviour {
public:
    zv_TankController* tank = nullptr;
    std::vector<zv_ParticleSystem*> onMoveParticles;
    float Rate = 0;
    void OnUpdate() override;

private:
    float _normalized = 0;
};

}  // namespace pelmix::shooter
