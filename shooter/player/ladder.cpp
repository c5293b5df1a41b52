/*
 * Builds a climbable object for each level ladder that has both triggers, then tracks one climber
 * on it. SetUpBounds records the climber, computes the limits and blocks weapons; WatchLimits
 * relies on those limits to end the climb, and JumpOut releases the climber and starts the reuse
 * delay. Both triggers must be set before any position is asked for.
 */
#include "shooter/player/ladder.h"

#include "shooter/player/player_network.h"
#include "shooter/player/player_references.h"

namespace pelmix::shooter {

bool zv_Ladder::CanUse() const {
    // LastTime starts at -100, so a fresh ladder is usable at time 0; after a release at 10 it
    // refuses until past 11.5.
    return GetWorld().Time().Time - LastTime > ReuseDelay;
}

Vec3 zv_Ladder::GetClimbingOffset() const {
    return Object().Rotation().Inverse() * climbOffset;
}

Vec3 zv_Ladder::ClimbAxis() const {
    return Object().Forward();
}

void zv_Ladder::SetUpBounds(zv_PlayerReferences& player) {
    activePlayer = &player;
    const Vec3 offset = GetClimbingOffset();
    const Vec3 bottom = BottomCollider->Position();
    bottomLimit = {bottom.x + offset.x, bottom.y, bottom.z + offset.z};
    const float half = player.characterController ? player.characterController->CapsuleHeight() / 2 : 0.9f;
    // Stops the climb half a capsule short of the top trigger: with no offset, triggers 4 apart
    // and a capsule 1.8 tall leave 3.1 to climb.
    const float length = Distance(bottomLimit, TopCollider->Position()) - half;
    topLimit = bottomLimit + ClimbAxis() * length;
    Status = LadderStatus::Attaching;
    if (hideWeapons && player.playerNetwork) player.playerNetwork->SetWeaponBlocked(true);
}

Vec3 zv_Ladder::GetAttachPosition(const GameObject& trigger, float playerHeight) {
    Vec3 position = BottomCollider->Position();
    float extra = BOUND_OFFSET;
    if (IsTopTrigger(trigger)) {
        position +=
            ClimbAxis() * (Distance(BottomCollider->Position(), TopCollider->Position()) - 0.75f * playerHeight);
        extra = -0.55f;
    }
    const Vec3 offset = GetClimbingOffset();
    attpos = {position.x - offset.x, position.y - offset.y + extra, position.z - offset.z};
    return attpos;
}

void zv_Ladder::WatchLimits() {
    // While attaching, the climber may still be outside the limits, so heights count only once he
    // is climbing.
    if (!activePlayer || Status != LadderStatus::Climbing) return;
    const float height = activePlayer->LocalPosition().y;
    if (height > topLimit.y || height < bottomLimit.y) Status = LadderStatus::Detaching;
}

Vec3 zv_Ladder::GetNearestExitPosition(Vec3 player) const {
    const Vec3 top = TopCollider->Position(), bottom = BottomCollider->Position();
    // A tie goes to the bottom.
    return Distance(player, top) < Distance(player, bottom) ? top : bottom;
}

Vec3 zv_Ladder::GetLookDirection() const {
    return Object().Rotation() * lookDirection;
}

void zv_Ladder::JumpOut() {
    LastTime = GetWorld().Time().Time;
    Status = LadderStatus::None;
    Exiting = false;
    // Must run before activePlayer is cleared, since the weapons are unblocked through it.
    if (activePlayer && hideWeapons && activePlayer->playerNetwork)
        activePlayer->playerNetwork->SetWeaponBlocked(false);
    activePlayer = nullptr;
}

void SetUpLadders(World& world, Level& level) {
    for (LadderInfo& info : level.Ladders) {
        if (!info.BottomTrigger || !info.TopTrigger) continue;
        const Vec3 axis = (info.Top - info.Bottom).Normalized();
        const Vec3 facing = Quat::Euler(0, info.Yaw, 0) * Vec3::Forward();
        GameObject& object = world.CreateObject(info.Name + "Climb");
        // Forward points up the ladder because ClimbAxis reads it as the climbing direction.
        object.SetPose(info.Bottom, Quat::LookRotation(axis, -facing));
        auto& ladder = object.AddComponent<zv_Ladder>();
        // Stored relative to the pose just set, so GetLookDirection's rotation gives back this
        // facing.
        ladder.lookDirection = object.Rotation().Inverse() * facing;
        info.BottomTrigger->SetParent(&object);
        info.TopTrigger->SetParent(&object);
        ladder.BottomCollider = info.BottomTrigger;
        ladder.TopCollider = info.TopTrigger;
    }
}

}  // namespace pelmix::shooter
