/*
 * Values pocketed balls and finds places for balls that return to the table. For several balls,
 * the indexes are cleaned and sorted, then each is placed in turn and its place added to the
 * occupied centres, so the next one avoids it. A single place is sought from the foot spot
 * outwards in steps of a ball's diameter, with a search for the least crowded point when none is
 * free. Nothing is kept between calls.
 */
#include "games/billiard/pool_points.h"

#include <algorithm>

namespace pelmix::billiard {
namespace PoolPointsScoring {

int GetScoreByIndex(int ballIndex) {
    if (ballIndex == 0) return 11;
    return ballIndex >= 1 && ballIndex <= 14 ? ballIndex + 1 : 0;
}

int GetScore(const BilliardPhysics* physics, const BilliardPhysics::BilliardBall* ball) {
    if (!physics || !ball) return 0;
    const int index = physics->IndexOf(*ball);
    return index >= 0 ? GetScoreByIndex(index) : 0;
}

}  // namespace PoolPointsScoring

namespace PoolPointsSpotting {
namespace {

// BallDiameter + SafetyGap.
constexpr Decimal Clearance = Decimal::FromUnscaled(482, 1);
constexpr int MaxSteps = 30;
constexpr Decimal FallbackStep = 5;

}  // namespace

Decimal MaxCenterY() {
    return FootRailInnerY - BallRadius;
}

bool IsFree(const Vector2& candidate, const std::vector<Vector2>& occupied, Decimal minClearance) {
    return std::none_of(occupied.begin(), occupied.end(),
                        [&](const Vector2& centre) { return simphys::Distance(candidate, centre) < minClearance; });
}

Vector2 ComputeSpotPosition(const std::vector<Vector2>& occupied) {
    if (IsFree(FootSpot, occupied, Clearance)) return FootSpot;
    for (int i = 1; i <= MaxSteps; ++i) {
        // The steps reach 702.4 at the seventh; the eighth, 747.6, is past the limit of 747.2. A
        // step of 45.2 is less than the clearance of 48.2, so a ball on the foot spot also rules
        // out the first step.
        const Vector2 point = FootSpot + SpotDirection * (BallDiameter * i);
        if (point.Y > MaxCenterY()) break;
        if (IsFree(point, occupied, Clearance)) return point;
    }
    for (int i = 1; i <= MaxSteps; ++i) {
        const Vector2 point = FootSpot - SpotDirection * (BallDiameter * i);
        if (point.Y < Decimal()) break;
        if (IsFree(point, occupied, Clearance)) return point;
    }
    return FindLeastOverlappingOnLongString(occupied);
}

Vector2 FindLeastOverlappingOnLongString(const std::vector<Vector2>& occupied) {
    Vector2 best = FootSpot;
    // Lower than any distance, so the first point is always taken.
    Decimal bestClearance = -Decimal::Largest();
    for (Decimal y; y <= MaxCenterY(); y += FallbackStep) {
        const Vector2 point(0, y);
        Decimal clearance = Decimal::Largest();
        for (const Vector2& centre : occupied) clearance = Min(clearance, simphys::Distance(point, centre));
        // Only a strictly larger clearance replaces the best, so of equal points the one with the
        // smallest y wins.
        if (clearance > bestClearance) {
            bestClearance = clearance;
            best = point;
        }
    }
    return best;
}

std::map<int, Vector2> ComputeSpotPositionsForMany(const std::vector<int>* ballIndicesToSpot,
                                                   const std::vector<Vector2>* existingOccupied) {
    std::map<int, Vector2> spots;
    if (!ballIndicesToSpot || ballIndicesToSpot->empty()) return spots;
    std::vector<int> indices;
    for (int index : *ballIndicesToSpot)
        if (index >= 0 && index < BilliardPhysics::ColoredBallCount) indices.push_back(index);
    // Sorting fixes the order of placing and brings equal indexes together, which unique needs.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // A copy, so the caller's list is left alone; a null list counts as empty.
    std::vector<Vector2> occupied = existingOccupied ? *existingOccupied : std::vector<Vector2>();
    for (int index : indices) {
        const Vector2 position = ComputeSpotPosition(occupied);
        spots[index] = position;
        occupied.push_back(position);
    }
    return spots;
}

}  // namespace PoolPointsSpotting
}  // namespace pelmix::billiard
