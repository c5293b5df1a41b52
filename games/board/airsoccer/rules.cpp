/*
 * Decides what a match allows and what a strike brings about: it checks strikes and formation
 * choices, finds the pass receiver, counts goals and runs the physics until the field is still.
 * The checks only read the match and answer with nothing, false or -1 when they refuse. PlayOutOn
 * can stop with a goal index on the ball, which CountGoal turns into a score and clears, so
 * CountGoal belongs after it and Winner after both.
 */
#include "games/board/airsoccer/rules.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "games/kit/board/replay.h"
#include "platform/log/log.h"

namespace pelmix::airsoccer {
namespace {

using namespace decimal_literals;

constexpr Decimal PassRadius = 0.75_dec;
constexpr Decimal ReceiverSideLimit = 2.3_dec;
// Far beyond any aim that a finger makes; the field's own sine needs it held.
constexpr float WidestAngle = 720;

}  // namespace

bool Match::EveryoneHasAFormation() const {
    return std::ranges::none_of(Clients, [](const Player& p) { return p.SelectedFormation == -1; });
}

// Teams alternate by place in the list: four entries get teams 0, 1, 0, 1, and team 1 is rotated
// by 180. CountGoal relies on the first two being of different teams.
Match NewMatch(const std::vector<std::pair<std::string, std::string>>& idsAndNames, const Settings& rules) {
    Match match{.Rules = rules};
    for (int i = 0; i < static_cast<int>(idsAndNames.size()); ++i) {
        const bool odd = i % 2 == 1;
        match.Clients.push_back({.ClientId = idsAndNames[i].first,
                                 .ClientName = idsAndNames[i].second,
                                 .Index = i,
                                 .Team = odd ? 1 : 0,
                                 .Rotation = odd ? 180 : 0});
    }
    return match;
}

int PlayerOf(const Match& match, const std::string& userId) {
    const auto found = std::ranges::find(match.Clients, userId, &Player::ClientId);
    return found == match.Clients.end() ? -1 : static_cast<int>(found - match.Clients.begin());
}

std::optional<AcceptedStrike> CheckStrike(const Match& match, const AirSoccerClientActionData& action) {
    if (match.Clients.empty()) return std::nullopt;
    const Player& holder = match.Holder();
    if (action.ClientId != holder.ClientId || holder.State != TurnState::MayStrike) return std::nullopt;
    if (!IsDisc(action.strikerIndex) || TeamOfDisc(action.strikerIndex) != holder.Team) return std::nullopt;
    // Has to come before the clamp below, since std::clamp hands a NaN straight through.
    if (!std::isfinite(action.StrikeAngle) || !std::isfinite(action.StrikePower)) return std::nullopt;
    float angle = action.StrikeAngle;
    // Drops whole turns and keeps the sign, so 725 becomes 5 and -730 becomes -10.
    if (std::abs(angle) > WidestAngle) angle = std::fmod(angle, 360.0f);
    return AcceptedStrike{.Disc = action.strikerIndex,
                          .WorldAngle = angle + (holder.Team == 1 ? 180.0f : 0.0f),
                          .Power = std::clamp(action.StrikePower, 0.0f, MostPower)};
}

bool MayChooseFormation(const Match& match, int player, int formation) {
    if (player < 0 || formation < 0 || formation >= FormationCount) return false;
    const Player& chooser = match.Clients[player];
    return chooser.State == TurnState::ChoosingFormation && chooser.SelectedFormation == -1;
}

std::optional<int> PassReceiver(const Field& field, const Match& match) {
    const int team = match.Holder().Team;
    const Vector2 ball = field.Ball().Body->Position;
    std::optional<int> receiver;
    Decimal nearest;
    for (int disc = team * DiscsPerTeam; disc < (team + 1) * DiscsPerTeam; ++disc) {
        if (disc == match.StrikerIndex) continue;
        const Decimal d = simphys::Distance(field.Defenders()[disc].Body->Position, ball);
        // Exactly 0.75 still counts, and at equal distances the lower disc index stays.
        if (d <= PassRadius && (!receiver || d < nearest)) {
            receiver = disc;
            nearest = d;
        }
    }
    return receiver;
}

void SwingReceiver(Field& field, int receiver, int team) {
    simphys::Circle& body = *field.Defenders()[receiver].Body;
    const Vector2 before = body.Position;
    const Vector2 ball = field.Ball().Body->Position;
    const Decimal d = simphys::Distance(ball, body.Position);
    const Vector2 aim{0, team == 0 ? sizes::FieldEnd : -sizes::FieldEnd};
    const Vector2 toward = (aim - ball).Normalized();
    // Puts the receiver behind the ball as seen from the goal it attacks, at the distance it had:
    // with the ball at (0, 0), team 0's receiver at (0.6, 0) moves to (0, -0.6).
    body.Position = ball - toward * d;
    body.Velocity = {0.0001_dec, 0.0001_dec};
    field.SimulateStep();
    if (body.Position.Y.Abs() >= sizes::FieldEnd || body.Position.X.Abs() >= ReceiverSideLimit) body.Position = before;
    // Takes back the small push given above, which would otherwise carry into the next play-out.
    body.Velocity = {};
    field.Space().ResetAllCollisionStates();
}

bool CountGoal(Match& match, Field& field) {
    const int goal = field.Ball().GoalIndex;
    if (goal == -1) return false;
    const int scorer = match.Clients[goal == 0 ? 1 : 0].Team;
    ++match.Scores[scorer];
    Player& holder = match.Holder();
    // A goal index equal to the holder's team is an own goal and sets his count to 0; otherwise
    // his shots are all used up.
    holder.ShootsThisTurn = goal == holder.Team ? 0 : match.Rules.ShootsPerTurn;
    // Cleared so that the same goal is not counted twice.
    field.Ball().GoalIndex = -1;
    return true;
}

std::optional<int> Winner(const Match& match) {
    for (int team = 0; team < 2; ++team) {
        if (match.Scores[team] >= match.Rules.GoalsToWin) return team;
    }
    return std::nullopt;
}

float ReplayWait(int steps, int batches, bool passed) {
    return board::ReplaySeconds(steps, batches) + (passed ? 0.0f : 1.0f);
}

PlayOut PlayOutOn(Field& field, const std::string& roomId) {
    PlayOut counts;
    try {
        while (field.IsMoving()) {
            for (int step = 0; step < StepsPerBatch; ++step) {
                field.SimulateStep();
                ++counts.Steps;
            }
            ++counts.Batches;
            if (field.Ball().GoalIndex != -1) break;
            // Tested after a whole batch, so the count can pass MostSteps by up to one batch.
            if (counts.Steps > MostSteps) {
                Log::Warning("[Room: {}] Simulation force-stopped after {} steps to prevent infinite loop.", roomId,
                             MostSteps);
                break;
            }
        }
    } catch (const std::exception& error) {
        // Steps finished before the failure stay counted; the batch it broke off does not.
        Log::Error("[Room: {}] The play-out failed: {}", roomId, error.what());
    }
    return counts;
}

}  // namespace pelmix::airsoccer
