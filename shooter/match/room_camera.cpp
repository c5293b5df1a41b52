#include "shooter/match/room_camera.h"

#include <algorithm>

namespace pelmix::shooter {

void zv_RoomCamera::SetPoses(Vec3 previewPosition, Vec3 previewEuler, Vec3 spectatorPosition, Vec3 spectatorEuler) {
    _startPosition = previewPosition;
    _startEuler = previewEuler;
    _spectatorPosition = spectatorPosition;
    _spectatorEuler = spectatorEuler;
    ResetCamera();
}

void zv_RoomCamera::SetCameraMode(CameraMode mode) {
    _mode = mode;
    if (mode != CameraMode::Spectator) return;
    _position = _spectatorPosition;
    rotationX = _spectatorEuler.y;
    rotationY = -_spectatorEuler.x;
    _rotation = Quat::Euler(_spectatorEuler);
}

void zv_RoomCamera::ResetCamera() {
    _mode = CameraMode::MapPreview;
    _position = _startPosition;
    _rotation = Quat::Euler(_startEuler);
}

void zv_RoomCamera::Update(float deltaTime, float lookX, float lookY, float moveX, float moveY, float climb, bool fast,
                           bool slow) {
    if (BlockSelfMovement || !_active) return;
    if (_mode == CameraMode::MapPreview) {
        if (autoRotation) _rotation = Quat::Euler(Vec3(0, rotationSpeed * deltaTime, 0)) * _rotation;
        return;
    }
    rotationX += lookX * cameraSensitivity * deltaTime;
    rotationY = std::clamp(rotationY + lookY * cameraSensitivity * deltaTime, -90.f, 90.f);
    // Turned about the up axis, then pitched about the left one: a positive look up raises the nose.
    _rotation = Quat::Euler(Vec3(0, rotationX, 0)) * Quat::Euler(Vec3(-rotationY, 0, 0));
    float speed = normalMoveSpeed;
    if (fast) speed *= fastMoveFactor;
    if (slow) speed *= slowMoveFactor;
    _position += _rotation * Vec3::Forward() * (moveY * speed * deltaTime);
    _position += _rotation * Vec3::Right() * (moveX * speed * deltaTime);
    _position.y += climb * climbSpeed * deltaTime;
}

}  // namespace pelmix::shooter
