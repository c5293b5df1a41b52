// The body's inverse kinematics over its pose: the head looks toward the aim point, the right hand holds the gun
// toward it, the left hand grips the gun, and standing feet rest on the ground under them. It runs after the pose
// each frame, as an animator's IK pass runs after its clips, on the bodies of the others only.
#pragma once

#include "shooter/core/behaviour.h"
#include "shooter/engine/physics.h"

namespace pelmix::shooter {

// Two limbs from a fixed root to an end: where the middle joint goes so that the end reaches the target, bent toward
// the hint. A target out of reach is met along the straightened limb toward it; one too near, as near as the limbs
// fold. `Reached` is whether the end lies on the target.
struct TwoBones {
    Vec3 Middle, End;
    bool Reached = false;
};
TwoBones SolveTwoBones(Vec3 root, float upper, float lower, Vec3 target, Vec3 hint);

class zv_PlayerIK final : public zv_KilnBehaviour {
public:
    // Off while a new gun is drawn or the weapons are lowered: the arms keep their pose.
    bool ControlArmsWithIK = true;
    // The default look target, a point that follows where the player aims.
    GameObject* Target = nullptr;
    // Look weights: overall, of the chest, of the head, of the eyes; the clamp 0 to 1 limits the turn (0.5: 90°).
    float Weight = 1, Body = 0.25f, Head = 0.9f, Eyes = 1, Clamp = 0.5f;
    // Euler degrees added to the right hand's aim.
    Vec3 HandOffset;
    // In body space, where the right hand holds a long gun before the chest, as the body's clips would put it.
    Vec3 HoldPosition{0.06f, 1.22f, 0.2f};
    // In head space, where the right hand goes while aiming.
    Vec3 AimSightPosition{0.02f, 0.19f, 0.02f};
    bool useFootPlacement = true;
    LayerMask FootLayers = AllLayers;
    float FootHeight = 0.43f;
    // How high above the ground the foot bone stands; with the flag, the foot bone's own height at rest.
    float TerrainOffset = 0.13f;
    bool TerrainOffsetFromBody = false;
    // Knee hints, in body space.
    Vec3 leftKneeTarget{-0.15f, 0.5f, 1}, rightKneeTarget{0.15f, 0.5f, 1};
    bool IsCustomHeadTarget = false;
    float lFootIKWeight = 0, rFootIKWeight = 0;
    // The smoothed look point.
    Vec3 targetPosition;
    float rightArmIKRotationWeight = 1, leftArmIkWight = 1, rightArmIKPositionWeight = 0;

    // Null is never read: without a custom target the default one stands.
    GameObject* HeadLookTarget();
    void SetHeadLookTarget(GameObject* target);
    // Finds the bones, the gun in hand and its left-hand grip; a template may add them before the first frame.
    void Init();

    void OnStart() override;
    void OnLateUpdate() override;

private:
    struct Bone {
        GameObject* Object = nullptr;
        float Half = 0;
    };
    struct Limb {
        Bone Upper, Lower;
        // Where each limb's upper end is, in its own space.
        Vec3 Top() const;
        Vec3 End() const;
        explicit operator bool() const { return Upper.Object && Lower.Object; }
    };
    Bone Find(const char* name);
    // The limb laid along the solution, its box lengthwise from joint to joint.
    void Place(const Limb& limb, const TwoBones& bones, Vec3 bend);
    void LookAt(float delta);
    void Feet(float delta);
    void Arms(float delta);
    void RestGun();
    bool Foot(const Limb& leg, Vec3 kneeTarget, float& weight, float delta);
    GameObject* _headTarget = nullptr;
    GameObject* _head = nullptr;
    GameObject* _torso = nullptr;
    Limb _armLeft, _armRight, _legLeft, _legRight;
    // The gun in the right hand, its resting place on the forearm, and its left-hand grip.
    GameObject* _gun = nullptr;
    GameObject* _grip = nullptr;
    Vec3 _gunRestPosition;
    Quat _gunRestRotation;
    bool _initialized = false;
};

}  // namespace pelmix::shooter
