// Pots beside the straight one: other contacts and aiming points, off a pocket's jaw, through another ball, and off
// a rail onto the ball. As with the banks, cheap limits run before the sweeps, which changes no result.
#include <algorithm>
#include <cmath>

#include "games/billiard/robot/billiard_ai.h"

namespace pelmix::billiard {

using namespace robot;

namespace {

// The count is a float and is cast back for the loop bound; the spacing is 45 / 12 = 3.75 degrees.
constexpr float AlternativeContactPoints = 12, MaxCutAngleDeviation = 45;
constexpr int PocketOffsetPoints = 5;
constexpr float MaxPocketOffset = 0.2f;

bool IsSidePocket(int pocketIndex) {
    return pocketIndex == 0 || pocketIndex == 3;
}

// Reflects `v` off a face. `normal` must have unit length, but its sign does not matter: (1, -1)
// off (0, 1) or (0, -1) gives (1, 1).
Vec2 Mirror(Vec2 v, Vec2 normal) {
    return v - normal * (2 * Dot(v, normal));
}

}  // namespace

// ---- Other contacts

std::vector<AlternativeContactInfo> BilliardAI::GenerateImprovedAlternativeContactPoints(Vec2 targetPos,
                                                                                         Vec2 idealDirection,
                                                                                         Vec2 cueBallPos) const {
    // Fans out from the ideal direction in pairs, +3.75 and -3.75 degrees first and +45 and -45
    // last, so at most 24 contacts come back, nearest to the ideal first.
    const float base = std::atan2(idealDirection.Y, idealDirection.X);
    const Vec2 approach = Unit(targetPos - cueBallPos);
    std::vector<AlternativeContactInfo> infos;
    const float step = MaxCutAngleDeviation / AlternativeContactPoints;
    for (int i = 1; i <= static_cast<int>(AlternativeContactPoints); ++i) {
        const float deviation = static_cast<float>(i) * step;
        for (const float offset : {deviation, -deviation}) {
            const float radians = base + offset / DegreesPerRadian;
            const Vec2 dir = {std::cos(radians), std::sin(radians)};
            // The cut is measured against the line from the cue ball to the target's centre, not
            // to the ghost ball. Beyond 80 degrees the contact is dropped, so the list may be
            // empty.
            const float cut = AngleBetween(dir, approach);
            if (cut > MaxAcceptableCutAngle) continue;
            // The ghost centre lies one ball diameter behind the target, opposite to the way the
            // target is to leave.
            infos.push_back({targetPos - dir * BallDiameter, dir, cut, deviation});
        }
    }
    return infos;
}

bool BilliardAI::IsAlternativePathToPocketClear(Vec2 targetPos, Vec2 ballDirection, Vec2 pocketPos,
                                                const Ball& targetBall, int pocketIndex) const {
    // The path is drawn half as long again as the distance to the pocket, so that it reaches past
    // the point where it comes closest to the pocket centre.
    const float reach = Distance(targetPos, pocketPos) * 1.5f;
    const float miss = PointToLineDistance(pocketPos, targetPos, targetPos + ballDirection * reach);
    // The miss grows with distance: at 3.75 degrees off it is about 0.065 of the way to the
    // pocket. A side pocket thus accepts that deviation up to about 5.3 units away, another pocket
    // up to about 7.1.
    if (miss > (IsSidePocket(pocketIndex) ? 0.351f : 0.468f)) return false;
    const simphys::Entity* target = &targetBall.Entity;
    // Returning true lets the sweep pass over a body: the moving ball itself, pockets, and balls
    // already potted. The index is -1 for anything that is not a coloured ball, so it must be
    // tested before it is used to look up the ball; such bodies block the path.
    return SweepIsClear(targetPos, ballDirection, reach, [&](const simphys::Entity& body) {
        if (&body == target || IsPocketBody(body)) return true;
        const int index = ColouredIndexOf(body);
        return index >= 0 && _physics.ColoredBalls[index]->Pocketed;
    });
}

std::vector<ShotOption> BilliardAI::AlternativeShots(const Ball& ball, int pocketIndex) {
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition(), at = ToVector2(ball.Position()), pocket = PocketPosition(pocketIndex);
    const float toPocket = Distance(at, pocket);
    for (const AlternativeContactInfo& info : GenerateImprovedAlternativeContactPoints(at, Unit(pocket - at), cue)) {
        if (!IsCueBallPathClear(cue, info.GhostBallCenter, &ball) ||
            !IsAlternativePathToPocketClear(at, info.ResultingBallDirection, pocket, ball, pocketIndex))
            continue;
        const float toGhost = Distance(cue, info.GhostBallCenter);
        // Power is the usual estimate raised by 8 percent and then held between 0.35 and 0.81, a
        // lower ceiling than MaxShotPower. The stroke angle points at the ghost ball, not at the
        // target's centre.
        ShotOption shot{
            .TargetBall = &ball,
            .TargetPocket = pocketIndex,
            .ContactPoint = info.GhostBallCenter,
            .Angle = StrokeAngle(Unit(info.GhostBallCenter - cue)),
            .Power = std::clamp(1.08f * CalculatePrecisePower(toGhost, toPocket, info.CutAngle, pocketIndex),
                                MinShotPower, 0.81f),
            .CutAngle = info.CutAngle,
            .Distance = toGhost,
            .DistanceToPocket = toPocket,
            .IsValid = true};
        // Scoring has to come before the factors below, which scale the FinalScore it leaves in
        // the shot.
        CalculateShotScore(shot);
        shot.FinalScore *= 0.88f;
        // Only the first two steps, 3.75 and 7.5 degrees, fall under 8. Their factors combine to
        // 0.88 * 1.15 = 1.012, so they about keep their score while wider deviations lose 12
        // percent.
        if (info.DeviationFromIdeal < 8) shot.FinalScore *= 1.15f;
        shots.push_back(shot);
    }
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzeImprovedAlternativeContactShots(
    const std::vector<const Ball*>& targetBalls) {
    std::vector<ShotOption> shots;
    for (const Ball* ball : targetBalls)
        for (const int pocket : PocketRange())
            for (ShotOption& shot : AlternativeShots(*ball, pocket)) shots.push_back(std::move(shot));
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzeAlternativeShotsForBallAndPocket(const Ball& targetBall, int pocketIndex) {
    // The pocket is taken as given; unlike the search over many balls, this does not consult
    // PocketRange.
    return AlternativeShots(targetBall, pocketIndex);
}

std::vector<Vec2> BilliardAI::GeneratePocketOffsetPoints(Vec2 pocketCenter, Vec2 ballPos) {
    const Vec2 d = Unit(pocketCenter - ballPos);
    // A quarter turn of the shot line, so the points lie across the ball's path whatever side it
    // comes from.
    const Vec2 across = {-d.Y, d.X};
    std::vector<Vec2> points;
    for (int i = 1; i <= PocketOffsetPoints; ++i) {
        // Offsets run 0.04, 0.08 and so on to 0.2 on both sides, which makes ten points. The
        // pocket centre itself is not among them.
        const float offset = static_cast<float>(i) * (MaxPocketOffset / PocketOffsetPoints);
        points.push_back(pocketCenter + across * offset);
        points.push_back(pocketCenter - across * offset);
    }
    return points;
}

std::vector<ShotOption> BilliardAI::AnalyzeOffsetPocketShots(const std::vector<const Ball*>& targetBalls) {
    std::vector<ShotOption> shots;
    for (const Ball* ball : targetBalls)
        for (const int pocket : PocketRange())
            for (ShotOption& shot : OffsetShots(*ball, pocket)) {
                // Scaled here and not in OffsetShots, so a caller that uses OffsetShots directly
                // gets the unreduced score.
                shot.FinalScore *= 0.8f;
                shots.push_back(std::move(shot));
            }
    return shots;
}

// ---- Off a pocket's jaw

std::vector<ShotOption> BilliardAI::AnalyzeAlongTheRailFunnelShots(const std::vector<const Ball*>& targetBalls) {
    // Looks for balls near a rail that can run along it onto the face of a pocket edge and be
    // turned from there into the pocket. Each sample point on a face is tried as a separate shot,
    // so one ball and pocket can yield several candidates.
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition();
    for (const Ball* target : targetBalls) {
        const Vec2 ball = ToVector2(target->Position());
        const RailSide side = GetNearestRailSide(ball, 0.565f);
        if (side == RailSide::None) continue;
        const float railDistance = GetDistanceToRail(ball, side);
        for (const PocketFunnelEdge* edge : GetFunnelEdgesAlongRail(side)) {
            // The called pocket is applied here because the edges come from the rail, not from
            // PocketRange.
            if (_in.selectedPocketIndex && edge->PocketIndex() != *_in.selectedPocketIndex) continue;
            const Vec2 pocket = PocketPosition(edge->PocketIndex());
            const Vec2 railDir = GetRailDirection(side, ball, edge->FaceCenter());
            const float align = Dot(railDir, Unit(edge->FaceCenter() - ball));
            const float toFace = Distance(ball, edge->FaceCenter());
            // `align` is the cosine between the rail's direction and the line to the face, so 0.5
            // admits up to 60 degrees. This drops an edge before its samples are tried.
            if (toFace < 0.2712f || toFace > 16 || align < 0.5f) continue;
            for (const Vec2 sample : edge->GetSamplePoints(9)) {
                const Vec2 bd = Unit(sample - ball);
                const float railAlign = Dot(railDir, bd);
                // A stricter test for each sample: a cosine of 0.7 allows about 45 degrees off the
                // rail, and the path must also stay beside the rail for its whole length.
                if (railAlign < 0.7f || !WillPathStayAlongRail(ball, sample, side, BallRadius)) continue;
                const Vec2 ghost = ball - bd * BallDiameter;
                // The target is close to the cushion, so the cue ball's place behind it may not
                // fit on the table; such a contact is refused.
                if (!IsGhostBallPositionValid(ghost, side, BallRadius)) continue;
                // Compares the direction after a mirror bounce off the face with the direction
                // from the sample to the pocket. Zero means that the bounce heads straight at the
                // pocket centre.
                const float deflection = AngleBetween(Mirror(bd, edge->FaceNormal()), Unit(pocket - sample));
                const float cut = AngleBetween(bd, Unit(ball - cue));
                if (deflection > 70 || cut > 75) continue;
                // Three legs must be open: target to face, face to pocket, and cue ball to ghost
                // ball.
                if (!IsAlongRailPathClear(ball, sample, target, side) ||
                    !IsTargetBallPathClear(sample, pocket, target) || !IsCueBallPathClear(cue, ghost, target))
                    continue;
                const float length = Distance(ball, sample) + Distance(cue, ghost) + Distance(sample, pocket);
                // For cut 20, deflection 30 and length 8 the base is 85 - 8 - 13.5 - 0 = 63.5. A
                // path shorter than 8 gains points, since the last term turns positive.
                float score = 85 - 0.4f * cut - 0.45f * deflection - 0.25f * (length - 8);
                if (railAlign > 0.9f) score += 25;
                if (cut < 45 && length < 9) score += 22;
                if (!IsSidePocket(edge->PocketIndex())) score += 15;
                // The tiers exclude one another and are tested from the nearest outwards, so a
                // ball at 0.3 gets 20 and not 20 plus 10. Testing the widest limit first would
                // give every ball within it just 10.
                if (railDistance < 0.2486f)
                    score += 30;
                else if (railDistance < 0.339f)
                    score += 20;
                else if (railDistance < 0.452f)
                    score += 10;
                if (align > 0.85f) score += 15;
                // Power reaches its ceiling of 0.81 once the three legs add up to 5.8, since 5.8 /
                // 20 + 0.52 = 0.81. The distance to the pocket counts both legs of the target's
                // path.
                shots.push_back(BankCandidate(*target, edge->PocketIndex(), ghost, cue, cut,
                                              Distance(ball, sample) + Distance(sample, pocket),
                                              std::clamp(length / 20 + 0.52f, MinShotPower, 0.81f), score));
            }
        }
    }
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzeRailFunnelShotsForBallAndPocket(const Ball& targetBall, int pocketIndex) {
    std::vector<ShotOption> shots = AnalyzeAlongTheRailFunnelShots({&targetBall});
    // The search above already keeps to a called pocket, so if that differs from `pocketIndex`
    // nothing is left.
    std::erase_if(shots, [&](const ShotOption& shot) { return shot.TargetPocket != pocketIndex; });
    return shots;
}

std::vector<ShotOption> BilliardAI::PocketFunnelShots(const std::vector<const Ball*>& balls,
                                                      const std::vector<int>& pockets) {
    // The same bounce off a pocket face, but for a ball anywhere on the table. Without a rail to
    // guide the ball, the deflection limit is tighter, 55 against 70, and the base score lower, 45
    // against 85.
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition();
    for (const Ball* target : balls) {
        const Vec2 ball = ToVector2(target->Position());
        for (const int pocketIndex : pockets) {
            const Vec2 pocket = PocketPosition(pocketIndex);
            for (const PocketFunnelEdge& edge : PocketFunnelEdges()) {
                if (edge.PocketIndex() != pocketIndex) continue;
                for (const Vec2 sample : edge.GetSamplePoints(7)) {
                    const Vec2 bd = Unit(sample - ball);
                    const float toSample = Distance(ball, sample);
                    // A sample closer than one ball diameter is skipped, as is one more than 12
                    // away.
                    if (toSample > 12 || toSample < BallDiameter) continue;
                    const Vec2 ghost = ball - bd * BallDiameter;
                    const float deflection = AngleBetween(Mirror(bd, edge.FaceNormal()), Unit(pocket - sample));
                    const float cut = AngleBetween(bd, Unit(ball - cue));
                    if (deflection > 55 || cut > 78) continue;
                    if (!IsTargetBallPathClear(ball, sample, target) || !IsTargetBallPathClear(sample, pocket, target))
                        continue;
                    if (!IsCueBallPathClear(cue, ghost, target)) continue;
                    const float length = toSample + Distance(cue, ghost) + Distance(sample, pocket);
                    // For cut 30, deflection 20 and length 12: 45 - 12 - 12 - 0.5 = 20.5, plus 12
                    // at a pocket that is not a side pocket. The bonus of 15 needs a length under
                    // 10.
                    float score = 45 - 0.4f * cut - 0.6f * deflection - 0.25f * (length - 10);
                    if (!IsSidePocket(pocketIndex)) score += 12;
                    if (cut < 50 && length < 10) score += 15;
                    shots.push_back(BankCandidate(*target, pocketIndex, ghost, cue, cut,
                                                  toSample + Distance(sample, pocket),
                                                  std::clamp(length / 17 + 0.58f, MinShotPower, 0.837f), score));
                }
            }
        }
    }
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzePocketFunnelShots(const std::vector<const Ball*>& targetBalls) {
    return PocketFunnelShots(targetBalls, PocketRange());
}

std::vector<ShotOption> BilliardAI::AnalyzePocketFunnelShotsForBallAndPocket(const Ball& targetBall, int pocketIndex) {
    // A called pocket still limits the search: another pocket gives nothing.
    if (_in.selectedPocketIndex && *_in.selectedPocketIndex != pocketIndex) return {};
    return PocketFunnelShots({&targetBall}, {pocketIndex});
}

// ---- Through another ball

std::vector<ShotOption> BilliardAI::AnalyzeCombinationShots(const std::vector<const Ball*>& targetBalls) {
    // The cue ball strikes `first`, which drives `second` into the pocket. Both come from the same
    // list, and each ordered pair is tried, so two balls can serve in either role.
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition();
    for (const Ball* first : targetBalls) {
        const Vec2 a = ToVector2(first->Position());
        // This sweep does not depend on the second ball or the pocket, so it runs once and spares
        // the inner loops when the first ball cannot be reached.
        if (!IsCueBallPathClear(cue, a, first)) continue;
        for (const Ball* second : targetBalls) {
            if (second == first) continue;
            const Vec2 b = ToVector2(second->Position());
            for (const int pocketIndex : PocketRange()) {
                const Vec2 pocket = PocketPosition(pocketIndex);
                // Worked backwards from the pocket: ghostB is where `first` must be when it meets
                // `second`, and ghostA is where the cue ball must be to send `first` there. With
                // the pocket due right of `second`, ghostB lies one diameter to its left.
                const Vec2 ghostB = b - Unit(pocket - b) * BallDiameter;
                const Vec2 dA = Unit(ghostB - a);
                const Vec2 ghostA = a - dA * BallDiameter;
                const float cut = AngleBetween(dA, Unit(a - cue));
                if (cut > 45) continue;
                if (!IsCueBallPathClear(cue, ghostA, first) || !IsPathFreeFromRails(b, pocket)) continue;
                // The candidate names `first`, the ball to be struck, although `second` is the one
                // to drop. The score falls from 40 at a full hit to -5 at the 45 degree limit.
                shots.push_back(BankCandidate(*first, pocketIndex, ghostA, cue, cut,
                                              Distance(b, pocket) + Distance(a, ghostB), 0.65f, 40 - cut));
            }
        }
    }
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzeCombinationShotsForBall(const Ball& finalTarget, int pocketIndex) {
    // No combinations while a pocket is called or in pro mode or pool points: the candidate's
    // TargetBall would be the ball struck first, not `finalTarget`.
    if (_in.isProMode || _in.poolPoints || _in.selectedPocketIndex) return {};
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition(), t = ToVector2(finalTarget.Position()), pocket = PocketPosition(pocketIndex);
    for (const Ball* first : GetMyBalls()) {
        if (first == &finalTarget) continue;
        const Vec2 a = ToVector2(first->Position());
        const Vec2 dAT = Unit(t - a);
        // Here the first ball is sent at the target's centre, so the target leaves along the line
        // from `a` to `t`. `align` is how far that line bends from the way to the pocket.
        const float align = AngleBetween(dAT, Unit(pocket - t));
        if (align > 45) continue;
        const Vec2 ghostA = a - dAT * BallDiameter;
        const float cut = AngleBetween(dAT, Unit(a - cue));
        if (cut > 62) continue;
        if (!IsTargetBallPathClear(t, pocket, &finalTarget) || !IsCueBallPathClear(cue, ghostA, first)) continue;
        const float travel = Distance(t, pocket) + Distance(a, t);
        // The score may be negative: align 10 and cut 20 give 20 - 16 = 4, while the limits of 45
        // and 62 give -64.6. Power reaches 0.855 at a travel of about 2.46.
        shots.push_back(BankCandidate(*first, pocketIndex, ghostA, cue, cut, travel,
                                      std::clamp(travel / 12 + 0.65f, MinShotPower, 0.855f),
                                      (30 - align) - 0.8f * cut));
    }
    return shots;
}

std::vector<ShotOption> BilliardAI::KissShots(const Ball& first, const Ball& second, int pocketIndex) const {
    // Gives at most one shot: the cue ball hits `first` full, along the line between their
    // centres, and `first` carries on into `second`.
    const Vec2 cue = CueBallPosition(), a = ToVector2(first.Position()), s = ToVector2(second.Position());
    const Vec2 pocket = PocketPosition(pocketIndex);
    // Eleven radii are five and a half ball diameters between centres; pairs farther apart are
    // dropped before any sweep.
    if (Distance(s, a) > 11 * BallRadius) return {};
    const Vec2 dCA = Unit(a - cue);
    const Vec2 ghostA = a - dCA * BallDiameter;
    // Checks that `second` lies ahead of the stroke: a point 0.5 beyond `first` on the cue ball's
    // line must be within two diameters of it.
    if (Distance(a + dCA * 0.5f, s) > 2 * BallDiameter) return {};
    const float kiss = AngleBetween(Unit(s - a), Unit(pocket - s));
    if (kiss > 42 || !IsTargetBallPathClear(s, pocket, &second)) return {};
    if (!IsCueBallPathClear(cue, ghostA, &first)) return {};
    const float cut = AngleBetween(dCA, Unit(a - cue));
    // With a full hit on `first` the kiss angle decides the score: 10 degrees give 15, and the
    // limit of 42 gives -17.
    return {BankCandidate(first, pocketIndex, ghostA, cue, cut, Distance(a, s) + Distance(s, pocket), 0.6f,
                          (25 - kiss) - 0.3f * cut)};
}

std::vector<ShotOption> BilliardAI::AnalyzeKissShots(const std::vector<const Ball*>& targetBalls) {
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition();
    for (const Ball* first : targetBalls) {
        if (!IsCueBallPathClear(cue, ToVector2(first->Position()), first)) continue;
        for (const Ball* second : targetBalls) {
            if (second == first) continue;
            for (const int pocket : PocketRange())
                for (ShotOption& shot : KissShots(*first, *second, pocket)) shots.push_back(std::move(shot));
        }
    }
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzeKissShotsForBall(const Ball& secondBall, int pocketIndex) {
    if (_in.isProMode || _in.poolPoints || _in.selectedPocketIndex) return {};
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition();
    for (const Ball* first : GetMyBalls()) {
        // The first ball must differ from the one to be potted and be reachable before KissShots
        // is asked.
        if (first == &secondBall || !IsCueBallPathClear(cue, ToVector2(first->Position()), first)) continue;
        for (ShotOption& shot : KissShots(*first, secondBall, pocketIndex)) shots.push_back(std::move(shot));
    }
    return shots;
}

// ---- Off a rail onto the ball

std::vector<ShotOption> BilliardAI::RailKissShots(const Ball& targetBall, int pocketIndex) const {
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition(), t = ToVector2(targetBall.Position()), pocket = PocketPosition(pocketIndex);
    // Whether the target can reach the pocket is the same for each rail point, so it is swept at
    // most once, and only after some point has passed the cheap limits.
    std::optional<bool> potIsOpen;
    for (const Vec2 rail : CalculateRailKissPoints(cue)) {
        const Vec2 out = CalculateReflectionDirection(Unit(rail - cue), rail);
        if (Distance(t, rail) > 8) continue;
        // Measures how far the reflected cue ball would head from the target's centre; 0 means
        // straight at it.
        const float angle = AngleBetween(Unit(t - rail), out);
        if (angle > 38) continue;
        if (!potIsOpen) potIsOpen = IsTargetBallPathClear(t, pocket, &targetBall);
        // A blocked pot rules out the remaining rail points too, so the search ends instead of
        // going on to the next.
        if (!*potIsOpen) break;
        // The contact point, stroke angle and distance refer to the rail, which the cue ball meets
        // first. CutAngle holds the error of the rebound, and the score runs from 20 down to -18
        // at 38 degrees.
        shots.push_back({.TargetBall = &targetBall,
                         .TargetPocket = pocketIndex,
                         .ContactPoint = rail,
                         .Angle = StrokeAngle(Unit(rail - cue)),
                         .Power = 0.65f,
                         .CutAngle = angle,
                         .Distance = Distance(cue, rail),
                         .DistanceToPocket = Distance(t, pocket) + Distance(t, rail),
                         .IsValid = true,
                         .FinalScore = 20 - angle});
    }
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzeRailKissShots(const std::vector<const Ball*>& targetBalls) {
    std::vector<ShotOption> shots;
    // Pockets form the outer loop, so these candidates are grouped by pocket, while the other
    // families here group theirs by ball. Swapping the loops changes the order that callers
    // receive.
    for (const int pocket : PocketRange())
        for (const Ball* ball : targetBalls)
            for (ShotOption& shot : RailKissShots(*ball, pocket)) shots.push_back(std::move(shot));
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzeRailKissShotsForBall(const Ball& targetBall, int pocketIndex) {
    return RailKissShots(targetBall, pocketIndex);
}

}  // namespace pelmix::billiard
