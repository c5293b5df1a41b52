// The third-person camera of every vehicle: it glides from the player's camera to the vehicle's camera point, then
// orbits under the player's look within its limits, looks around, or follows; it keeps short of walls, zooms in
// steps, shakes, looks back on C, and hides when the player gets out or dies.
#pragma once

#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/engine/physics.h"
#include "shooter/vehicles/vehicle_calls.h"

namespace pelmix::shooter {

struct zv_VehicleCameraSettings {
    VehicleCameraFollowType CameraFollowType = VehicleCameraFollowType::GlobalSettings;
    float Distance = 5;
    float YawLimit = 45;
    float PitchLimit = 15;
    float Damping = 5;
    float RotationDamping = 5;
    float FieldOfView = 60;
    float Sensitivity = 1;
    float MobileSensitivity = 0.5f;
    bool AllowQuickRearLook = true;
    float QuickLookDistanceMultiplier = 1;
    bool RelativeToVehicle = false;
    Vec3 offset;
    std::vector<float> ZoomSteps;

    float GetSensitivity(bool touch) const { return touch ? MobileSensitivity : Sensitivity; }
};

// On each vehicle: where the camera stands and what it looks at.
class zv_VehicleCameraRig : public zv_KilnBehaviour {
public:
    GameObject* LookAtTarget = nullptr;
    GameObject* CameraPosition = nullptr;
    const zv_VehicleCameraSettings* customCameraSettings = nullptr;
    // A vehicle's own settings that its template gives, when it has them.
    zv_VehicleCameraSettings OwnSettings;

    void Init();
    void ResetCameraPosition();
    // The camera point's world pose (the look target's without one), and its distances.
    Vec3 TargetPosition() const;
    Quat TargetRotation() const;
    float GetDistanceBetweenCameraAndTarget() const;
    float GetDistanceBetweenCameraAnd(const GameObject& other) const;

private:
    bool _initialized = false;
    Vec3 _camPos, _targetPos;
    Quat _camRot, _targetRot;
};

// A seat's own camera: while enabled (the local player sits there) the camera takes its settings and follow mode, and
// stands at its place when asked; disabled, the camera goes back to its own and the vehicles' follow mode.
class zv_VehicleCameraHolder : public zv_KilnBehaviour {
public:
    zv_VehicleCameraSettings cameraSettings;
    VehicleCameraFollowType cameraFollowType = VehicleCameraFollowType::Orbit;
    bool moveToPosition = false;
    void OnEnable() override;
    void OnDisable() override;
};

class zv_VehicleCamera : public zv_KilnBehaviour {
public:
    // A change of the field of view: to where, over how long, eased by its curve.
    struct ZoomTransition {
        float TargetZoom = 60;
        float TransitionDuration = 0.25f;
        shooter::Curve Curve = shooter::Curve::EaseInOut(0, 0, 1, 1);
    };

    static constexpr float QuickLookLerp = 12;
    // How near a wall may stand to the following camera before it stops and only looks at the vehicle.
    static constexpr float FollowClearance = 0.5f;
    // How much closer the camera stands than a wall it met.
    static constexpr float WallGap = 0.12f;

    // The entry glide: its easing and its length.
    shooter::Curve TransitionCurve = shooter::Curve::EaseInOut(0, 0, 1, 1);
    float TransitionDuration = 0.5f;
    float smoothing = 6;
    LayerMask collisionMask = AllLayers;
    zv_VehicleCameraSettings defaultCameraSettings;
    VehicleCameraFollowType CameraFollowType = VehicleCameraFollowType::Orbit;
    // Look input from a touch pad rather than a mouse.
    bool touch = false;

    bool Hold = false;
    // The following camera stands in a wall: it only looks at the vehicle until the vehicle is this far from it.
    bool Interrup = false;
    float CameraTargetDistance = 1;
    float FieldOfView = 60;
    // A point ahead of the camera: where the player in the vehicle looks.
    static constexpr float HeadLookDistance = 50;
    GameObject* headLook = nullptr;

    void SetCarTarget(GameObject& car, GameObject* from);
    void Disable();
    void SetCameraSettings(const zv_VehicleCameraSettings* settings);
    const zv_VehicleCameraSettings& GetCameraSettings() const;
    VehicleCameraFollowType GetCameraFollowType() const;
    void Shake(float duration, float amplitudeDeg, float frequency);
    void SetZoom(const ZoomTransition& zoom);
    void SetZoom(float target, float duration) {
        SetZoom(ZoomTransition{.TargetZoom = target, .TransitionDuration = duration});
    }
    void ResetZoom(float duration) { SetZoom(_defaultFov, duration); }
    // Shows or hides the camera while it keeps its vehicle: a vehicle's own view (the cockpit's) takes its place.
    void SetActive(bool active);
    void BlockMovement() { Hold = true; }
    void ReleaseMovement() { Hold = false; }
    // Turns the rig's camera point to face the way the seat faces; without a seat, back to the rig's own pose.
    void AlignCameraRigToSeat(const GameObject& vehicle, const GameObject* seat);
    void Move(float yawDelta, float pitchDelta);
    zv_VehicleCameraRig* CurrentRigTarget() const { return _rig; }
    bool IsShaking() const { return _shakeTime >= 0; }
    Quat ShakeRotation() const { return _shakeRotation; }
    int ZoomIndex() const { return _zoomIndex; }
    bool QuickLookActive() const { return _quickLook; }
    // The camera's object is shown while it follows a vehicle.
    bool Showing() const { return _showing; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void SetCameraPose(Vec3 position, Quat rotation);
    void OrbitStep(float dt);
    void LookStep();
    void QuickLookStep(float dt);
    void ZoomInput();
    void ApplyConstraints();
    void FollowCollision(const GameObject& target);
    void ApplyShake();
    void TickShake(float dt);
    void TickZoom(float dt);
    float CollisionDistance();
    int ClosestZoomStep(float fov) const;

    zv_VehicleCameraRig* _rig = nullptr;
    const zv_VehicleCameraSettings* _override = nullptr;
    VehicleCameraFollowType _overrideType = VehicleCameraFollowType::GlobalSettings;
    Quat _yaw, _pitch, _targetRotation;
    Vec3 _lookAngles;
    Vec3 _velocity;
    float _defaultFov = 50;
    // The entry glide.
    bool _gliding = false;
    float _glide = 0;
    Vec3 _glideFrom;
    Quat _glideFromRotation;
    // The shake: time into it (-1 when none), its settling and its noise seeds.
    float _shakeTime = -1, _shakeDuration = 0, _shakeAmplitude = 0, _shakeFrequency = 0;
    float _seedX = 0, _seedY = 0;
    Quat _shakeRotation;
    // The zoom.
    int _zoomIndex = -1;
    bool _zooming = false;
    float _zoomFrom = 0, _zoomTo = 0, _zoomProgress = 0, _zoomDuration = 0.25f;
    shooter::Curve _zoomCurve = shooter::Curve::EaseInOut(0, 0, 1, 1);
    bool _quickLook = false;
    bool _showing = false;
};

// A drawing client's vehicle camera: a world that has it makes its camera the first time the local player takes a
// seat; the server's world, which nobody looks through, never does.
struct zv_VehicleClientParts {
    bool Camera = false;
    // What the camera's walls are: the level's own geometry.
    LayerMask CameraWalls = LayerBit(12);
};

// The vehicles' parts that only a drawing client has.
void AttachVehicleClientParts(World& world);

// The world's vehicle camera for the local player who takes a seat: the one there is, else a new one when the world
// has a drawing client's parts; none otherwise.
zv_VehicleCamera* SeatedVehicleCamera(World& world);

}  // namespace pelmix::shooter
