// A body's hit boxes: one collider a major bone, tagged "BodyPart" on the layer "Player", each scaling the damage
// that strikes it by its bone's multiplier (the head's 5) and passing it to the player's health.
#pragma once

#include <string>
#include <vector>

#include "shooter/weapons/bullet.h"

namespace pelmix::shooter {

// What the hit boxes hand their damage to: the player's health manager.
class IPlayerHealth {
public:
    virtual ~IPlayerHealth() = default;
    virtual void DoDamage(DamageData damage) = 0;
    virtual Team PlayerTeam() const { return Team::None; }
    // The player of this process, not another's copy.
    virtual bool IsLocalPlayer() const { return false; }
    virtual bool IsAlive() const { return true; }
    // Just spawned, and no shot or blast may hurt it yet.
    virtual bool SpawnProtected() const { return false; }
};

// The standard humanoid bones that carry hit boxes.
enum class HumanBone {
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    Spine = 7,
    Head = 10,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    RightHand = 18
};

struct HitBoxInfo {
    HumanBone Bone = HumanBone::Spine;
    float DamageMultiplier = 1;
    Collider* collider = nullptr;
};

class zv_HitBoxManager;

class zv_HitBox : public zv_KilnBehaviour, public IZORVDamageable {
public:
    HitBoxInfo hitBoxInfo;
    zv_HitBoxManager* hitBoxManager = nullptr;
    void ReceiveDamage(DamageData damageData) override;
};

class zv_HitBoxManager : public zv_KilnBehaviour {
public:
    std::vector<zv_HitBox*> hitBoxes;
    IPlayerHealth* healthManager = nullptr;

    void OnHit(DamageData damageData, zv_HitBox& hitbox);
    // Makes the hit boxes of the body's bone objects by their names; a body without colliders gets none.
    void SetupHitboxes();
    zv_HitBox* CreateHitBox(HumanBone bone, GameObject* boneObject);
};

// The mannequin's bone objects by bone.
const std::vector<std::pair<HumanBone, std::string>>& MannequinBones();

}  // namespace pelmix::shooter

namespace pelmix::shooter {

// How a body died, for its ragdoll: the velocity it had, and the blast that pushes it.
struct RagdollInfo {
    Vec3 ForcePosition;
    Vec3 Velocity;
    bool IsFromExplosion = false;
    // A remote player's ragdoll, which goes by itself after the respawn time.
    bool AutoDestroy = false;
    GameObject* RightHandChild = nullptr;
};

// The body's ten boxes as a ragdoll: kinematic under the living body, and at death falling under physics, held
// together at the neck, shoulders, elbows, hips and knees.
class zv_PlayerRagdoll : public zv_KilnBehaviour {
public:
    bool ApplyVelocityToRagdoll = true;
    GameObject* RightHand = nullptr;
    GameObject* PelvisBone = nullptr;
    std::vector<Collider*> playerColliders;
    std::vector<RigidBody*> rigidBodys;
    bool Ragdolled() const { return _ragdolled; }

    // Bodies and joints for the mannequin's boxes, all kinematic.
    void SetUpHitBoxes();
    void SetLocalRagdoll(const RagdollInfo& info);
    void Ragdolled(const RagdollInfo& info);
    void SetActiveRagdollPhysics(bool active);
    void IgnoreColliders(const std::vector<Collider*>& list, bool ignore);
    // A body that stands up where it fell: its boxes back where they sat on it, kinematic, on their own layers.
    void RestoreFromRagdoll();

private:
    struct Part {
        GameObject* Object = nullptr;
        Vec3 Position;
        Quat Rotation;
        int Layer = 0;
    };
    std::vector<Part> _parts;
    bool _ragdolled = false;
};

}  // namespace pelmix::shooter
