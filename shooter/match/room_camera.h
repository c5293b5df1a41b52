// The camera that shows the map while the local player has no body: a slowly turning preview from the level's room
// camera pose, or a free-flying spectator camera from its spectator pose.
#pragma once

#include "shooter/engine/maths.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

enum class CameraMode { MapPreview = 0, Spectator = 1 };

class zv_RoomCamera {
public:
    explicit zv_RoomCamera(World& /*world*/) {}

    bool autoRotation = true;
    float rotationSpeed = 4;
    float cameraSensitivity = 90;
    float climbSpeed = 4;
    float normalMoveSpeed = 10;
    float slowMoveFactor = 0.25f, fastMoveFactor = 3;
    float rotationX = 0, rotationY = 0;
    bool BlockSelfMovement = false;

    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }
    CameraMode GetCameraMode() const { return _mode; }
    void SetCameraMode(CameraMode mode);
    void ResetCamera();
    // The level's poses: the preview's start and the spectator's.
    void SetPoses(Vec3 previewPosition, Vec3 previewEuler, Vec3 spectatorPosition, Vec3 spectatorEuler);
    Vec3 Position() const { return _position; }
    Quat Rotation() const { return _rotation; }
    // A frame: the preview turns, the spectator flies by the look and move inputs.
    void Update(float deltaTime, float lookX, float lookY, float moveX, float moveY, float climb, bool fast, bool slow);

private:
    bool _active = true;
    CameraMode _mode = CameraMode::MapPreview;
    Vec3 _startPosition, _startEuler, _spectatorPosition, _spectatorEuler;
    Vec3 _position;
    Quat _rotation;
};

}  // namespace pelmix::shooter
