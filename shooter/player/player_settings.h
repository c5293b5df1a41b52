// The one player template made into the local player (first-person arms and camera, the local layer and tag, the
// controller on) or a copy of another (the body, the remote layer and tag, the controller off), the player's team,
// and the body posed from what the snapshots carry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/records.h"
#include "shooter/player/arms_material.h"

namespace pelmix::shooter {

class zv_PlayerReferences;

class zv_PlayerSettings final : public zv_KilnBehaviour {
public:
    static constexpr int LocalPlayerLayer = 8;
    static constexpr int RemotePlayerLayer = 9;

    shooter::Team PlayerTeam = shooter::Team::None;
    GameObject* LocalObjects = nullptr;
    // The third-person body: the body's parts, shown on copies and hidden for the local player.
    std::vector<GameObject*> RemoteObjects;
    bool networkRoleApplied = false;
    // The arms' materials and their team textures; the content's set unless a template gives its own.
    const zv_FPArmsMaterial* armsMaterial = nullptr;
    // The drawn weapon's materials that the spawn effect tints, with their colours from before it.
    std::vector<MaterialColor> currentWeaponMaterials;
    // The spawn effect now: the team colour toward which the weapon's colours go, and how far (0 to 1).
    struct WeaponPulse {
        bool Active = false;
        std::string Color;
        float Blend = 0;
    };
    WeaponPulse SpawnPulse;

    void ApplyNetworkRole(bool forceLocal, bool forceReapply);
    bool IsLocalRole() const { return _local; }
    // The first-person arms in the team's textures: `materialTeam` is the operator's team (no team for the player's
    // own), `overrideArms` an operator's own set, and with `bodyLook` the arms take the body's look instead (its
    // texture, or its colour where the body has none).
    void ApplyFirstPersonArmsAppearance(Team materialTeam, const zv_FPArmsMaterial* overrideArms = nullptr,
                                        const std::string* bodyLook = nullptr);
    Team ResolveFirstPersonArmsTeam(Team materialTeam) const;
    // A weapon was drawn: its surfaces pulse while the spawn effect lasts.
    void DoSpawnWeaponRenderEffect(const std::vector<Visual*>& renderers);
    // The weapon's colours as they were before the effect.
    void SetDeafultWeaponRender();
    void OnGameSettingsChanged();
    void OnDisable() override;
    // A copy's body that goes takes its place in the match's registry with it.
    void OnDestroy() override;

private:
    Routine DoSpawnLoop();
    void FindRemoteObjects();
    // The team that the spawn named.
    void ResolvePlayerTeam();
    void OnLocalPlayer();
    void OnRemotePlayer();
    bool _local = false;
    bool _installedLocal = false, _installedCopy = false;
    HubEvent<>::Token _settingsChanged;
    RoutineId _spawnLoop;
};

// What other libraries add to a player once his role is known, once for each role: the weapons give the local player
// his guns, and a copy his hit boxes and the third-person gun. A world's service, filled when the world is set up.
struct BodyDeath {
    // Where the fatal hit came from, and whether it was a blast (a grenade's or a launcher's).
    Vec3 HitPosition;
    bool Explosion = false;
    // The player of this process died, not another's copy.
    bool Local = false;
    int GunId = 0;
    DamageCause Cause = DamageCause::Player;
};

struct PlayerInstallers {
    std::vector<std::function<void(zv_PlayerReferences&)>> Local, Copy;
    // What the body does at its death on this machine (its ragdoll, the gun it drops), before it goes.
    std::vector<std::function<void(zv_PlayerReferences&, const BodyDeath&)>> Death;
};

// The copy's body (the mannequin) posed each frame: legs swing with the speed, the body sinks when crouching,
// arms reach up while climbing, the head turns to its look point. What a full animator will do in its place.
class zv_BodyPose final : public zv_KilnBehaviour {
public:
    // The limbs are found among the object's children at the first frame, so a template may add them later.
    PlayerState BodyState = PlayerState::Idle;
    bool IsGrounded = true;
    Vec3 Velocity;
    Vec3 HeadLookAt;
    bool HasLookPoint = false;
    // Dead: the body lies down as one piece.
    bool Fallen = false;
    // On a vehicle's seat: the body sits on it, its thighs along the seat and its shins reaching forward.
    bool Seated = false;
    // How far this frame's pose lowers the trunk and the shoulders from their places at rest.
    float TrunkDrop = 0;

    void OnStart() override;
    void OnUpdate() override;

private:
    struct Limb {
        GameObject* Object = nullptr;
        Vec3 Rest;
    };
    Limb Find(const char* name);
    Limb _head, _torso, _armLeft, _armRight, _lowerArmLeft, _lowerArmRight, _legLeft, _legRight, _shinLeft, _shinRight;
    float _phase = 0;
};

// Where the player's parts go in its tree, and the parameters of its template.
struct PlayerParameters {
    float Height = 1.8f, Radius = 0.35f;
    float StepOffset = 0.4f, SlopeLimit = 45;
    float JumpSpeed = 6, GravityMultiplier = 1.5f, StickToGroundForce = 5;
    float EyeHeight = 1.62f;
    // The mannequin as the body; a template brings its own.
    bool MakeBody = true;
};

// Gives a player object every part it lacks: the capsule, the hub, the controller, health, the network and the
// role, the camera rig, first-person arms of two boxes and the mannequin as body.
zv_PlayerReferences& AssemblePlayer(GameObject& root, const PlayerParameters& parameters = {});

}  // namespace pelmix::shooter
