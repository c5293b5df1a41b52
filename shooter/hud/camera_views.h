// The local player's camera views: from the eyes, or from behind and beside the body. The settings say which views
// a game allows and keep the chosen one in the preferences until the next match; the switcher moves the camera
// between the views with an eased transition, shows the player's own body and hides the weapon's camera in third
// person, and keeps the camera out of walls by a sphere cast every 15 frames.
#pragma once

#include <string>
#include <vector>

#include "shooter/engine/physics.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_CameraRay;

enum class MPlayerViewMode { FirstPerson = 0, ThirdPerson = 1, None = 2 };
enum class ZORVGamePlayerView {
    FirstPersonOnly = 0,
    ThirdPersonOnly = 1,
    FirstPersonDefault = 2,
    ThirdPersonDefault = 3
};

// One third-person placement of the camera.
struct zv_TPViewData {
    // Sideways and up from the eye point, in the camera parent's space, and the distance behind it.
    float ViewX = 0, ViewY = 0;
    float DistanceFromPlayer = 5;
    float TransitionDuration = 0.5f;

    Vec3 GetViewPosition() const { return {ViewX, ViewY, -DistanceFromPlayer}; }
};

// The settings ("CameraViewSettings") and the view chosen.
class zv_CameraViewSettings {
public:
    static constexpr std::string_view AssetName = "CameraViewSettings";
    explicit zv_CameraViewSettings(World& world);

    ZORVGamePlayerView gamePlayerView = ZORVGamePlayerView::FirstPersonDefault;
    bool detectCameraCollision = true;
    bool persistViewModeChanges = true;
    // The placement in play and the one while aiming.
    zv_TPViewData viewState{0.45f, 0.25f, 3, 0.5f};
    zv_TPViewData viewAimState{0.55f, 0.15f, 1.6f, 0.25f};
    float collisionOffset = 0.2f;
    int collisionUpdateFrequency = 15;

    // The stored view, else the game's default.
    MPlayerViewMode CurrentViewMode() const;
    void SetCurrentViewMode(MPlayerViewMode mode);
    std::string PersistViewModeKey() const;
    bool CanSwitch() const {
        return gamePlayerView == ZORVGamePlayerView::FirstPersonDefault ||
               gamePlayerView == ZORVGamePlayerView::ThirdPersonDefault;
    }
    // A new match starts with the game's default: the stored view goes.
    void ResetForNewMatch();

private:
    World& _world;
    MPlayerViewMode _remembered = MPlayerViewMode::None;
};

// The local player's camera between the views. Bound to his camera (its parent holds the eye point), the weapon's
// camera, the body's parts that others see and the camera's ray; a new body binds anew.
class zv_PlayerCameraSwitcher {
public:
    explicit zv_PlayerCameraSwitcher(World& world) : _world(world) {}

    // `arms` are the first person's own parts, hidden in third person.
    void Bind(GameObject* body, GameObject& camera, GameObject* weaponCamera, std::vector<GameObject*> bodyParts,
              GameObject* arms, zv_CameraRay* ray);
    // The body it is bound to, for a comparison only: it may be gone.
    const GameObject* Body() const { return _body; }
    void Unbind();

    MPlayerViewMode playerViewMode = MPlayerViewMode::FirstPerson;
    bool CanManualySwitchView = true;
    bool IsThirdPerson() const { return _camera && playerViewMode == MPlayerViewMode::ThirdPerson; }
    // Pulled in by a wall.
    bool isCollisioning = false;

    void SwitchView();
    void SetViewMode(MPlayerViewMode mode, bool instant);
    // A vehicle's seat: with first person forced, a player in third person sees from his eyes until he leaves it,
    // and the view key waits as long; then the third person comes back. A body gone in the seat leaves the stored
    // choice third person for the next.
    void EnterSeat(bool forceFirstPerson);
    void LeaveSeat();
    bool SeatForcesView() const { return _seatForced; }
    void OnAim(bool aiming);
    // Each frame: the switch key, the transition, and every 15 frames the wall check.
    void Frame(float deltaTime);

private:
    void Prepare(MPlayerViewMode mode);
    void StartTransition(Vec3 to, float duration);
    void CheckCollision();
    const zv_TPViewData& Placement() const;

    World& _world;
    const GameObject* _body = nullptr;
    GameObject* _camera = nullptr;
    GameObject* _weaponCamera = nullptr;
    std::vector<GameObject*> _bodyParts;
    GameObject* _arms = nullptr;
    zv_CameraRay* _ray = nullptr;
    Vec3 _eye;
    bool _aiming = false;
    bool _seatForced = false;
    // The running transition: from, to, its time and length.
    Vec3 _from, _to;
    float _t = 1, _duration = 0;
};

}  // namespace pelmix::shooter
