// Pool points: what each object ball is worth, and where balls that must go back on the table are spotted. Both
// work in the table's decimal coordinates, so the placement is exact and repeatable.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "games/physics/billiard/table/billiard_physics.h"

namespace pelmix::billiard {

namespace PoolPointsScoring {

// Ball index 0 (ball 1) is worth 11, indexes 1 to 14 their number (index + 1), anything else 0: 130 in all.
int GetScoreByIndex(int ballIndex);
// 0 for a missing table or ball, or a ball not on the table's list.
int GetScore(const BilliardPhysics* physics, const BilliardPhysics::BilliardBall* ball);

}  // namespace PoolPointsScoring

namespace PoolPointsSpotting {

inline constexpr Vector2 FootSpot = {0, 386};
inline constexpr Decimal BallRadius = Decimal::FromUnscaled(226, 1);
inline constexpr Decimal BallDiameter = Decimal::FromUnscaled(452, 1);
inline constexpr Decimal SafetyGap = 3;
inline constexpr Vector2 SpotDirection = {0, 1};
inline constexpr Decimal FootRailInnerY = Decimal::FromUnscaled(7698, 1);
// The largest y a ball's centre may take: 747.2.
Decimal MaxCenterY();

// No occupied centre strictly closer than minClearance.
bool IsFree(const Vector2& candidate, const std::vector<Vector2>& occupied, Decimal minClearance);
// The foot spot, else the first free point of the long string towards the foot rail, then towards the head, else
// the point of the string farthest from its nearest ball.
Vector2 ComputeSpotPosition(const std::vector<Vector2>& occupied);
Vector2 FindLeastOverlappingOnLongString(const std::vector<Vector2>& occupied);
// Each valid index 0 to 14 once, in ascending order, each avoiding those placed before it.
std::map<int, Vector2> ComputeSpotPositionsForMany(const std::vector<int>* ballIndicesToSpot,
                                                   const std::vector<Vector2>* existingOccupied);

}  // namespace PoolPointsSpotting
}  // namespace pelmix::billiard
