// The hub on every player object, the local player's and each copy of another: the player's parts find one another
// through it. It also says what a gun asks of the player who carries it (aim, the camera's ray, blocking, the gun's
// weight, the player's command event), so that weapons need nothing else of the player.
#pragma once

#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"
#include "shooter/engine/character.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_FirstPersonController;
class zv_PlayerHealthManager;
class zv_PlayerNetwork;
class zv_PlayerSettings;
class zv_CameraShaker;
class zv_CameraRay;
class zv_CameraMotion;

// What the player asks of the gun manager that weapons put on him; none until he carries one.
class IPlayerGunManager {
public:
    virtual ~IPlayerGunManager() = default;
    // -1 without a gun.
    virtual int GetCurrentGunID() const = 0;
    // The equipped gun's weight, taken off the player's speeds; 0 without a gun.
    virtual float CurrentWeaponWeight() const = 0;
    virtual void BlockAllWeapons() = 0;
    virtual void ReleaseWeapons(bool instant) = 0;
};

// What the third-person body's animation shows beyond the walk, which the weapons drive: the guns' states on the
// upper body and the reactions to hits. None on the local player, whose body nobody here sees.
class IPlayerAnimations {
public:
    virtual ~IPlayerAnimations() = default;
    virtual void HitPlayer() = 0;
    // 1 lowers the weapons, 2 changes nothing but the arms, anything else raises them again.
    virtual void BlockWeapons(int blockState) = 0;
    // The upper body as the body's pose takes it now: a shot's kick and a hit's flinch, each 0 to 1 (the flinch's
    // sign is its side), and whether the gun is lowered.
    struct UpperPose {
        float Kick = 0, Flinch = 0;
        bool Lowered = false;
        // The arms follow the gun by inverse kinematics: off for a moment while a gun is drawn.
        bool ArmsIK = true;
    };
    virtual UpperPose CurrentUpperPose() const = 0;
};

// A ray in the world.
struct ViewRay {
    Vec3 Origin;
    Vec3 Direction = Vec3::Forward();
};

// The part shared with bots: what aiming and hits need of any body.
class zv_PlayerReferencesCommon : public zv_KilnBehaviour {
public:
    virtual std::vector<Collider*> AllColliders() = 0;
    virtual GameObject* BotAimTarget() = 0;
    virtual shooter::Team PlayerTeam() const = 0;
    virtual void IgnoreColliders(const std::vector<Collider*>& colliders, bool ignore) = 0;
    virtual bool IsDeath() const = 0;
};

class zv_PlayerReferences final : public zv_PlayerReferencesCommon {
public:
    zv_PlayerNetwork* playerNetwork = nullptr;
    zv_FirstPersonController* firstPersonController = nullptr;
    zv_PlayerHealthManager* playerHealthManager = nullptr;
    zv_PlayerSettings* playerSettings = nullptr;
    IPlayerGunManager* gunManager = nullptr;
    IPlayerAnimations* playerAnimations = nullptr;
    zv_CameraShaker* cameraShaker = nullptr;
    zv_CameraRay* cameraRay = nullptr;
    zv_CameraMotion* cameraMotion = nullptr;
    CharacterCapsule* characterController = nullptr;
    // The camera pivot (pitch) and the first-person camera.
    GameObject* playerCamera = nullptr;
    // Where the head looks while something else holds the view (a vehicle's camera); none for the player's camera.
    GameObject* HeadLookTarget = nullptr;
    GameObject* weaponCamera = nullptr;

    // Network identity: the object's view when the runtime spawned it, else what `SetView` gave. The view id is -1
    // without one; mine is the local player (or a server's own object).
    int ViewId() const;
    int Owner() const;
    bool Mine() const;

    void OnCreate() override;
    void OnDestroy() override;
    // Names the object on the network and lists it among the world's players.
    void SetView(int viewId, int actorNumber, bool mine);

    std::vector<Collider*> AllColliders() override;
    GameObject* BotAimTarget() override { return m_botAimTarget ? m_botAimTarget : &Object(); }
    void SetBotAimTarget(GameObject* target) { m_botAimTarget = target; }
    shooter::Team PlayerTeam() const override;
    void IgnoreColliders(const std::vector<Collider*>& colliders, bool ignore) override;
    bool IsDeath() const override;

    GameObject& Transform() { return Object(); }
    Vec3 Position() const { return Object().Position(); }
    Quat Rotation() const { return Object().Rotation(); }
    Vec3 LocalPosition() const { return Object().LocalPosition(); }
    GameObject* PlayerCameraTransform() const { return playerCamera; }
    // The camera's field of view as the settings want it: read from the camera the first time, then kept.
    float DefaultCameraFOV();
    void SetDefaultCameraFOV(float fov);
    // The camera's field of view now (the weapon's zoom changes it).
    float CameraFOV = 60;

    // What a gun asks of its carrier.
    // From the camera along its view.
    ViewRay CameraRay() const;
    bool IsAiming() const { return _aiming; }
    // Tells the controller and the look, which turn slower while aiming.
    void SetAiming(bool aiming);
    // The equipped gun changed: its weight now slows the player.
    void OnWeaponChanged();
    bool WeaponsBlocked() const;
    PlayerState BodyState() const;
    // The player's command event (204), with "viewId" and "cmd" in front of the command's own entries.
    void SendPlayerCommand(int32_t command, PropertyTable entries);

private:
    int ViewID = -1;
    int ActorNumber = 0;
    bool IsMine = false;
    GameObject* m_botAimTarget = nullptr;
    std::vector<Collider*> m_allColliders;
    float m_defaultCameraFOV = -1;
    bool _aiming = false;
};

// The hub of the object or of the nearest parent that has one.
zv_PlayerReferences* PlayerReferencesOf(GameObject& object);

}  // namespace pelmix::shooter
