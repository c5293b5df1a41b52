/*
 * Drives the one room camera between three behaviours: a turning map preview, a glide back to it,
 * and free flight for a spectator. Pose and activity are kept in the service and pushed to the
 * scene object by Place, so changes show only once it has run. Spectator mode switches the camera
 * on, picks the flight mode, and on leaving starts the return.
 */
#include "shooter/match/room_camera.h"

#include <algorithm>

#include "shooter/core/camera_identity.h"
#include "shooter/core/game_data.h"

namespace pelmix::shooter {

void zv_RoomCamera::Place() {
    if (_world.IsServer()) return;
    if (!_view) {
        // The world's one room camera outlives the matches, each of which renews this service.
        _view = _world.Find("RoomCamera");
        if (!_view) {
            _view = &_world.CreateObject("RoomCamera");
            _world.MoveToScene(*_view, 0);
        }
        zv_CameraIdentity::Identify(*_view, CameraDepth::Room);
    }
    _view->SetPose(_position, _rotation);
    if (auto* camera = _view->GetComponent<Camera>(); camera && camera->Enabled() != _active) {
        zv_CameraIdentity::Show(*_view, _active);
    }
}

void zv_RoomCamera::SetActive(bool active) {
    _active = active;
    Place();
}

void zv_RoomCamera::SetPoses(Vec3 previewPosition, Vec3 previewEuler, Vec3 spectatorPosition, Vec3 spectatorEuler) {
    _startPosition = previewPosition;
    _startEuler = previewEuler;
    _spectatorPosition = spectatorPosition;
    _spectatorEuler = spectatorEuler;
    // A new map's camera starts at its preview.
    _mode = CameraMode::MapPreview;
    _glide.reset();
    _position = _startPosition;
    _rotation = Quat::Euler(_startEuler);
    Place();
}

void zv_RoomCamera::SetCameraMode(CameraMode mode) {
    _mode = mode;
    _glide.reset();
    if (mode != CameraMode::Spectator) return;
    _position = _spectatorPosition;
    rotationX = _spectatorEuler.y;
    // Update rebuilds the pitch from minus rotationY, so the sign is flipped here: a spectator
    // pitch of 20 is stored as -20 and comes back as 20.
    rotationY = -_spectatorEuler.x;
    _rotation = Quat::Euler(_spectatorEuler);
    Place();
}

void zv_RoomCamera::ResetCamera() {
    _mode = CameraMode::MapPreview;
    // A camera in view glides home from where it stands; a hidden one is put there at once.
    if (_active) {
        _glide = 0.f;
        return;
    }
    _glide.reset();
    _position = _startPosition;
    _rotation = Quat::Euler(_startEuler);
    Place();
}

void zv_RoomCamera::Update(float deltaTime, float lookX, float lookY, float moveX, float moveY, float climb, bool fast,
                           bool slow) {
    if (BlockSelfMovement || !_active) return;
    if (_glide) {
        // Each frame a part of the way that is left, the part growing to the whole in half a second.
        *_glide += deltaTime * 2;
        // With frames of 0.1 seconds the parts are 0.2 and then 0.4 of what is left, so two frames
        // cover 0.2 + 0.32 = 0.52 of the way.
        const float part = std::clamp(*_glide, 0.f, 1.f);
        _position = Lerp(_position, _startPosition, part);
        _rotation = Slerp(_rotation, Quat::Euler(_startEuler), part);
        if (*_glide >= 1) {
            _position = _startPosition;
            _rotation = Quat::Euler(_startEuler);
            _glide.reset();
        }
    } else if (_mode == CameraMode::MapPreview) {
        // The turn is applied on the left, so it goes about the world's up axis and the preview
        // keeps its pitch.
        if (autoRotation) _rotation = Quat::Euler(Vec3(0, rotationSpeed * deltaTime, 0)) * _rotation;
    } else {
        rotationX += lookX * cameraSensitivity * deltaTime;
        rotationY = std::clamp(rotationY + lookY * cameraSensitivity * deltaTime, -90.f, 90.f);
        // Turned about the up axis, then pitched about the left one: a positive look up raises the nose.
        _rotation = Quat::Euler(Vec3(0, rotationX, 0)) * Quat::Euler(Vec3(-rotationY, 0, 0));
        float speed = normalMoveSpeed;
        if (fast) speed *= fastMoveFactor;
        if (slow) speed *= slowMoveFactor;
        _position += _rotation * Vec3::Forward() * (moveY * speed * deltaTime);
        _position += _rotation * Vec3::Right() * (moveX * speed * deltaTime);
        // Climbing follows the world's y whatever the pitch, and the fast and slow factors do not
        // touch it.
        _position.y += climb * climbSpeed * deltaTime;
    }
    Place();
}

void zv_SpectatorMode::SetActiveSpectatorMode(bool active) {
    // Repeating the current state does nothing, so leaving twice neither restarts the glide nor
    // calls the lobby callback again.
    if (_active == active) return;
    _active = active;
    auto& camera = _world.Service<zv_RoomCamera>();
    if (active) {
        EnterAsSpectator = true;
        camera.SetActive(true);
        camera.SetCameraMode(CameraMode::Spectator);
        return;
    }
    EnterAsSpectator = false;
    camera.ResetCamera();
    if (GameDataOf(_world).onLeaveSpectatorMode == LeaveSpectatorModeAction::ReturnToLobby && ReturnToLobby) {
        ReturnToLobby();
    }
}

}  // namespace pelmix::shooter
