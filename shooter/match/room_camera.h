// The camera that shows the map while the local player has no body: a slowly turning preview from the level's room
// camera pose, or a free-flying spectator camera from its spectator pose.
#pragma once

#include <functional>
#include <optional>

#include "shooter/engine/maths.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

enum class CameraMode { MapPreview = 0, Spectator = 1 };

class zv_RoomCamera {
public:
    explicit zv_RoomCamera(World& world) : _world(world) {}

    bool autoRotation = true;
    float rotationSpeed = 4;
    float cameraSensitivity = 90;
    float climbSpeed = 4;
    float normalMoveSpeed = 10;
    float slowMoveFactor = 0.25f, fastMoveFactor = 3;
    float rotationX = 0, rotationY = 0;
    bool BlockSelfMovement = false;

    bool Active() const { return _active; }
    void SetActive(bool active);
    CameraMode GetCameraMode() const { return _mode; }
    void SetCameraMode(CameraMode mode);
    // Back to the map's preview: glided there in half a second while the camera shows, at once otherwise.
    void ResetCamera();
    bool Gliding() const { return _glide.has_value(); }
    // The level's poses: the preview's start and the spectator's.
    void SetPoses(Vec3 previewPosition, Vec3 previewEuler, Vec3 spectatorPosition, Vec3 spectatorEuler);
    Vec3 Position() const { return _position; }
    Quat Rotation() const { return _rotation; }
    // A frame: the preview turns, the spectator flies by the look and move inputs.
    void Update(float deltaTime, float lookX, float lookY, float moveX, float moveY, float climb, bool fast, bool slow);

private:
    // On a client the camera's object follows the pose and draws while the room camera is active.
    void Place();

    World& _world;
    GameObject* _view = nullptr;
    bool _active = true;
    CameraMode _mode = CameraMode::MapPreview;
    Vec3 _startPosition, _startEuler, _spectatorPosition, _spectatorEuler;
    Vec3 _position;
    Quat _rotation;
    // How far the glide back to the preview has come, while it runs.
    std::optional<float> _glide;
};

// The free-flying camera that a player who chose to watch takes in place of a team. Leaving it glides the room's
// camera back to its preview; then, as the game data says, the teams are offered again or the player goes back to
// the lobby.
class zv_SpectatorMode {
public:
    explicit zv_SpectatorMode(World& world) : _world(world) {}

    // The player chose to enter as a spectator; cleared when he joins a team.
    bool EnterAsSpectator = false;
    // What leaving to the lobby does, when the game data sends a spectator there.
    std::function<void()> ReturnToLobby;

    bool isActive() const { return _active; }
    void SetActiveSpectatorMode(bool active);
    bool CanSelectTeam() const { return !_active; }

private:
    World& _world;
    bool _active = false;
};

}  // namespace pelmix::shooter
