/*
 * Judges finished strokes and keeps the turn state for two games on one physics table: eight-ball,
 * with an optional called-shot mode, and a points game. OpenShot turns the pending foul flags into
 * placement rights, SetupOf checks a strike against those rights and snapshots the balls,
 * ReplayStrike runs it, and one of the two Judge functions reads the table as the stroke left it.
 * The judges put balls back where the rules ask for it and write flags such as Foul into the
 * Match, where the next OpenShot picks them up; TimedOut and UndoStrike feed the same flags.
 * Match.Strikes tells the break from later strokes, so questions about the break must be asked
 * before judging raises it.
 */
#include "games/billiard/rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "games/billiard/pool_points.h"
#include "platform/async/random.h"
#include "platform/numeric/portable_math.h"

namespace pelmix::billiard {
namespace {

using namespace decimal_literals;
using Ball = BilliardPhysics::BilliardBall;

constexpr int BallCount = BilliardPhysics::ColoredBallCount;
constexpr int EightBall = BilliardPhysics::EightBallIndex;
constexpr Decimal SpotMargin = 5;
constexpr Decimal ScratchRadius = 385;
// Two pi over five, or 72 degrees: five steps go once round the circle of ScratchRadius.
constexpr double ScratchStep = 1.2566370614359172;
constexpr Vector2 EightBallSpot = {0, Decimal::FromUnscaled(4654, 1)};
// Each retry moves the eight ball 15 further along Y, from 465.4 to 540.4 at the fifth step.
constexpr Decimal EightBallSpotStep = 15;
// Where a placed cue ball's centre may lie: inside the cushions' faces by a radius.
constexpr Decimal PlacementX = Decimal::FromUnscaled(3614, 1);
constexpr Decimal PlacementY = Decimal::FromUnscaled(7472, 1);
// Least distance between centres when a cue ball is placed by hand. The test is a strict
// less-than, so exactly 45.2 is accepted.
constexpr Decimal PlacementClearance = Decimal::FromUnscaled(452, 1);
// Aim updates carry the cue ball in scene units.
constexpr float AimLimitX = 3.84f, AimLimitY = 7.7f;

// Tells whether a ball centred at the given point would come within SpotMargin of touching a
// coloured ball still in play. A ball being respotted is passed as the exception, since it may
// itself still count as in play; null excludes nobody. The cue ball is not looked at.
bool Overlaps(const BilliardPhysics& table, const Vector2& at, const Ball* except) {
    for (const auto& ball : table.ColoredBalls) {
        if (ball.get() == except || ball->Pocketed) continue;
        if (simphys::Distance(ball->Position(), at) < ball->Entity.Radius + BilliardPhysics::BallRadius + SpotMargin)
            return true;
    }
    return false;
}

// Velocity is cleared along with the move, or the ball would carry its old motion into the next
// stroke.
void PutBack(Ball& ball, const Vector2& at) {
    ball.Entity.Position = at;
    ball.Entity.Velocity = {};
    BilliardPhysics::SetPocketed(ball, false);
}

// With a group, asks whether that group is entirely down. With none, both solids and stripes must
// be down. The eight ball has its own type and does not hold up either answer, and the table is
// read as it stands now, so balls dropped by the latest stroke count as cleared.
bool GroupCleared(const BilliardPhysics& table, std::optional<int> group) {
    return std::all_of(table.ColoredBalls.begin(), table.ColoredBalls.end(), [&](const auto& ball) {
        const bool counts = group
                                ? ball->Type == *group
                                : ball->Type == BilliardPhysics::SolidType || ball->Type == BilliardPhysics::StripeType;
        return !counts || ball->Pocketed;
    });
}

// True for coloured balls. The cue ball's index in a stroke record falls outside this range, which
// is how the judges tell a scratch from a pocketed coloured ball.
bool InRange(int index) {
    return index >= 0 && index < BallCount;
}

}  // namespace

// Tries the normal start first, then points on a circle about the table's centre. Step 1 gives
// roughly (366, -119), which is beyond PlacementX and is skipped; step 2 gives roughly (226, 311).
void PlaceScratchedCueBall(BilliardPhysics& table) {
    Vector2 spot = BilliardPhysics::CueBallStart;
    for (int j = 0; j <= 5; ++j) {
        if (j > 0) {
            const double angle = j * ScratchStep;
            spot = {ScratchRadius * Decimal::FromDouble(PortableSin(angle)),
                    -(ScratchRadius * Decimal::FromDouble(PortableCos(angle)))};
        }
        // Two of the spots round the start lie partly in a side cushion: those are passed over too.
        const bool onCloth = spot.X.Abs() <= PlacementX && spot.Y.Abs() <= PlacementY;
        // The last candidate is taken without a check, so the cue ball gets a position even on a
        // crowded table.
        if (j == 5 || (onCloth && !Overlaps(table, spot, nullptr))) break;
    }
    PutBack(*table.CueBall, spot);
}

void RespotEightBall(BilliardPhysics& table) {
    Ball& eight = *table.ColoredBalls[EightBall];
    Vector2 spot = EightBallSpot;
    for (int j = 0; j <= 5; ++j) {
        spot = EightBallSpot + Vector2(0, EightBallSpotStep * j);
        // As with the cue ball, the final step is accepted even if another ball is in the way.
        if (j == 5 || !Overlaps(table, spot, &eight)) break;
    }
    PutBack(eight, spot);
}

// Returns several balls to the table in one go. The positions are computed together, so the balls
// being spotted are also kept out of the occupied list: one that is still marked as in play must
// not block its own spot.
void SpotBalls(BilliardPhysics& table, const std::vector<int>& ballIndices) {
    if (ballIndices.empty()) return;
    std::vector<Vector2> occupied;
    for (int i = 0; i < BallCount; ++i) {
        const Ball& ball = *table.ColoredBalls[i];
        if (!ball.Pocketed && std::find(ballIndices.begin(), ballIndices.end(), i) == ballIndices.end())
            occupied.push_back(ball.Position());
    }
    // A scratched cue ball has to be put back before this call, otherwise its place is not counted
    // as occupied.
    if (!table.CueBall->Pocketed) occupied.push_back(table.CueBall->Position());
    for (const auto& [index, position] : PoolPointsSpotting::ComputeSpotPositionsForMany(&ballIndices, &occupied))
        PutBack(*table.ColoredBalls[index], position);
}

// Sum of what can still be won from balls in play. JudgePoolPoints calls it after spotting, so
// returned balls count again.
int PointsOnTable(const BilliardPhysics& table) {
    int points = 0;
    for (int i = 0; i < BallCount; ++i)
        if (!table.ColoredBalls[i]->Pocketed) points += PoolPointsScoring::GetScoreByIndex(i);
    return points;
}

// Works on the table after the stroke, when pocketed balls are already marked, and rebuilds the
// earlier situation from shot.Pocketed where a rule depends on it. Fouls are gathered first, then
// turn and group, then the eight ball, then the rail rule, since each stage uses the results of
// those before it.
Verdict JudgeEightBall(Match& match, BilliardPhysics& table, const StrikeRecord& shot) {
    Verdict verdict;
    BilliardClient& striker = match.Current();
    BilliardClient& opponent = match.Clients[match.Opponent()];
    const int railData = shot.RailData();
    match.IsBreakFoul = false;
    // The increment happens inside the test, so the first judged stroke of a match is the break
    // and this function must run once per stroke.
    const bool isBreak = ++match.Strikes == 1;
    bool foul = false;
    const auto notify = [&](BilliardNotification notice) { verdict.Notices.push_back(notice); };
    const auto pocketedByShot = [&](int index) {
        return std::any_of(shot.Pocketed.begin(), shot.Pocketed.end(),
                           [index](const PocketedBall& entry) { return entry.BallIndex == index; });
    };

    if (shot.FirstContact && InRange(*shot.FirstContact)) {
        const int first = *shot.FirstContact;
        const int firstType = table.ColoredBalls[first]->Type;
        if (striker.BallsType) {
            // Whether the striker still had group balls when the stroke began. A ball that is down
            // now but was dropped by this stroke counts as having been there: with one solid left,
            // hitting the eight first and then sinking that solid is still a foul.
            bool groupLeftAtStart = false;
            for (int i = 0; i < BallCount; ++i)
                if (table.ColoredBalls[i]->Type == *striker.BallsType &&
                    (!table.ColoredBalls[i]->Pocketed || pocketedByShot(i)))
                    groupLeftAtStart = true;
            if (firstType != *striker.BallsType && firstType != BilliardPhysics::EightBallType) {
                foul = true;
                notify(BilliardNotification::CueBallHitOpponent);
            } else if (groupLeftAtStart && firstType == BilliardPhysics::EightBallType) {
                foul = true;
                notify(BilliardNotification::CueBallHitOpponent);
            } else if (match.ProMode && !isBreak && match.SelectedBallIndexProMode &&
                       first != *match.SelectedBallIndexProMode) {
                foul = true;
                notify(BilliardNotification::CueBallHitOpponent);
            }
        } else if (firstType == BilliardPhysics::EightBallType) {
            // While groups are open, meeting the eight ball first is a foul, on the break too.
            foul = true;
            notify(BilliardNotification::CueBallHitOpponent);
        }
    } else if (std::none_of(shot.Pocketed.begin(), shot.Pocketed.end(),
                            [](const PocketedBall& entry) { return InRange(entry.BallIndex); })) {
        // A missing first contact is forgiven when the record shows a coloured ball going down,
        // since something must have been struck.
        foul = true;
        notify(BilliardNotification::CueBallNoHit);
    }

    std::vector<int> pocketedColored;
    std::optional<int> firstPocketedType, eightBallPocket;
    bool calledMade = false;
    for (const PocketedBall& entry : shot.Pocketed) {
        if (!InRange(entry.BallIndex)) {
            // The cue ball goes back at once, so its position is already valid when the verdict is
            // returned.
            PlaceScratchedCueBall(table);
            foul = true;
            notify(BilliardNotification::CueBallPocket);
        } else if (entry.BallIndex == EightBall) {
            eightBallPocket = entry.PocketIndex;
        } else {
            pocketedColored.push_back(entry.BallIndex);
            // Pocketing order matters here: the first coloured ball down decides the group when a
            // stroke drops both kinds.
            if (!firstPocketedType) firstPocketedType = table.ColoredBalls[entry.BallIndex]->Type;
            if (match.ProMode && match.SelectedBallIndexProMode && match.SelectedPocketIndexProMode &&
                entry.BallIndex == *match.SelectedBallIndexProMode)
                calledMade = entry.PocketIndex == *match.SelectedPocketIndexProMode;
        }
    }

    // The turn is decided on the fouls known so far. Later stages may add a foul, and the final
    // foul check then takes the turn away again.
    bool continueTurn = false, justAssigned = false;
    const auto pocketedOfType = [&](int type) {
        return std::any_of(pocketedColored.begin(), pocketedColored.end(),
                           [&](int index) { return table.ColoredBalls[index]->Type == type; });
    };
    if (isBreak) {
        // Balls dropped on the break keep the turn but assign no group.
        continueTurn = !foul && !pocketedColored.empty();
    } else if (striker.BallsType) {
        continueTurn = !foul && pocketedOfType(*striker.BallsType);
    } else if (!pocketedColored.empty() && !foul) {
        striker.BallsType = *firstPocketedType;
        // Relies on the two group types being 0 and 1, so that subtracting from 1 gives the other
        // group.
        opponent.BallsType = 1 - *firstPocketedType;
        continueTurn = true;
        justAssigned = true;
    }
    // In called-shot mode, sinking one's own ball is not enough after the break: it must be the
    // called ball in the called pocket. The stroke that assigns the groups is exempt.
    if (match.ProMode) continueTurn = continueTurn && (justAssigned || isBreak || calledMade);

    if (eightBallPocket) {
        if (isBreak) {
            // The eight ball may already be back in play at this point, and then it keeps its
            // place.
            if (table.ColoredBalls[EightBall]->Pocketed) RespotEightBall(table);
            // An eight ball on the break costs nothing if another coloured ball fell with it.
            // Alone, it makes a break foul.
            if (pocketedColored.empty()) {
                match.IsBreakFoul = true;
                notify(BilliardNotification::EightBallPocket);
                foul = true;
            }
        } else {
            // The group must have been cleared before this stroke. GroupCleared sees the table
            // afterwards, so the loop below withdraws the answer if a group ball fell in this
            // stroke: sinking the last solid together with the eight loses the game.
            bool clearedBefore = striker.BallsType && GroupCleared(table, striker.BallsType);
            for (int index : pocketedColored)
                if (striker.BallsType && table.ColoredBalls[index]->Type == *striker.BallsType) clearedBefore = false;
            if (clearedBefore && !foul) {
                const std::optional<int> named =
                    match.ProMode ? match.SelectedPocketIndexProMode : match.SelectedPocketIndex;
                // With no pocket named the comparison fails, so an uncalled eight ball counts as
                // the wrong pocket and the opponent wins.
                if (named && *named == *eightBallPocket) {
                    verdict.Winner = {{match.CurrentTurn, GameEndReason::EightBallCorrectPocket}};
                } else {
                    verdict.Winner = {{match.Opponent(), GameEndReason::EightBallWrongPocket}};
                    notify(BilliardNotification::EightBallWrongPocket);
                }
                foul = false;
            } else {
                // Also reached when the group was cleared but the stroke was a foul, for example
                // when the cue ball followed the eight in.
                verdict.Winner = {{match.Opponent(), GameEndReason::EightBallPocketedTooEarly}};
                notify(BilliardNotification::EightBallPocket);
            }
        }
    }

    const bool ended = verdict.Winner.has_value();
    if (isBreak) {
        // Rail data carries two facts in one number: the remainder below 100 is held against four
        // on the break, and a value above 99 satisfies the rail rule on later strokes. So 103 with
        // nothing pocketed is a foul on the break, since 3 is less than 4, but passes afterwards.
        if (match.IsBreakFoul || foul || (pocketedColored.empty() && !ended && railData % 100 < 4)) {
            match.IsBreakFoul = true;
            foul = true;
        }
    } else if (!foul && pocketedColored.empty() && !ended && railData <= 99) {
        foul = true;
    }
    // Needed because the eight-ball and rail checks can raise a foul after continueTurn was worked
    // out.
    if (foul) continueTurn = false;
    match.Foul = foul;
    verdict.Foul = foul;
    verdict.ContinueTurn = continueTurn;
    verdict.Summary = fmt::format(
        "ProcessPocketedBalls: foul={}, continueTurn={}, tableJustAssigned={}, pocketedColored={}, "
        "eightBallPocketed={}, validRail={}",
        foul, continueTurn, justAssigned, pocketedColored.size(), ended, railData > 99);
    return verdict;
}

// The counterpart of JudgeEightBall for the points game. The before list holds the balls as they
// lay ahead of the stroke, which the kitchen rule needs because the table has moved on by now.
// Besides the verdict it changes scores, suspended points and ball positions, so judging a stroke
// twice would count it twice.
Verdict JudgePoolPoints(Match& match, BilliardPhysics& table, const StrikeRecord& shot,
                        const std::vector<BallData>& before) {
    Verdict verdict;
    // Read before Strikes is raised below; swapping the two would leave no stroke recognised as
    // the break.
    const bool isBreak = match.Strikes == 0;
    const bool startedInKitchen = match.ShotStartedInKitchen;
    // The restriction belonged to the stroke just played. It is set again near the end if this one
    // was a foul.
    match.IsKitchenRestricted = false;
    ++match.Strikes;
    const int railData = shot.RailData();
    bool foul = false;
    const auto notify = [&](BilliardNotification notice) { verdict.Notices.push_back(notice); };

    if (shot.FirstContact && InRange(*shot.FirstContact)) {
        // The call binds from the second stroke on: the called ball must be the first one met.
        if (!isBreak && match.SelectedBallIndexProMode && *shot.FirstContact != *match.SelectedBallIndexProMode) {
            foul = true;
            notify(BilliardNotification::CueBallHitOpponent);
        }
    } else if (std::none_of(shot.Pocketed.begin(), shot.Pocketed.end(),
                            [](const PocketedBall& entry) { return InRange(entry.BallIndex); })) {
        foul = true;
        notify(BilliardNotification::CueBallNoHit);
    }

    // K2: from the kitchen, the first ball met must lie outside it unless every ball does.
    if (!foul && startedInKitchen && shot.FirstContact && InRange(*shot.FirstContact)) {
        const auto yBefore = [&](int index) {
            for (const BallData& ball : before)
                if (ball.Index == index) return ball.Position.Y;
            // Falls back to the present position when the list has no entry for the ball.
            return table.ColoredBalls[index]->Position().Y;
        };
        bool someOutside = false;
        if (before.empty()) {
            for (const auto& ball : table.ColoredBalls)
                if (!ball->Pocketed && ball->Position().Y >= KitchenLineY) someOutside = true;
        } else {
            for (const BallData& ball : before)
                if (!ball.IsPocketed && ball.Position.Y >= KitchenLineY) someOutside = true;
        }
        // A ball lying exactly on the line counts as outside the kitchen. If each ball in play was
        // inside, there was nothing legal to aim at and the contact is allowed.
        if (yBefore(*shot.FirstContact) < KitchenLineY && someOutside) {
            foul = true;
            notify(BilliardNotification::CueBallHitOpponent);
        }
    }

    std::vector<int> pocketed;
    std::vector<std::pair<int, int>> pocketOf;
    for (const PocketedBall& entry : shot.Pocketed) {
        if (entry.BallIndex < 0) {
            foul = true;
            // Done before SpotBalls runs, so that returned balls are placed clear of the cue ball.
            PutBack(*table.CueBall, BilliardPhysics::CueBallStart);
            notify(BilliardNotification::CueBallPocket);
        } else if (!InRange(entry.BallIndex)) {
            foul = true;
        } else {
            pocketed.push_back(entry.BallIndex);
            pocketOf.push_back({entry.BallIndex, entry.PocketIndex});
        }
    }

    bool calledMade = false, continueTurn = false;
    if (!isBreak) {
        // After the break, a stroke that drops nothing needs rail data above 99.
        if (pocketed.empty() && railData <= 99 && !foul) foul = true;
        if (match.SelectedBallIndexProMode && match.SelectedPocketIndexProMode) {
            // Without both a called ball and a called pocket calledMade stays false, and a stroke
            // after the break then scores nothing.
            for (const auto& [ball, pocket] : pocketOf)
                if (ball == *match.SelectedBallIndexProMode) calledMade = pocket == *match.SelectedPocketIndexProMode;
        }
    } else if (pocketed.empty() && railData % 100 <= 3) {
        // On the break a remainder of 3 or less with nothing pocketed is a foul: 203 fails, 204
        // passes.
        foul = true;
    }

    int points = 0;
    for (int index : pocketed) points += PoolPointsScoring::GetScoreByIndex(index);
    if (!isBreak) {
        if (foul || !calledMade) {
            // A foul or a missed call sends back each coloured ball the stroke dropped, not just
            // the called one.
            verdict.Spotted = pocketed;
        } else {
            // A made call earns all balls dropped by the stroke plus what is held over. With 12
            // points suspended from the break and balls worth 7 pocketed now, the striker gets 19
            // and the suspended total returns to zero.
            verdict.Delta = points + match.SuspendedPoints;
            match.SuspendedPoints = 0;
            match.Scores[match.CurrentTurn] += verdict.Delta;
            verdict.Scorer = match.CurrentTurn;
            continueTurn = true;
        }
    } else {
        // Points from the break belong to nobody yet, and are held even if the break was a foul.
        // These balls stay down, as Spotted is left empty.
        match.SuspendedPoints += points;
        continueTurn = !foul && !pocketed.empty();
    }

    // Must come before the end-of-game check, which counts the points still on the table.
    SpotBalls(table, verdict.Spotted);
    if (foul) match.IsKitchenRestricted = true;
    match.Foul = foul;
    verdict.Foul = foul;
    verdict.ContinueTurn = continueTurn;
    verdict.Summary = fmt::format(
        "PoolPoints Result: foul={}, scored={}, continueTurn={}, pocketed={}, spotted={}, suspended={}, "
        "scores=[{},{}]",
        foul, verdict.Delta, continueTurn, pocketed.size(), verdict.Spotted.size(), match.SuspendedPoints,
        match.Scores[0], match.Scores[1]);

    const bool allPocketed = std::all_of(table.ColoredBalls.begin(), table.ColoredBalls.end(),
                                         [](const auto& ball) { return ball->Pocketed; });
    const int low = std::min(match.Scores[0], match.Scores[1]), high = std::max(match.Scores[0], match.Scores[1]);
    // Ends the match once the trailing player cannot draw level. With scores of 40 and 70, 5
    // suspended and 20 on the table, 65 is less than 70 and play stops; with 25 on the table a tie
    // is still possible and play goes on.
    verdict.EndByScore = allPocketed || low + match.SuspendedPoints + PointsOnTable(table) < high;
    return verdict;
}

// Decides what the player at the table must do first. Once a call has been taken the same question
// yields Shot, so it can be asked again after the selection; PassTurn clears the calls, which
// makes the next player choose afresh.
TurnOpening OpeningOf(const Match& match, const BilliardPhysics& table) {
    const bool called = match.SelectedBallIndexProMode || match.SelectedPocketIndexProMode;
    if (match.PoolPoints) {
        if (match.Strikes < 1 || called) return TurnOpening::Shot;
        const bool ballsLeft = std::any_of(table.ColoredBalls.begin(), table.ColoredBalls.end(),
                                           [](const auto& ball) { return !ball->Pocketed; });
        return ballsLeft ? TurnOpening::ProModeSelection : TurnOpening::EndByScore;
    }
    if (match.ProMode) {
        // No call is asked for while the groups are open.
        if (match.Strikes >= 1 && match.Current().BallsType && !called) return TurnOpening::ProModeSelection;
        return TurnOpening::Shot;
    }
    // In plain eight-ball a pocket is named just for the eight ball, once the player's group is
    // down.
    if (!match.SelectedPocketIndex && !table.ColoredBalls[EightBall]->Pocketed &&
        GroupCleared(table, match.Current().BallsType))
        return TurnOpening::PocketSelection;
    return TurnOpening::Shot;
}

// Checks cushions, kitchen and neighbours for a cue ball placed by hand. The kitchen line itself
// is still allowed here.
bool PlacementAllowed(const Match& match, const BilliardPhysics& table, const Vector2& at) {
    if (at.X.Abs() > PlacementX || at.Y.Abs() > PlacementY) return false;
    if (match.TurnKitchenOnly && at.Y > KitchenLineY) return false;
    return std::none_of(table.ColoredBalls.begin(), table.ColoredBalls.end(), [&](const auto& ball) {
        return !ball->Pocketed && simphys::Distance(ball->Position(), at) < PlacementClearance;
    });
}

// Finds a placement without the player's help, keeping the present one if it is legal. Otherwise
// it scans rows from Y -385 down to -745, and in each row works outwards from the middle, trying
// both sides in steps of 45 up to 360. If no point fits, the start position is returned unchecked.
Vector2 LegalCueSpot(const Match& match, const BilliardPhysics& table) {
    const Vector2 here = table.CueBall->Position();
    if (!table.CueBall->Pocketed && PlacementAllowed(match, table, here)) return here;
    for (Decimal y = -385; y >= -PlacementY; y -= 45)
        for (Decimal x; x <= PlacementX; x += 45)
            for (const Vector2& at : {Vector2(x, y), Vector2(-x, y)})
                if (PlacementAllowed(match, table, at)) return at;
    return BilliardPhysics::CueBallStart;
}

// Turns a client's strike into simulation input, or returns nothing if it breaks a rule. OpenShot
// must have run for this turn, since TurnBallInHand and TurnKitchenOnly decide whether the
// client's cue ball position is used and where it may lie.
std::optional<StrikeSetup> SetupOf(const Match& match, const BilliardPhysics& table,
                                   const client_action::Strike& strike) {
    // Tested first because NaN compares false with everything and would pass through the clamp
    // below unchanged.
    if (!std::isfinite(strike.StrikeAngle) || !std::isfinite(strike.StrikePower)) return std::nullopt;
    const Decimal one = 1;
    if (strike.HitPointX.Abs() > one || strike.HitPointY.Abs() > one) return std::nullopt;
    StrikeSetup setup;
    setup.CueBallPosition = table.CueBall->Position();
    if (match.TurnBallInHand) {
        if (!PlacementAllowed(match, table, strike.CueBallPosition)) return std::nullopt;
        // Without ball in hand the position sent by the client is ignored and the table's own is
        // kept.
        setup.CueBallPosition = strike.CueBallPosition;
    }
    const float power = std::clamp(strike.StrikePower, 0.0f, 1.0f);
    // Brings the angle into the range from 0 up to but not including 360: 725 becomes 5 and -30
    // becomes 330.
    float angle = std::fmod(strike.StrikeAngle, 360.0f);
    if (angle < 0) angle += 360.0f;
    // Adding 360 to a tiny negative angle such as -0.000001 rounds to exactly 360 in float, so
    // that case is folded back to 0.
    if (angle >= 360.0f) angle = 0;
    setup.Power = Decimal::FromFloat(power);
    setup.Angle = Decimal::FromFloat(angle);
    setup.HitPointX = strike.HitPointX;
    setup.HitPointY = strike.HitPointY;
    // A full snapshot ahead of the stroke: the simulation starts from it and UndoStrike restores
    // it.
    setup.Balls.reserve(BallCount);
    for (int i = 0; i < BallCount; ++i) {
        const Ball& ball = *table.ColoredBalls[i];
        setup.Balls.push_back({i, ball.Position(), ball.Pocketed});
    }
    return setup;
}

// Filters live aim updates. The finite test has to lead, because a NaN would slip past the
// greater-than limits that follow.
bool AimIsSound(const client_action::StrikeUpdate& update) {
    for (float value :
         {update.CueAngle, update.CueBallPositionX, update.CueBallPositionY, update.HitPointX, update.HitPointY})
        if (!std::isfinite(value)) return false;
    if (std::fabs(update.CueBallPositionX) > AimLimitX || std::fabs(update.CueBallPositionY) > AimLimitY) return false;
    if (std::fabs(update.CueAngle) > 1e6f) return false;
    // The hit point must lie within the unit circle, not just the square: 0.9 and 0.5 give 1.06
    // and are refused.
    return update.HitPointX * update.HitPointX + update.HitPointY * update.HitPointY <= 1.0f;
}

bool PocketSelectionValid(const Match& match, int sender, const client_action::SelectPocket& selection) {
    return sender == match.CurrentTurn && match.PocketSelectionActive && selection.PocketIndex >= 0 &&
           selection.PocketIndex < PocketCount;
}

// Accepts a call from the player at the table while a selection is open, for a ball still in play.
// In eight-ball a player with a group may name that group or the eight; the points game ignores
// groups.
bool ProModeSelectionValid(const Match& match, const BilliardPhysics& table, int sender,
                           const client_action::SubmitProModeSelection& selection) {
    if (sender != match.CurrentTurn || !match.ProModeSelectionActive) return false;
    if (!InRange(selection.BallIndex) || selection.PocketIndex < 0 || selection.PocketIndex >= PocketCount)
        return false;
    const Ball& ball = *table.ColoredBalls[selection.BallIndex];
    if (ball.Pocketed) return false;
    const std::optional<int> group = match.Current().BallsType;
    if (!match.PoolPoints && group && ball.Type != *group && ball.Type != BilliardPhysics::EightBallType) return false;
    return true;
}

// Picks a call when the player makes none: the lowest-numbered ball that fits, with pocket 0. Its
// choices also satisfy the ball rules in ProModeSelectionValid. While groups are open in
// eight-ball, only the eight ball fits; nothing is returned if no ball does.
std::optional<client_action::SubmitProModeSelection> FallbackProModeSelection(const Match& match,
                                                                              const BilliardPhysics& table) {
    const std::optional<int> group = match.Current().BallsType;
    for (int i = 0; i < BallCount; ++i) {
        const Ball& ball = *table.ColoredBalls[i];
        if (ball.Pocketed) continue;
        if (match.PoolPoints || (group && ball.Type == *group) || ball.Type == BilliardPhysics::EightBallType)
            return client_action::SubmitProModeSelection{i, 0};
    }
    return std::nullopt;
}

// With draws between 0 and 1, power lies between 0.3 and 1 and each hit offset within half a unit.
// Four draws of 0.5 give angle 180, power 0.65 and a centre hit. The order of the draws matters
// wherever a strike must be repeatable from the same generator state.
client_action::Strike RandomStrike(Random& random, const Vector2& cueBall) {
    client_action::Strike strike;
    strike.StrikeAngle = static_cast<float>(random.NextDouble() * 360);
    strike.StrikePower = static_cast<float>(random.NextDouble() * 0.7 + 0.3);
    strike.HitPointX = Decimal::FromDouble(random.NextDouble() - 0.5);
    strike.HitPointY = Decimal::FromDouble(random.NextDouble() - 0.5);
    strike.CueBallPosition = cueBall;
    return strike;
}

// Must pass before ReportAgrees is called, which indexes the coloured balls without checking the
// size. In the pocketed list -1 stands for the cue ball, hence the one extra entry allowed.
bool ReportIsWellFormed(const client_action::StrikeResult& report) {
    if (report.ColoredBalls.size() != static_cast<size_t>(BallCount)) return false;
    for (int i = 0; i < BallCount; ++i)
        if (report.ColoredBalls[i].Index != i) return false;
    if (report.PocketedBalls.size() > static_cast<size_t>(BallCount + 1)) return false;
    for (const PocketedBallData& entry : report.PocketedBalls)
        if (entry.BallIndex < -1 || entry.BallIndex >= BallCount || entry.PocketIndex < 0 ||
            entry.PocketIndex >= PocketCount)
            return false;
    return !report.FirstCueBallCollisionIndex || InRange(*report.FirstCueBallCollisionIndex);
}

// Builds the report a client would send for this stroke. Take it before judging, which may move
// balls back onto the table.
client_action::StrikeResult StrikeResultOf(const BilliardPhysics& table, const StrikeRecord& record) {
    client_action::StrikeResult report{
        .CueBall = {ClientCueBallIndex, table.CueBall->Position(), table.CueBall->Pocketed},
        .ColoredBalls = BallsOf(table),
        .FirstCueBallCollisionIndex = record.FirstContact,
        .BallsHitRailCount = record.RailData()};
    for (const PocketedBall& entry : record.Pocketed)
        report.PocketedBalls.push_back({entry.BallIndex, entry.PocketIndex});
    return report;
}

// Power and angle are converted as they stand, without the clamping and wrapping done in SetupOf.
StrikeSetup ReplaySetupOf(const server_action::Strike& strike) {
    StrikeSetup setup{.CueBallPosition = strike.CueBallPosition,
                      .Power = Decimal::FromFloat(strike.StrikePower),
                      .Angle = Decimal::FromFloat(strike.StrikeAngle),
                      .HitPointX = strike.HitPointX,
                      .HitPointY = strike.HitPointY};
    for (const BallData& ball : strike.Balls) setup.Balls.push_back({ball.Index, ball.Position, ball.IsPocketed});
    return setup;
}

// Compares exactly, with no tolerance, so both sides must have simulated the stroke identically,
// down to the order in which balls fell. Run it before judging: a respotted cue ball would no
// longer match the reported position.
bool ReportAgrees(const client_action::StrikeResult& report, const BilliardPhysics& table, const StrikeRecord& record) {
    if (report.PocketedBalls.size() != record.Pocketed.size() || report.BallsHitRailCount != record.RailData() ||
        report.FirstCueBallCollisionIndex != record.FirstContact)
        return false;
    for (size_t i = 0; i < record.Pocketed.size(); ++i)
        if (report.PocketedBalls[i].BallIndex != record.Pocketed[i].BallIndex ||
            report.PocketedBalls[i].PocketIndex != record.Pocketed[i].PocketIndex)
            return false;
    if (report.CueBall.Position != table.CueBall->Position()) return false;
    for (int i = 0; i < BallCount; ++i)
        if (report.ColoredBalls[i].Position != table.ColoredBalls[i]->Position() ||
            report.ColoredBalls[i].IsPocketed != table.ColoredBalls[i]->Pocketed)
            return false;
    return true;
}

std::vector<BallData> BallsOf(const BilliardPhysics& table) {
    std::vector<BallData> balls;
    for (int i = 0; i < BallCount; ++i)
        balls.push_back({i, table.ColoredBalls[i]->Position(), table.ColoredBalls[i]->Pocketed});
    return balls;
}

// Uses the server's cue ball index, while StrikeResultOf uses the client's; each belongs to its
// own message direction.
BallData CueBallOf(const BilliardPhysics& table) {
    return {ServerCueBallIndex, table.CueBall->Position(), table.CueBall->Pocketed};
}

BallGroups GroupsOf(const Match& match) {
    BallGroups groups;
    for (const BilliardClient& client : match.Clients) groups.push_back(client.BallsType);
    return groups;
}

// The right to place the cue ball lives in two fields. Once a shot is open, OpenShot has moved it
// from Foul to TurnBallInHand and cleared Foul; in other states the pending Foul is the answer.
bool CueBallInHandNow(const Match& match) {
    const BilliardTurnState state = match.Current().TurnState;
    if (state == BilliardTurnState::ReadyToStrike || state == BilliardTurnState::Struck) return match.TurnBallInHand;
    return match.Foul;
}

bool KitchenAfterBreakFoulNow(const Match& match) {
    const BilliardTurnState state = match.Current().TurnState;
    if (state == BilliardTurnState::ReadyToStrike || state == BilliardTurnState::Struck)
        return match.TurnKitchenOnly && match.Strikes > 0;
    return match.IsBreakFoul;
}

// The players list needs at least PlayerCount entries, as it is indexed without a check. Each
// entry serves as both id and name.
Match NewMatch(int turnTime, bool proMode, bool poolPoints, const std::vector<std::string>& players) {
    Match match;
    match.TurnTime = turnTime;
    match.ProMode = proMode;
    match.PoolPoints = poolPoints;
    for (int i = 0; i < PlayerCount; ++i) match.Clients[i] = {.Index = i, .Id = players[i], .Name = players[i]};
    return match;
}

// Counts a miss for a human player and either ends the match or prepares the next turn. At the
// limit it returns before touching the selection or foul flags. Robots gather no misses.
TimeoutEnds TimedOut(Match& match, int player, Timeout timeout) {
    BilliardClient& client = match.Clients[player];
    if (!client.IsRobot()) ++client.ConsecutiveMisses;
    if (client.ConsecutiveMisses >= MaxConsecutiveMisses) {
        // The points game is settled by score, except when a pocket choice timed out.
        const bool byScore = match.PoolPoints && timeout != Timeout::Pocket;
        return byScore ? TimeoutEnds::ByScore : TimeoutEnds::OpponentWins;
    }
    switch (timeout) {
        case Timeout::Shot:
            // In eight-ball a missed shot raises no foul here, whereas missed calls below do so in
            // both games.
            if (match.PoolPoints) {
                match.Foul = true;
                match.IsKitchenRestricted = true;
            }
            break;
        case Timeout::ProMode:
            match.SelectedPocketIndex.reset();
            match.ProModeSelectionActive = false;
            match.SelectedBallIndexProMode.reset();
            match.SelectedPocketIndexProMode.reset();
            if (match.PoolPoints) match.IsKitchenRestricted = true;
            match.Foul = true;
            break;
        case Timeout::Pocket:
            match.SelectedPocketIndex.reset();
            match.PocketSelectionActive = false;
            match.Foul = true;
            break;
    }
    return TimeoutEnds::NextTurn;
}

// Done is set before CurrentTurn changes, so that it lands on the player who is leaving. Foul
// flags are left alone, because OpenShot needs them for the next player.
void PassTurn(Match& match) {
    match.Current().TurnState = BilliardTurnState::Done;
    match.SelectedPocketIndex.reset();
    match.SelectedBallIndexProMode.reset();
    match.SelectedPocketIndexProMode.reset();
    match.CurrentTurn = match.Opponent();
}

// Moves the pending flags into rights for this shot, reading them before they are cleared. Calling
// it twice for one shot would lose the ball in hand, since Foul is already false the second time.
// IsKitchenRestricted stays set until JudgePoolPoints clears it.
void OpenShot(Match& match) {
    match.TurnBallInHand = match.Foul || match.Strikes == 0;
    match.TurnKitchenOnly = match.Strikes == 0 || match.IsBreakFoul || (match.PoolPoints && match.IsKitchenRestricted);
    match.Foul = false;
    match.IsBreakFoul = false;
}

// A call in time wipes the player's run of misses, so the limit in TimedOut applies to misses in a
// row.
void TakePocketCall(Match& match, const client_action::SelectPocket& selection) {
    match.Current().ConsecutiveMisses = 0;
    match.PocketSelectionActive = false;
    match.SelectedPocketIndex = selection.PocketIndex;
}

void TakeProModeCall(Match& match, const client_action::SubmitProModeSelection& selection) {
    match.Current().ConsecutiveMisses = 0;
    match.SelectedBallIndexProMode = selection.BallIndex;
    match.SelectedPocketIndexProMode = selection.PocketIndex;
    match.ProModeSelectionActive = false;
}

// Must be asked before JudgeEightBall, which raises Strikes and would make the answer false.
bool EightOnBreak(const Match& match, const StrikeRecord& shot) {
    return !match.PoolPoints && match.Strikes == 0 &&
           std::any_of(shot.Pocketed.begin(), shot.Pocketed.end(),
                       [](const PocketedBall& entry) { return entry.BallIndex == BilliardPhysics::EightBallIndex; });
}

// Runs a stroke to its end on the given table. An exception becomes Failure text, with Steps and
// ReachedCap left at their defaults and the table wherever the run stopped; UndoStrike can restore
// it from the same setup.
Replayed ReplayStrike(BilliardPhysics& table, StrikeRecorder& recorder, const StrikeSetup& setup) {
    Replayed replayed;
    try {
        // Cleared first so that contacts and pocketed balls of the previous stroke do not mix with
        // this one.
        recorder.Record.Clear();
        StrikeRun strike(table, setup);
        while (strike.Step()) {
        }
        replayed.Steps = strike.StepsMade();
        replayed.ReachedCap = strike.ReachedCap();
    } catch (const std::exception& error) {
        replayed.Failure = error.what();
    }
    return replayed;
}

// Puts the balls back as the setup recorded them, at rest, and treats the stroke as a foul.
void UndoStrike(Match& match, BilliardPhysics& table, const StrikeSetup& setup) {
    match.Current().TurnState = BilliardTurnState::Done;
    table.CueBall->Entity.Velocity = {};
    BilliardPhysics::SetPocketed(*table.CueBall, false);
    table.CueBall->Entity.Position = setup.CueBallPosition;
    for (const BallPlacement& ball : setup.Balls) {
        auto& body = *table.ColoredBalls[ball.Index];
        body.Entity.Position = ball.Position;
        body.Entity.Velocity = {};
        BilliardPhysics::SetPocketed(body, ball.IsPocketed);
    }
    // The stroke still counts, so after an undone break the next stroke is not judged as a break.
    ++match.Strikes;
    match.Foul = true;
    if (match.PoolPoints) match.IsKitchenRestricted = true;
}

}  // namespace pelmix::billiard
