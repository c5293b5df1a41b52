/*
 * Turns a jointed mannequin into a falling body and back. SetUpHitBoxes comes first: it gives the
 * parts kinematic bodies and joints, and records the pose and layer of those with a collider.
 * Ragdolled then frees the body from its parent, lifts it out of the ground, hands the parts to
 * physics and may destroy it later, while RestoreFromRagdoll returns the parts to the record. The
 * flag _ragdolled makes a second fall, or a restore without a fall, do nothing.
 */
#include <map>

#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/weapons/hit_boxes.h"

namespace pelmix::shooter {

namespace {
constexpr float ExplosionPush = 875, ExplosionPushRadius = 7;
// A body that died half in the ground stands this far above it before physics takes it.
constexpr float GroundClearance = 0.25f;
// The ray starts 5 above the pelvis and runs 12 down, so it finds ground up to 7 below the pelvis
// and also a surface that the pelvis has sunk through.
constexpr float ProbeAbove = 5, ProbeLength = 12;
// The default layer, which meets the level: the hit boxes' own layer passes through it.
constexpr int FallenLayer = 0;

struct Limb {
    const char* Part;
    const char* HeldBy;
    // Where it hangs from: its top, or the head's bottom.
    bool FromTop;
    float Swing, Twist;
};
// The torso has no row, since the other limbs hang from it directly or through an upper limb. The
// names must match those of MannequinBones, or the row makes no joint.
constexpr Limb Limbs[] = {
    {"Head", "Torso", false, 40, 30},
    {"UpperArmLeft", "Torso", true, 80, 40},
    {"UpperArmRight", "Torso", true, 80, 40},
    {"LowerArmLeft", "UpperArmLeft", true, 70, 10},
    {"LowerArmRight", "UpperArmRight", true, 70, 10},
    {"UpperLegLeft", "Torso", true, 50, 20},
    {"UpperLegRight", "Torso", true, 50, 20},
    {"LowerLegLeft", "UpperLegLeft", true, 60, 5},
    {"LowerLegRight", "UpperLegRight", true, 60, 5},
};
}  // namespace

void zv_PlayerRagdoll::SetUpHitBoxes() {
    GameObject& body = Object();
    std::map<std::string, RigidBody*> bodies;
    for (const auto& [bone, name] : MannequinBones()) {
        GameObject* part = body.Find(name, true);
        if (!part || !part->GetComponent<Collider>()) continue;
        auto* rigid = part->GetComponent<RigidBody>();
        if (!rigid) rigid = &part->AddComponent<RigidBody>();
        // Kinematic until the fall, so that the boxes follow the body's pose instead of dropping
        // under gravity.
        rigid->SetKinematic(true);
        rigid->SetMass(bone == HumanBone::Spine ? 20 : 4);
        bodies[name] = rigid;
    }
    for (const Limb& limb : Limbs) {
        auto part = bodies.find(limb.Part);
        auto holder = bodies.find(limb.HeldBy);
        if (part == bodies.end() || holder == bodies.end()) continue;
        GameObject& object = part->second->Object();
        auto& joint = object.AddComponent<ConeTwistJoint>();
        joint.Connected = holder->second;
        float half = object.GetComponent<Collider>()->Size().y / 2;
        // The anchor lies in the part's own space: an arm box 0.4 tall is held at y 0.2, a head
        // box 0.3 tall at y -0.15.
        joint.Anchor = {0, limb.FromTop ? half : -half, 0};
        joint.SwingSpan1 = joint.SwingSpan2 = limb.Swing;
        joint.TwistSpan = limb.Twist;
    }
    playerColliders = body.GetComponentsInChildren<Collider>(true);
    rigidBodys = body.GetComponentsInChildren<RigidBody>(true);
    _parts.clear();
    for (Collider* collider : playerColliders) {
        GameObject& part = collider->Object();
        _parts.push_back({&part, part.LocalPosition(), part.LocalRotation(), part.Layer()});
    }
    RightHand = body.Find("LowerArmRight", true);
    PelvisBone = body.Find("Torso", true);
}

void zv_PlayerRagdoll::SetLocalRagdoll(const RagdollInfo& info) {
    if (RightHand && info.RightHandChild) info.RightHandChild->SetParent(RightHand, false);
    Ragdolled(info);
}

void zv_PlayerRagdoll::Ragdolled(const RagdollInfo& info) {
    if (_ragdolled) return;
    _ragdolled = true;
    GameObject& body = Object();
    body.SetActive(true);
    body.SetParent(nullptr, true);
    // The ground under the pelvis: a body that died below it is lifted onto it.
    Vec3 pelvis = PelvisBone ? PelvisBone->Position() : body.Position();
    RaycastHit ground;
    CastOptions options{LayerBit(12) | LayerBit(0), true, &body};
    if (GetWorld().Physics().Raycast(pelvis + Vec3{0, ProbeAbove, 0}, Vec3::Down(), ProbeLength, ground, options) &&
        pelvis.y < ground.Point.y + GroundClearance) {
        body.Translate({0, ground.Point.y + GroundClearance - pelvis.y, 0});
    }
    for (Collider* collider : playerColliders) collider->Object().SetLayer(FallenLayer);
    // The bodies must be dynamic before the loop below, since a kinematic body does not answer to
    // velocities and forces.
    SetActiveRagdollPhysics(true);
    for (RigidBody* rigid : rigidBodys) {
        rigid->SetUseGravity(true);
        rigid->SetContinuous(true);
        if (ApplyVelocityToRagdoll) rigid->SetVelocity(info.Velocity);
        if (info.IsFromExplosion) rigid->AddExplosionForce(ExplosionPush, info.ForcePosition, ExplosionPushRadius);
    }
    if (info.AutoDestroy) {
        double life = GameDataOf(GetWorld()).PlayerRespawnTime;
        // World, body and time go in as parameters, which the coroutine keeps in its frame:
        // captures would be gone with the temporary lambda once this statement ends.
        StartRoutine([](World& world, GameObject& fallen, double seconds) -> Routine {
            co_await WaitSeconds(seconds);
            world.Destroy(fallen);
        }(GetWorld(), body, life));
    }
}

void zv_PlayerRagdoll::SetActiveRagdollPhysics(bool active) {
    for (Collider* collider : playerColliders) {
        collider->SetEnabled(active);
        // A body that falls where it sat falls on what is under it.
        if (active) collider->SetPushes(true);
    }
    for (RigidBody* rigid : rigidBodys) rigid->SetKinematic(!active);
}

void zv_PlayerRagdoll::RestoreFromRagdoll() {
    if (!_ragdolled) return;
    _ragdolled = false;
    // Physics lets go first, so that it cannot move the parts after their pose is written back.
    for (RigidBody* rigid : rigidBodys) {
        rigid->SetVelocity({});
        rigid->SetAngularVelocity({});
        rigid->SetUseGravity(false);
        rigid->SetKinematic(true);
    }
    for (const Part& part : _parts) {
        part.Object->SetLocalPosition(part.Position);
        part.Object->SetLocalRotation(part.Rotation);
        part.Object->SetLayer(part.Layer);
    }
    for (Collider* collider : playerColliders) collider->SetEnabled(true);
}

void zv_PlayerRagdoll::IgnoreColliders(const std::vector<Collider*>& list, bool ignore) {
    // Read afresh, so that colliders added to the body since the set-up are covered too.
    playerColliders = Object().GetComponentsInChildren<Collider>(true);
    PhysicsWorld& physics = GetWorld().Physics();
    for (Collider* theirs : list) {
        for (Collider* own : playerColliders) {
            if (theirs && own) physics.IgnoreCollision(*theirs, *own, ignore);
        }
    }
}

}  // namespace pelmix::shooter
