// A ladder of the level: two entry triggers, the climbing axis from its bottom to its top, the way a climber faces,
// and who climbs it now. The controller glides the climber on and off and moves him along the axis.
#pragma once

#include "shooter/core/behaviour.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

class zv_PlayerReferences;

enum class LadderStatus { None = 0, Attaching = 1, Climbing = 2, Detaching = 3 };

class zv_Ladder final : public zv_KilnBehaviour {
public:
    // Added to a bottom attach position.
    static constexpr float BOUND_OFFSET = 0.1f;
    // Seconds after a release before the ladder takes a climber again.
    static constexpr double ReuseDelay = 1.5;

    bool hideWeapons = true;
    Vec3 climbOffset;
    // In the ladder's own space; only its horizontal part is used.
    Vec3 lookDirection{0, -1, 0};
    GameObject* TopCollider = nullptr;
    GameObject* BottomCollider = nullptr;
    LadderStatus Status = LadderStatus::None;
    bool Exiting = false;
    double LastTime = -100;

    bool CanUse() const;
    bool IsValid() const { return TopCollider && BottomCollider; }
    bool IsTopTrigger(const GameObject& trigger) const { return &trigger == TopCollider; }
    bool IsBottomTrigger(const GameObject& trigger) const { return &trigger == BottomCollider; }
    Vec3 GetClimbingOffset() const;
    void SetUpBounds(zv_PlayerReferences& player);
    Vec3 GetAttachPosition(const GameObject& trigger, float playerHeight);
    void WatchLimits();
    void DetachPlayer() { Status = LadderStatus::Detaching; }
    Vec3 GetNearestExitPosition(Vec3 player) const;
    Vec3 GetLookDirection() const;
    // The climbing axis in the world, from the bottom up.
    Vec3 ClimbAxis() const;
    void JumpOut();
    Vec3 TopLimit() const { return topLimit; }
    Vec3 BottomLimit() const { return bottomLimit; }
    zv_PlayerReferences* ActivePlayer() const { return activePlayer; }

private:
    Vec3 topLimit, bottomLimit, attpos;
    zv_PlayerReferences* activePlayer = nullptr;
};

// A ladder object for each ladder of the level, its forward axis up the ladder, with the level's two triggers
// below it.
void SetUpLadders(World& world, Level& level);

}  // namespace pelmix::shooter
