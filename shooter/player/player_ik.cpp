#include "shooter/player/player_ik.h"

#include <algorithm>
#include <cmath>

#include "shooter/engine/world.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"

namespace pelmix::shooter {

TwoBones SolveTwoBones(Vec3 root, float upper, float lower, Vec3 target, Vec3 hint) {
    const Vec3 toTarget = target - root;
    const float wanted = toTarget.Length();
    const Vec3 along = wanted > 1e-5f ? toTarget / wanted : Vec3{0, -1, 0};
    // The side of the line toward which the middle joint bends; any side when the hint lies on the line.
    Vec3 side = ProjectOnPlane(hint - root, along);
    if (side.Length() < 1e-5f) side = ProjectOnPlane(std::abs(along.y) < 0.9f ? Vec3::Up() : Vec3::Forward(), along);
    side = side.Normalized();
    const float shortest = std::abs(upper - lower) + 1e-4f, longest = upper + lower - 1e-4f;
    const float reach = std::clamp(wanted, shortest, longest);
    // The angle at the root between the line to the end and the upper limb, from the triangle's three sides.
    const float cosine = std::clamp((upper * upper + reach * reach - lower * lower) / (2 * upper * reach), -1.f, 1.f);
    const float sine = std::sqrt(1 - cosine * cosine);
    TwoBones bones;
    bones.Middle = root + along * (upper * cosine) + side * (upper * sine);
    bones.End = root + along * reach;
    bones.Reached = wanted >= shortest && wanted <= longest;
    return bones;
}

namespace {

// The look is reached over an eighth of a second; the hands and feet move their weights at these rates a second.
constexpr float LookRate = 8, HandRate = 6, AimRate = 7, FootOnRate = 10, FootOffRate = 4;
// Feet rest only on a body standing this still, in metres a second.
constexpr float StandingSpeed = 0.1f;
// The rifle's grip below and behind its middle, where the right hand holds it.
constexpr Vec3 RifleGrip{0, -0.03f, -0.05f};

float HalfLengthOf(GameObject* limb) {
    if (!limb) return 0;
    if (auto* collider = limb->GetComponent<Collider>()) return collider->Size().y / 2;
    return 0.15f;
}

bool Weighted(float weight) {
    return weight > 1e-3f;
}

}  // namespace

Vec3 zv_PlayerIK::Limb::Top() const {
    return Upper.Object->TransformPoint({0, Upper.Half / Upper.Object->LossyScale().y, 0});
}

Vec3 zv_PlayerIK::Limb::End() const {
    return Lower.Object->TransformPoint({0, -Lower.Half / Lower.Object->LossyScale().y, 0});
}

zv_PlayerIK::Bone zv_PlayerIK::Find(const char* name) {
    GameObject* object = Object().Find(name, true);
    return {object, HalfLengthOf(object)};
}

GameObject* zv_PlayerIK::HeadLookTarget() {
    if (!_headTarget) {
        _headTarget = Target;
        IsCustomHeadTarget = false;
    }
    return _headTarget;
}

void zv_PlayerIK::SetHeadLookTarget(GameObject* target) {
    _headTarget = target ? target : Target;
    IsCustomHeadTarget = target != nullptr;
}

void zv_PlayerIK::Init() {
    _initialized = true;
    if (!Target) {
        Target = &GetWorld().CreateObject("HeadLookTarget", &Object());
        Target->SetLocalPosition({0, 1.6f, 10});
    }
    if (!_headTarget) SetHeadLookTarget(nullptr);
    Bone head = Find("Head"), torso = Find("Torso");
    _head = head.Object;
    _torso = torso.Object;
    _armLeft = {Find("UpperArmLeft"), Find("LowerArmLeft")};
    _armRight = {Find("UpperArmRight"), Find("LowerArmRight")};
    if (useFootPlacement) {
        _legLeft = {Find("UpperLegLeft"), Find("LowerLegLeft")};
        _legRight = {Find("UpperLegRight"), Find("LowerLegRight")};
        if (TerrainOffsetFromBody && _legLeft) {
            TerrainOffset = std::max(0.f, Object().InverseTransformPoint(_legLeft.End()).y);
        }
    }
    _gun = Object().Find("ThirdPersonRifle", true);
    _grip = _gun ? _gun->Find("Foregrip", true) : nullptr;
    if (_gun) {
        _gunRestPosition = _gun->LocalPosition();
        _gunRestRotation = _gun->LocalRotation();
    }
    targetPosition = HeadLookTarget()->Position();
}

void zv_PlayerIK::OnStart() {
    if (!_initialized) Init();
}

void zv_PlayerIK::OnLateUpdate() {
    if (GetWorld().IsServer()) return;
    if (!_initialized) Init();
    const float delta = GetWorld().Time().DeltaTime;
    const auto* pose = Object().GetComponent<zv_BodyPose>();
    if (pose && pose->Fallen) return;
    // A body nobody sees here (the local player's own, hidden in the first person) is left as posed.
    if (_torso && !_torso->ActiveInHierarchy()) return;
    // A copy's look point comes with its snapshots; a seated one's from the vehicle camera through them too.
    if (pose && pose->HasLookPoint && !IsCustomHeadTarget) Target->SetPosition(pose->HeadLookAt);
    if (!HeadLookTarget()) return;
    LookAt(delta);
    Feet(delta);
    Arms(delta);
}

void zv_PlayerIK::Place(const Limb& limb, const TwoBones& bones, Vec3 bend) {
    const Vec3 top = limb.Top();
    auto lay = [&bend](const Bone& bone, Vec3 from, Vec3 to) {
        if ((from - to).Length() < 1e-5f) return;
        const Vec3 up = (from - to).Normalized();
        Vec3 forward = ProjectOnPlane(bend, up);
        if (forward.Length() < 1e-5f) forward = ProjectOnPlane(Vec3::Forward(), up);
        bone.Object->SetRotation(Quat::LookRotation(forward.Normalized(), up));
        bone.Object->SetPosition(from + (to - from).Normalized() * bone.Half);
    };
    lay(limb.Upper, top, bones.Middle);
    lay(limb.Lower, bones.Middle, bones.End);
}

void zv_PlayerIK::LookAt(float delta) {
    targetPosition = Lerp(targetPosition, HeadLookTarget()->Position(), Clamp01(delta * LookRate));
    if (!_head || !Weighted(Weight)) return;
    const Vec3 look = Object().InverseTransformDirection(targetPosition - _head->Position());
    const float flat = std::sqrt(look.x * look.x + look.z * look.z);
    if (flat < 1e-4f && std::abs(look.y) < 1e-4f) return;
    const float limit = (1 - Clamp01(Clamp)) * 180;
    const float yaw = std::clamp(std::atan2(look.x, look.z) * Rad2Deg, -limit, limit);
    const float pitch = std::clamp(-std::atan2(look.y, std::max(flat, 1e-4f)) * Rad2Deg, -limit, limit);
    // The chest takes its share of the turn and the head the rest of its own; the eyes have nothing to turn here.
    if (_torso)
        _torso->SetLocalRotation(Quat::Euler(pitch * Body * Weight, yaw * Body * Weight, 0) * _torso->LocalRotation());
    const float head = Head * Weight;
    _head->SetLocalRotation(Quat::Euler(pitch * head, yaw * head, 0));
}

bool zv_PlayerIK::Foot(const Limb& leg, Vec3 kneeTarget, float& weight, float delta) {
    if (!leg) return false;
    const Vec3 foot = leg.End();
    RaycastHit hit;
    CastOptions options;
    options.Mask = FootLayers;
    options.Ignore = &Object();
    const bool ground =
        GetWorld().Physics().Raycast(foot + Vec3::Up() * FootHeight, Vec3{0, -1, 0}, 2 * FootHeight, hit, options);
    weight = MoveTowards(weight, ground ? 1.f : 0.f, (ground ? FootOnRate : FootOffRate) * delta);
    if (!Weighted(weight)) return ground;
    const Vec3 placed = ground ? hit.Point + Vec3::Up() * TerrainOffset : foot;
    const Vec3 knee = Object().TransformPoint(kneeTarget);
    const TwoBones bones =
        SolveTwoBones(leg.Top(), 2 * leg.Upper.Half, 2 * leg.Lower.Half, Lerp(foot, placed, weight), knee);
    Place(leg, bones, knee - leg.Top());
    return ground;
}

void zv_PlayerIK::Feet(float delta) {
    const auto* pose = Object().GetComponent<zv_BodyPose>();
    const bool standing = useFootPlacement && pose && pose->IsGrounded &&
                          Object().InverseTransformDirection(pose->Velocity).Length() <= StandingSpeed &&
                          pose->BodyState != PlayerState::InVehicle && !pose->Seated;
    if (!standing) {
        lFootIKWeight = rFootIKWeight = 0;
        return;
    }
    Foot(_legLeft, leftKneeTarget, lFootIKWeight, delta);
    Foot(_legRight, rightKneeTarget, rFootIKWeight, delta);
}

void zv_PlayerIK::RestGun() {
    // A seated body's hands hold its vehicle's wheel: its rifle lies level across its lap at the forearm's middle,
    // under the roof with the arm, rather than standing up out of the cabin from a hand that reaches forward.
    const auto* pose = Object().GetComponent<zv_BodyPose>();
    if (pose && pose->Seated && _gun->Parent()) {
        _gun->SetPosition(_gun->Parent()->Position());
        _gun->SetRotation(Object().Rotation());
        return;
    }
    _gun->SetLocalPosition(_gunRestPosition);
    _gun->SetLocalRotation(_gunRestRotation);
}

void zv_PlayerIK::Arms(float delta) {
    const zv_PlayerReferences* hub = PlayerReferencesOf(Object());
    const bool armsFollow = hub && hub->playerAnimations ? hub->playerAnimations->CurrentUpperPose().ArmsIK : true;
    const auto* pose = Object().GetComponent<zv_BodyPose>();
    const bool seated = pose && pose->BodyState == PlayerState::InVehicle;
    if (!_gun || !_grip || !ControlArmsWithIK || !armsFollow || seated || !_armRight) {
        rightArmIKRotationWeight = leftArmIkWight = rightArmIKPositionWeight = 0;
        if (_gun) RestGun();
        return;
    }
    const PlayerFPState state = hub && hub->playerNetwork ? hub->playerNetwork->FPState : PlayerFPState::Idle;
    const bool lowered = state == PlayerFPState::Running || state == PlayerFPState::Reloading;
    const bool aiming = state == PlayerFPState::Aiming || state == PlayerFPState::FireAiming;
    leftArmIkWight = MoveTowards(leftArmIkWight, lowered ? 0.f : 1.f, HandRate * delta);
    rightArmIKRotationWeight = MoveTowards(rightArmIKRotationWeight, lowered ? 0.f : 1.f, HandRate * delta);
    rightArmIKPositionWeight = MoveTowards(rightArmIKPositionWeight, aiming ? 0.5f : 0.f, AimRate * delta);

    // The right hand: at the chest, where the body holds a long gun, and brought toward the sight while aiming; the
    // arm bent out and down.
    const Vec3 outward = Object().TransformDirection({1, -0.6f, -0.3f});
    if (Weighted(rightArmIKRotationWeight)) {
        Vec3 target = Lerp(_armRight.End(), Object().TransformPoint(HoldPosition), rightArmIKRotationWeight);
        if (_head) target = Lerp(target, _head->TransformPoint(AimSightPosition), rightArmIKPositionWeight);
        const Vec3 shoulder = _armRight.Top();
        const TwoBones bones =
            SolveTwoBones(shoulder, 2 * _armRight.Upper.Half, 2 * _armRight.Lower.Half, target, shoulder + outward);
        Place(_armRight, bones, Object().Forward());
    }
    // The gun in it turned from the forearm's hold toward the look point, held at its grip.
    RestGun();
    if (Weighted(rightArmIKRotationWeight)) {
        const Vec3 hand = _armRight.End();
        const Quat aim = Quat::LookRotation(targetPosition - hand, Object().Up()) * Quat::Euler(HandOffset);
        const Vec3 held = hand - aim * RifleGrip;
        _gun->SetPosition(Lerp(_gun->Position(), held, rightArmIKRotationWeight));
        _gun->SetRotation(Slerp(_gun->Rotation(), aim, rightArmIKRotationWeight));
    }
    // The left hand on the gun's grip.
    if (Weighted(leftArmIkWight) && _armLeft) {
        const Vec3 shoulder = _armLeft.Top();
        const Vec3 elbow = shoulder + Object().TransformDirection({-1, -0.6f, -0.3f});
        const TwoBones bones = SolveTwoBones(shoulder, 2 * _armLeft.Upper.Half, 2 * _armLeft.Lower.Half,
                                             Lerp(_armLeft.End(), _grip->Position(), leftArmIkWight), elbow);
        Place(_armLeft, bones, Object().Forward());
    }
}

}  // namespace pelmix::shooter
