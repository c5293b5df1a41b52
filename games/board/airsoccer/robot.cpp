/*
 * Chooses a strike by trying many on the field it is given and scoring where each leaves the ball
 * and discs. A Search takes a snapshot of the moving state when it is built, and each trial puts
 * that back, strikes, steps the physics and appends a scored candidate to one shared list. Discs
 * and targets are picked first, from the starting position; the later phases then add trials
 * around them, around the best so far, or blindly when nothing scored above zero. The phases check
 * the time between trials, so the answer comes from whatever the list holds by then, or from a
 * fixed fallback if it is empty.
 */
#include "games/board/airsoccer/robot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::airsoccer {
namespace {

using namespace decimal_literals;
using simphys::Entity;

// Same value as the radius in rules.cpp that finds a pass receiver. If the two drift apart, the
// search rewards passes that the match does not grant.
constexpr Decimal PassRadius = 0.75_dec;
constexpr Decimal ContactDistance = 0.4925_dec;  // Ball radius and disc radius.
constexpr Decimal GoalHalfWidth = 0.85_dec;
constexpr float RadiansToDegrees = 57.29578f;

enum class TargetType { Direct = 0, Goal = 1, Pass = 2, Clear = 3, Bank = 4, Wide = 5 };

// Priority does two jobs: it orders the targets, and below 0.6 it cuts the number of angles tried.
// TeammateIndex means something only for a Pass, as its default 0 is also a disc.
struct Target {
    Vector2 Position;
    TargetType Type = TargetType::Direct;
    float Priority = 0;
    int TeammateIndex = 0;
};

struct Outcome {
    Vector2 BallEnd;
    Vector2 StrikerEnd;
    int BallGoalIndex = -1;
    bool StrikerHitBall = false;
    bool IsGoalScored = false;
    bool IsOwnGoal = false;
    bool PassWillHappen = false;
    int StepsToSettle = 0;
    // Starts at the largest value so that the first disc measured replaces it.
    Decimal NearestOwn = Decimal::Largest();
    Decimal NearestOpponent = Decimal::Largest();
};

// ClientAngle is measured from the robot's own side, without the half turn that a strike on the
// field needs, so it can go into the answer unchanged.
struct Candidate {
    int StrikerIndex = 0;
    float ClientAngle = 0;
    float Power = 0;
    Decimal Score;
    Outcome Result;
    TargetType Type = TargetType::Direct;
    int TargetTeammateIndex = 0;
};

// The noises are the largest misaim either way, in degrees and in power. At zero no random number
// is drawn for them.
struct Level {
    int Defenders, AngleSamples, FewAngleSamples, PowerSamples;
    bool BankShots;
    int Refined;
    bool Lookahead;
    int FinalPick;
    float AngleNoise, PowerNoise;
};

// A difficulty outside the three searches like Easy and misaims like Medium.
Level LevelOf(BotDifficulty difficulty) {
    switch (difficulty) {
        // With 11 angles and 4 powers, one disc and one full target cost up to 44 trials here,
        // against 10 on Easy.
        case BotDifficulty::Hard: return {3, 11, 5, 4, true, 3, true, 1, 0, 0};
        case BotDifficulty::Medium: return {2, 7, 3, 3, false, 2, false, 3, 1.5f, 0.005f};
        case BotDifficulty::Easy: return {2, 5, 3, 2, false, 1, false, 5, 4, 0.015f};
    }
    // Recurses only once, since Easy has its own case above.
    Level level = LevelOf(BotDifficulty::Easy);
    level.AngleNoise = 1.5f;
    level.PowerNoise = 0.005f;
    return level;
}

Decimal Apart(const Vector2& a, const Vector2& b) {
    return simphys::Distance(a, b);
}

// The moving state of the field, put back before each trial.
class Snapshot {
public:
    // Bodies are remembered by their place in Entities(), so that order has to stay the same until
    // the last Restore.
    explicit Snapshot(Field& field) {
        for (const Entity* body : field.Space().Entities()) _bodies.push_back({body->Position, body->Velocity});
        _goal = field.Ball().GoalIndex;
        _hit = field.StrikerHitBall();
        _striker = field.Striker();
    }
    void Restore(Field& field) const {
        const auto& bodies = field.Space().Entities();
        for (std::size_t i = 0; i < std::min(bodies.size(), _bodies.size()); ++i) {
            bodies[i]->Position = _bodies[i].first;
            bodies[i]->Velocity = _bodies[i].second;
            bodies[i]->ResetCollisionState();
        }
        field.SetStriker(_striker);
        field.SetStrikerHitBall(_hit);
        field.Ball().GoalIndex = _goal;
    }

private:
    std::vector<std::pair<Vector2, Vector2>> _bodies;
    int _goal = -1;
    bool _hit = false;
    int _striker = -1;
};

// Keeps references to the field, the question, the chance and the time check, so all four must
// outlive it. The snapshot is taken during construction, before any trial can move a body.
class Search {
public:
    Search(Field& field, const StrikeQuestion& question, Random& chance, const std::function<bool(int)>& timeUp)
        : _field(field),
          _q(question),
          _chance(chance),
          _timeUp(timeUp),
          _level(LevelOf(question.Difficulty)),
          _snapshot(field) {
        _shootsPerTurn = std::max(1, question.ShootsPerTurn);
        _shootsThisTurn = std::max(0, question.ShootsThisTurn);
        // Team 0 shoots towards y = 5, where a goal has index 1; team 1 towards y = -5, index 0.
        _oppGoalY = question.BotTeam == 0 ? Decimal(5) : Decimal(-5);
        _ownGoalY = -_oppGoalY;
        _oppGoal = question.BotTeam == 0 ? 1 : 0;
        _ownGoal = 1 - _oppGoal;
        _first = question.BotTeam == 0 ? 0 : DiscsPerTeam;
        // Counts the strike being planned: with 2 shoots per turn and 0 taken, 0 + 1 < 2 leaves
        // one more. Exactly one of the three flags below ends up true.
        const bool moreShots = _shootsThisTurn + 1 < _shootsPerTurn;
        const bool canPass = question.PassesThisTurn < question.MaxPasses;
        _aggressive = moreShots;
        _lastCanStillPass = !moreShots && canPass;
        _last = !moreShots && !canPass;
        _candidates.reserve(128);
    }

    StrikeAnswer Run() {
        try {
            RunPhases();
        } catch (...) {
            // Done before the error travels on, so that ChooseStrike can answer with its fallback
            // and still hand back the field as it was.
            RestoreField();
            throw;
        }
        RestoreField();
        return {Answer(), static_cast<int>(_candidates.size()), _steps};
    }

private:
    // Hands over the physics steps spent so far, so the caller can limit the search by work as
    // well as by clock.
    bool TimeUp() const { return _timeUp(_steps); }
    bool HalfTurned() const { return _q.BotIndex != 0 && _q.BotIndex != 2; }
    Vector2 BallAt() const { return _field.Ball().Body->Position; }
    Vector2 DiscAt(int disc) const { return _field.Defenders()[disc].Body->Position; }
    bool IsOwn(int disc) const { return disc >= _first && disc < _first + DiscsPerTeam; }
    // Positive in the opponent's half.
    Decimal Forward(Decimal y) const { return _q.BotTeam == 0 ? y : -y; }

    void RestoreField() {
        // A failure here is logged and swallowed, so it neither replaces the error already on its
        // way nor costs the answer.
        try {
            _snapshot.Restore(_field);
        } catch (const std::exception& error) {
            Log::Error("[AirSoccerBotAI] خطا در restore: {}", error.what());
        }
    }

    void RunPhases() {
        // Both lists are made before the first trial, because they read the discs and ball from
        // the live field.
        _defenders = CandidateDefenders();
        _targets = Targets();
        Grid();
        if (_level.BankShots && !TimeUp()) BankShots();
        // An empty list also passes this test, so the wide sweep still runs when no target could
        // be aimed at.
        if (!TimeUp() && std::ranges::none_of(_candidates, [](const Candidate& c) { return c.Score > 0; })) Wide();
        if (!TimeUp() && !_candidates.empty()) Refine();
        // Skipped while the robot has another shot in this turn.
        if (_level.Lookahead && !TimeUp() && !_aggressive) Lookahead();
    }

    // ---- Trials

    Candidate Evaluate(int striker, float clientAngle, float power, int maxSteps) {
        _snapshot.Restore(_field);
        // The field takes world angles, so a half-turned player's angle gets 180 added: -170
        // becomes 10.
        _field.StrikeDefender(striker, clientAngle + (HalfTurned() ? 180.0f : 0.0f), power);
        int steps = 0;
        // Ends at rest, at a goal or at the step limit. In the last case the outcome is read while
        // things still move.
        while (steps < std::max(0, maxSteps)) {
            if (AllRest()) break;
            _field.SimulateStep();
            ++steps;
            // The total grows inside a trial but is compared only between trials, so a step limit
            // can be passed by up to one trial's length.
            ++_steps;
            if (_field.Ball().GoalIndex != -1) break;
        }
        Outcome o;
        o.BallEnd = BallAt();
        o.StrikerEnd = DiscAt(striker);
        o.BallGoalIndex = _field.Ball().GoalIndex;
        o.StrikerHitBall = _field.StrikerHitBall();
        o.IsGoalScored = o.BallGoalIndex == _oppGoal;
        o.IsOwnGoal = o.BallGoalIndex == _ownGoal;
        o.StepsToSettle = steps;
        for (int disc = 0; disc < DiscCount; ++disc) {
            // The striker is left out because it cannot receive its own pass; PassReceiver in
            // rules.cpp skips it too.
            if (disc == striker) continue;
            Decimal& nearest = _field.Defenders()[disc].Team == _q.BotTeam ? o.NearestOwn : o.NearestOpponent;
            nearest = Min(nearest, Apart(o.BallEnd, DiscAt(disc)));
        }
        o.PassWillHappen = o.StrikerHitBall && o.NearestOwn <= PassRadius && _q.PassesThisTurn < _q.MaxPasses;
        Candidate candidate{striker, clientAngle, power, Score(o), o};
        _candidates.push_back(candidate);
        return candidate;
    }

    // Asks for velocities of exactly zero, which is stricter than the small threshold that
    // Lookahead uses.
    bool AllRest() const {
        const auto still = [](const Coin& coin) {
            return coin.Body->Velocity.X.IsZero() && coin.Body->Velocity.Y.IsZero();
        };
        return still(_field.Ball()) && std::ranges::all_of(_field.Defenders(), still);
    }

    // Marks the last entry of the list, so it has to follow its Evaluate directly; until then the
    // trial counts as Direct.
    void Stamp(TargetType type, int teammate) {
        _candidates.back().Type = type;
        _candidates.back().TargetTeammateIndex = teammate;
    }

    // Adds up bonuses and penalties whose sizes set the ranking: a goal beats everything, a pass
    // outweighs good position, and missing the ball sinks below any strike that touched it without
    // an own goal. Zero matters too, as the wide sweep runs only if no candidate is above it.
    Decimal Score(const Outcome& o) const {
        // Quicker goals rank higher: one after 200 steps gets 1,000,000 + 500 - 50 = 1,000,450.
        // From 2,000 steps on the extra is 0.
        if (o.IsGoalScored) return 1'000'000 + std::max(0, 500 - o.StepsToSettle / 4);
        if (o.IsOwnGoal) return -10'000'000;
        const Decimal dOpp = Apart(o.BallEnd, {0, _oppGoalY});
        const Decimal dOwn = Apart(o.BallEnd, {0, _ownGoalY});
        const Decimal ax = o.BallEnd.X.Abs();
        const Decimal fy = Forward(o.BallEnd.Y);
        const Decimal sy = Forward(o.StrikerEnd.Y);
        const Decimal myMin = o.NearestOwn, oppMin = o.NearestOpponent;
        Decimal s = o.StrikerHitBall ? Decimal(0) : Decimal(-500'000);
        if (o.PassWillHappen) {
            // Comes to 60,000 with two players. With four it is 90,000 for a robot teammate and
            // 83,500 for another.
            Decimal pass = _q.TotalClients < 3 ? 60'000 : 85'000;
            if (_q.TotalClients >= 3) pass += _q.TeammateIsBot ? Decimal(5'000) : Decimal(-1'500);
            s += pass;
            // A pass ending 4 from the opponent's goal gains 6 * 2,500 = 15,000, and another 6 *
            // 300 = 1,800 from the general term below.
            s += Max(0, 10 - dOpp) * 2'500;
            // This pass would use up the last one allowed in the turn.
            if (_q.PassesThisTurn + 1 >= _q.MaxPasses) s -= 5'000;
            if (dOwn < 2) s -= 20'000;
        }
        s += Max(0, 10 - dOpp) * 300;
        if (dOwn < 2.5_dec) s -= (2.5_dec - dOwn) * 5'000;
        // The steps add up: a ball in front of the goal at distance 0.5 collects 5,000 + 3,000 +
        // 5,000 = 13,000.
        if (fy > 0 && ax < GoalHalfWidth && dOpp < 3) {
            s += 5'000;
            if (dOpp < 2) s += 3'000;
            if (dOpp < 1) s += 5'000;
        }
        if (!o.PassWillHappen && oppMin < 1) {
            // Grows as the opponent gets closer: at 0.6 it is 0.4 * 5,000 = 2,000, and 4,400 if
            // the ball lies in the robot's own half.
            Decimal p = (1 - oppMin) * 5'000;
            if (fy < 0) p *= 2.2_dec;
            s -= p;
        }
        if (!o.PassWillHappen && myMin < 1.5_dec && oppMin > myMin + 0.4_dec) s += 2'000;
        if (dOwn < 2 && ax < 1.2_dec) s -= 6'000;
        if (ax > 2.3_dec && fy < -1) s -= 2'000;
        if (sy > 0 && o.StrikerEnd.X.Abs() < 1.5_dec) s += 600;
        // With no shot or pass left the opponent plays next, so the place where the ball stops
        // weighs more.
        if (_last) {
            if (fy < -2) s -= 4'000;
            if (fy > 1 && oppMin < 0.8_dec && !o.PassWillHappen) s -= 5'000;
            if (fy > 0 && oppMin > 1.5_dec) s += 2'000;
        } else if (_lastCanStillPass) {
            if (o.PassWillHappen) {
                s += 30'000;
            } else {
                if (fy < -2) s -= 3'000;
                if (fy > 1 && oppMin < 0.8_dec) s -= 4'000;
            }
        } else if (_aggressive && fy > 1) {
            s += 1'000;
        }
        // Only bank and refining trials can get here, since they may run 2,000 steps and the
        // others stop at 1,500.
        if (o.StepsToSettle >= 1'900) s -= 1'500;
        return s;
    }

    // ---- Geometry

    bool IsPathClear(const Vector2& from, const Vector2& to, int excluded, bool opponentsOnly, Decimal margin) const {
        // Finds the point of the segment nearest to each disc and calls the path blocked if that
        // lies within reach. From (0, 0) to (0, 4), a disc at (0.5, 1) gives t = 4 / 16 = 0.25 and
        // the point (0, 1); with margin 0.05 its squared distance 0.25 is under 0.5425 squared,
        // about 0.294, so it blocks.
        const Vector2 d = to - from;
        const Decimal length = simphys::Dot(d, d);
        // `length` is a squared length, so this covers points closer than 0.01 and keeps the
        // division below away from zero.
        if (length < 0.0001_dec) return true;
        const Decimal reach = (ContactDistance + margin) * (ContactDistance + margin);
        for (int disc = 0; disc < DiscCount; ++disc) {
            if (disc == excluded || (opponentsOnly && IsOwn(disc))) continue;
            const Vector2 c = DiscAt(disc);
            const Decimal t = std::clamp(simphys::Dot(c - from, d) / length, Decimal(0), Decimal(1));
            const Vector2 nearest = from + d * t;
            if ((c - nearest).LengthSquared() < reach) return false;
        }
        return true;
    }

    bool HasClearPathToBall(int disc) const {
        // A coarser test than IsPathClear: only an opponent within 0.5 of the midpoint between
        // disc and ball counts.
        const Vector2 middle = (DiscAt(disc) + BallAt()) * 0.5_dec;
        for (int other = 0; other < DiscCount; ++other) {
            if (other == disc || IsOwn(other)) continue;
            if ((DiscAt(other) - middle).LengthSquared() < 0.25_dec) return false;
        }
        return true;
    }

    Decimal RateTeammate(int disc) const {
        const Vector2 p = DiscAt(disc);
        // For team 0 a disc at (0, 2) gets 3 * 2 - 2 * 3 = 0, and 5 if no opponent stands between
        // it and the goal.
        Decimal rating = 3 * Forward(p.Y) - 2 * Apart(p, {0, _oppGoalY});
        if (IsPathClear(p, {0, _oppGoalY}, disc, true, 0.1_dec)) rating += 5;
        if (Apart(p, {0, _ownGoalY}) < 2) rating -= 8;
        return rating;
    }

    // The client angle that sends the ball from where it lies towards `target`, struck by `disc`.
    std::optional<float> AngleFor(int disc, const Vector2& target, bool halfTurned) const {
        const Vector2 ball = BallAt();
        Vector2 u = target - ball;
        const Decimal length = u.Length();
        if (length < 0.001_dec) return std::nullopt;
        u = u / length;
        // Where the disc's centre must be when it touches the ball to push it along `u`: for a
        // ball at (0, 0) and a target at (0, 5) that is (0, -0.4925).
        const Vector2 contact = ball - u * ContactDistance;
        const Vector2 aim = contact - DiscAt(disc);
        if (aim.Length() < 0.01_dec) return std::nullopt;
        // Refuses a disc that would have to move away from the ball to reach the contact point, as
        // when it stands on the target's side.
        if (simphys::Dot(aim, ball - DiscAt(disc)) <= 0) return std::nullopt;
        // Angle 0 points along positive y and positive x gives negative angles: an aim of (1, 1)
        // is -45.
        float angle = std::atan2(-aim.X.ToFloat(), aim.Y.ToFloat()) * RadiansToDegrees;
        // Takes off the half turn that is added again at the strike. An angle of -10 becomes -190
        // and is wrapped to 170 below.
        if (halfTurned) angle -= 180;
        while (angle < -180) angle += 360;
        while (angle > 180) angle -= 360;
        return angle;
    }

    // ---- Phases

    std::vector<int> CandidateDefenders() const {
        std::vector<std::pair<Decimal, int>> rated;
        for (int disc = _first; disc < _first + DiscsPerTeam; ++disc) {
            const Decimal d = Apart(DiscAt(disc), BallAt());
            if (d > 4.5_dec) continue;
            // Nearness costs or pays most. A disc 1 away, behind the ball and with a clear way
            // gets -3 + 4 + 2 + 3 = 6.
            Decimal score = -3 * d;
            // Positive when the disc is nearer to its own end than the ball is, from where it can
            // push the ball forward.
            const Decimal behind = _q.BotTeam == 0 ? BallAt().Y - DiscAt(disc).Y : DiscAt(disc).Y - BallAt().Y;
            score += behind > 0.1_dec ? Decimal(4) : behind > -0.3_dec ? Decimal(1) : Decimal(-5);
            if (HasClearPathToBall(disc)) score += 2;
            score += d < 1.5_dec ? Decimal(3) : d < 2.5_dec ? Decimal(1) : Decimal(0);
            rated.emplace_back(score, disc);
        }
        // With every disc beyond 4.5 all of them are ranked by distance alone, so the search still
        // has something to strike with.
        if (rated.empty()) {
            for (int disc = _first; disc < _first + DiscsPerTeam; ++disc) {
                rated.emplace_back(-Apart(DiscAt(disc), BallAt()), disc);
            }
        }
        // Stable, so equal scores stay in disc order and the same position gives the same choice.
        std::ranges::stable_sort(rated, std::greater<>(), &std::pair<Decimal, int>::first);
        std::vector<int> kept;
        for (std::size_t i = 0; i < std::min<std::size_t>(rated.size(), _level.Defenders); ++i) {
            kept.push_back(rated[i].second);
        }
        return kept;
    }

    std::vector<Target> Targets() const {
        std::vector<Target> targets;
        // Five points across the goal mouth, all inside GoalHalfWidth.
        for (const Decimal x : {0_dec, -0.5_dec, 0.5_dec, -0.75_dec, 0.75_dec}) {
            const Vector2 point{x, _oppGoalY};
            // Only opponents count as obstacles here. A blocked point gets 0.5, under the 0.6 at
            // which Grid saves on angles.
            targets.push_back(
                {point, TargetType::Goal, IsPathClear(BallAt(), point, -1, true, 0.05_dec) ? 2.0f : 0.5f});
        }
        if (_q.PassesThisTurn < _q.MaxPasses) {
            std::vector<std::pair<Decimal, int>> rated;
            for (int disc = _first; disc < _first + DiscsPerTeam; ++disc) {
                const Decimal d = Apart(BallAt(), DiscAt(disc));
                if (d < 0.8_dec || d > 4.5_dec) continue;
                Decimal rating = RateTeammate(disc);
                // Here the robot's own discs block as well, all but the receiver.
                if (!IsPathClear(BallAt(), DiscAt(disc), disc, false, 0.05_dec)) rating -= 4;
                rated.emplace_back(rating, disc);
            }
            std::ranges::stable_sort(rated, std::greater<>(), &std::pair<Decimal, int>::first);
            for (std::size_t i = 0; i < std::min<std::size_t>(rated.size(), 3); ++i) {
                const auto [rating, disc] = rated[i];
                const bool clear = IsPathClear(BallAt(), DiscAt(disc), disc, false, 0.05_dec);
                // A clear teammate rated 5 gets 0.5 + 1 = 1.5, behind an open goal point at 2 and
                // ahead of clearing the ball at 1. Low ratings can push this under 0.6 or below
                // zero.
                targets.push_back(
                    {DiscAt(disc), TargetType::Pass, (rating / 10).ToFloat() + (clear ? 1.0f : 0.5f), disc});
            }
        }
        // Clearing is considered only near the robot's own goal and when no further shot follows
        // in the turn.
        if (Apart(BallAt(), {0, _ownGoalY}) < 3 && (_last || !_aggressive)) {
            targets.push_back({{0, 0.6_dec * _oppGoalY}, TargetType::Clear, 1.0f});
            targets.push_back({{1.5_dec, 0}, TargetType::Clear, 0.8f});
            targets.push_back({{-1.5_dec, 0}, TargetType::Clear, 0.8f});
        }
        // Best first, because time may run out before the later targets are reached.
        std::ranges::stable_sort(targets, std::greater<>(), &Target::Priority);
        return targets;
    }

    std::pair<float, float> PowerBand(const Target& target) const {
        switch (target.Type) {
            case TargetType::Goal: return {0.16f, 0.2f};
            case TargetType::Pass: {
                if (!IsDisc(target.TeammateIndex)) return {0.07f, 0.13f};
                const float d = Apart(BallAt(), DiscAt(target.TeammateIndex)).ToFloat();
                // Longer passes get more power: a distance of 1.5 gives 0.12 and the band 0.1 to
                // 0.14. The limits keep the band from leaving 0.07 to 0.14.
                const float p = std::clamp(0.06f + 0.04f * d, 0.07f, 0.14f);
                return {std::max(0.07f, p - 0.02f), std::min(0.14f, p + 0.02f)};
            }
            default: return {0.12f, 0.2f};
        }
    }

    // Goes disc by disc, so when time is short the best-rated disc has had its trials and the
    // later ones may have none.
    void Grid() {
        for (const int disc : _defenders) {
            if (TimeUp()) return;
            for (const Target& target : _targets) {
                if (TimeUp()) break;
                const std::optional<float> angle = AngleFor(disc, target.Position, HalfTurned());
                if (!angle) continue;
                const auto [lo, hi] = PowerBand(target);
                const int n = target.Priority < 0.6f ? _level.FewAngleSamples : _level.AngleSamples;
                const int m = _level.PowerSamples;
                for (int i = 0; i < n && !TimeUp(); ++i) {
                    // Spreads n angles evenly over 5 degrees to either side: n = 5 gives -5, -2.5,
                    // 0, 2.5 and 5. A single sample is handled apart, as n - 1 would divide by
                    // zero.
                    const float offset =
                        n == 1 ? 0.0f : -5.0f + 10.0f * static_cast<float>(i) / static_cast<float>(n - 1);
                    for (int j = 0; j < m && !TimeUp(); ++j) {
                        // Both ends of the band are included: three samples of the goal band are
                        // 0.16, 0.18 and 0.2.
                        const float power =
                            m == 1 ? lo : lo + (hi - lo) * static_cast<float>(j) / static_cast<float>(m - 1);
                        Evaluate(disc, *angle + offset, power, 1'500);
                        Stamp(target.Type, target.TeammateIndex);
                    }
                }
            }
        }
    }

    void BankShots() {
        for (std::size_t d = 0; d < std::min<std::size_t>(_defenders.size(), 2); ++d) {
            if (TimeUp()) return;
            for (const Decimal line : {-2.55_dec, 2.55_dec}) {
                if (TimeUp()) return;
                // Aims at the goal's mirror image in the line x = 2.55 or -2.55. The image of (0,
                // 5) is (5.1, 5), and a straight course to it, folded back at the line, leads to
                // the goal.
                const std::optional<float> angle = AngleFor(_defenders[d], {2 * line, _oppGoalY}, HalfTurned());
                if (!angle) continue;
                for (const float offset : {-2.0f, 0.0f, 2.0f}) {
                    if (TimeUp()) return;
                    for (const float power : {0.16f, 0.2f}) {
                        Evaluate(_defenders[d], std::clamp(*angle + offset, -85.0f, 85.0f), power, 2'000);
                        Stamp(TargetType::Bank, 0);
                    }
                }
            }
        }
    }

    void Wide() {
        for (std::size_t d = 0; d < std::min<std::size_t>(_defenders.size(), 2); ++d) {
            if (TimeUp()) return;
            // Fifteen angles with three powers for up to two discs, at most 90 trials. None needs
            // AngleFor, so this works even when every aim was refused.
            for (int angle = -84; angle <= 84; angle += 12) {
                if (TimeUp()) return;
                for (const float power : {0.14f, 0.17f, 0.2f}) {
                    Evaluate(_defenders[d], static_cast<float>(angle), power, 1'500);
                    Stamp(TargetType::Wide, 0);
                }
            }
        }
    }

    // Returns copies on purpose: callers go on to add trials, and a growing _candidates would
    // leave references into it dangling.
    std::vector<Candidate> Best(std::size_t count, auto keep) const {
        std::vector<Candidate> chosen;
        for (const Candidate& c : _candidates) {
            if (keep(c)) chosen.push_back(c);
        }
        std::ranges::stable_sort(chosen, std::greater<>(), &Candidate::Score);
        if (chosen.size() > count) chosen.resize(count);
        return chosen;
    }

    void Refine() {
        for (const Candidate& parent : Best(_level.Refined, [](const Candidate&) { return true; })) {
            if (TimeUp()) return;
            // Tries up to 2 degrees and 0.01 of power to each side of a parent, at most 9 * 5 - 1
            // = 44 trials.
            for (int i = -4; i <= 4; ++i) {
                if (TimeUp()) return;
                const float angle = parent.ClientAngle + 0.5f * static_cast<float>(i);
                if (angle < -85 || angle > 85) continue;
                for (int j = -2; j <= 2; ++j) {
                    // The parent itself has already been played.
                    if (i == 0 && j == 0) continue;
                    if (TimeUp()) return;
                    const float power =
                        std::clamp(parent.Power + 0.005f * static_cast<float>(j), robot::MinPower, robot::MaxPower);
                    Evaluate(parent.StrikerIndex, angle, power, 2'000);
                    Stamp(parent.Type, 0);
                }
            }
        }
    }

    // The opponent's best reply to where a strike leaves the ball, in its simplest form: its nearest disc strikes
    // the ball at the robot's goal.
    void Lookahead() {
        // The lower bound on the score drops strikes that missed the ball, which start at
        // -500,000, and own goals.
        const auto safe = Best(3, [](const Candidate& c) { return !c.Result.IsGoalScored && c.Score > -10'000; });
        for (const Candidate& c : safe) {
            if (TimeUp()) return;
            // The strike has to be played again, since an Outcome keeps where the ball and the
            // striker ended but not the other discs.
            _snapshot.Restore(_field);
            _field.StrikeDefender(c.StrikerIndex, c.ClientAngle + (HalfTurned() ? 180.0f : 0.0f), c.Power);
            const auto fast = [](const Coin& coin) { return coin.Body->Velocity.LengthSquared() > 0.0000001_dec; };
            for (int step = 0; step < 1'000; ++step) {
                if (!fast(_field.Ball()) && std::ranges::none_of(_field.Defenders(), fast)) break;
                _field.SimulateStep();
                ++_steps;
                if (_field.Ball().GoalIndex != -1) break;
            }
            if (_field.Ball().GoalIndex != -1) continue;
            const Vector2 ownGoal{0, _ownGoalY};
            // Looks further only when the ball ends within 2.5 of the robot's goal and less than 1
            // from the middle line.
            if (Apart(BallAt(), ownGoal) >= 2.5_dec || BallAt().X.Abs() >= 1) continue;
            int nearest = -1;
            Decimal nearestDistance;
            for (int disc = 0; disc < DiscCount; ++disc) {
                if (IsOwn(disc)) continue;
                const Decimal d = Apart(DiscAt(disc), BallAt());
                if (nearest < 0 || d < nearestDistance) {
                    nearest = disc;
                    nearestDistance = d;
                }
            }
            if (nearest < 0 || nearestDistance >= 4) continue;
            const bool opponentHalfTurned = _q.BotTeam != 0;
            const std::optional<float> reply = AngleFor(nearest, ownGoal, opponentHalfTurned);
            if (!reply) continue;
            _field.StrikeDefender(nearest, *reply + (opponentHalfTurned ? 180.0f : 0.0f), 0.18f);
            for (int step = 0; step < 800 && fast(_field.Ball()); ++step) {
                _field.SimulateStep();
                ++_steps;
                if (_field.Ball().GoalIndex != -1) break;
            }
            if (_field.Ball().GoalIndex != _ownGoal) continue;
            for (Candidate& same : _candidates) {
                if (same.StrikerIndex == c.StrikerIndex && std::abs(same.ClientAngle - c.ClientAngle) <= 0.01f &&
                    std::abs(same.Power - c.Power) <= 0.001f) {
                    same.Score -= 80'000;
                    break;
                }
            }
        }
    }

    AirSoccerClientActionData Answer() {
        // Happens when time was up before the first trial.
        if (_candidates.empty()) {
            Log::Warning("[AirSoccerBotAI] هیچ candidate ای محاسبه نشد، fallback");
            return FallbackStrike(_q);
        }
        std::vector<Candidate> sorted = _candidates;
        std::ranges::stable_sort(sorted, std::greater<>(), &Candidate::Score);
        // Never more than there are candidates: Easy picks among 5, or among 3 if only 3 were
        // tried.
        const int pool = std::min(_level.FinalPick, static_cast<int>(sorted.size()));
        // Draws only when there is a choice. Hard has a pool of 1 and no noise, so it uses no
        // random numbers at all.
        const Candidate& chosen = sorted[pool > 1 ? _chance.Next(pool) : 0];
        float angle = chosen.ClientAngle;
        float power = chosen.Power;
        if (_level.AngleNoise > 0) {
            // A draw of 0.75 becomes 0.5 of the noise, which on Easy is 2 degrees.
            angle =
                std::clamp(angle + _level.AngleNoise * static_cast<float>(2 * _chance.NextDouble() - 1), -85.0f, 85.0f);
            power = std::clamp(power + _level.PowerNoise * static_cast<float>(2 * _chance.NextDouble() - 1),
                               robot::MinPower, robot::MaxPower);
        }
        Log::Debug("[BotAI] def={} angle={:.1f}° power={:.3f} score={:.0f} target={} | sims={}", chosen.StrikerIndex,
                   angle, power, chosen.Score.ToDouble(), static_cast<int>(chosen.Type), _candidates.size());
        return {.RoomId = _q.RoomId,
                .ClientId = _q.BotClientId,
                .ClientAction = AirSoccerClientAction::Strike,
                .StrikeAngle = angle,
                .StrikePower = power,
                .strikerIndex = chosen.StrikerIndex};
    }

    Field& _field;
    const StrikeQuestion& _q;
    Random& _chance;
    const std::function<bool(int)>& _timeUp;
    Level _level;
    Snapshot _snapshot;
    int _shootsPerTurn = 1, _shootsThisTurn = 0;
    Decimal _oppGoalY, _ownGoalY;
    int _oppGoal = 1, _ownGoal = 0, _first = 0;
    bool _aggressive = false, _lastCanStillPass = false, _last = false;
    std::vector<int> _defenders;
    std::vector<Target> _targets;
    std::vector<Candidate> _candidates;
    int _steps = 0;
};

}  // namespace

StrikeAnswer ChooseStrike(Field& field, const StrikeQuestion& question, Random& chance,
                          const std::function<bool(int)>& timeUp) {
    // The search indexes discs up to DiscCount, so a field with fewer goes straight to the
    // fallback, with no trials counted.
    if (field.Defenders().size() < DiscCount) return {FallbackStrike(question)};
    try {
        return Search(field, question, chance, timeUp).Run();
    } catch (const std::exception& error) {
        Log::Error("[AirSoccerBotAI] خطا کلی: {}", error.what());
        return {FallbackStrike(question)};
    }
}

// Needs nothing but the question, so it works even when the field is unusable. Angle 0 faces the
// opponent's end for either team, as team 1's half turn is added when the strike is checked.
AirSoccerClientActionData FallbackStrike(const StrikeQuestion& question) {
    return {.RoomId = question.RoomId,
            .ClientId = question.BotClientId,
            .ClientAction = AirSoccerClientAction::Strike,
            .StrikeAngle = 0,
            .StrikePower = robot::FallbackPower,
            .strikerIndex = question.BotTeam == 0 ? 0 : DiscsPerTeam};
}

int ChooseFormation(std::optional<int> opponentFormation) {
    // No formation yet becomes -1 and takes the default, as does formation 0.
    switch (opponentFormation.value_or(-1)) {
        case 1: return 3;
        case 2: return 4;
        case 3: return 0;
        case 4: return 2;
        default: return 4;
    }
}

float HumanLikeDelay(BotDifficulty difficulty, bool isFirstShot, bool isLastShot, Random& chance) {
    const auto [lo, hi] = difficulty == BotDifficulty::Easy     ? std::pair(1.5, 4.0)
                          : difficulty == BotDifficulty::Medium ? std::pair(1.2, 3.0)
                                                                : std::pair(1.0, 2.5);
    // The first shot uses the lower 60 percent of the range, so Hard waits 1 to 1.9 seconds; the
    // last one starts later, on Easy 1.8 to 4.3. If both flags are set, the first wins.
    double d = isFirstShot  ? lo + (hi - lo) * chance.NextDouble() * 0.6
               : isLastShot ? 1.2 * lo + (hi - lo) * chance.NextDouble()
                            : lo + (hi - lo) * chance.NextDouble() * 0.8;
    // About one pause in ten gets 1 to 3 seconds longer.
    if (chance.NextDouble() < 0.1) d += 1 + 2 * chance.NextDouble();
    // Replaces whatever came before, the longer pause included.
    if (chance.NextDouble() < 0.05) d = 0.5 * lo;
    return static_cast<float>(std::clamp(d, 0.5, 8.0));
}

StrikeQuestion QuestionOf(const Match& match, const std::string& roomId) {
    const Player& bot = match.Holder();
    const int players = static_cast<int>(match.Clients.size());
    // Teams alternate around the list, so the teammate sits two places on: with four players and
    // turn 1 that is (1 + 2) % 4 = 3. Two players have no teammate.
    const bool teammateIsBot = players > 2 && IsRobotId(match.Clients[(match.ClientTurn + 2) % players].ClientId);
    return {.BotTeam = bot.Team,
            .BotIndex = bot.Index,
            .BotClientId = bot.ClientId,
            .RoomId = roomId,
            .PassesThisTurn = match.PassesThisTurn,
            .MaxPasses = match.Rules.MaxPasses,
            .ShootsPerTurn = match.Rules.ShootsPerTurn,
            .ShootsThisTurn = bot.ShootsThisTurn,
            .TotalClients = players,
            .TeammateIsBot = teammateIsBot,
            .Difficulty = match.Rules.Difficulty};
}

AirSoccerClientActionData RandomStrike(const Player& robot, const std::string& roomId, Random& chance) {
    // Each draw has its own statement because their order decides which strike a given random
    // sequence yields.
    const double u1 = chance.NextDouble();
    const int disc = chance.Next(DiscsPerTeam) + (robot.Team == 1 ? DiscsPerTeam : 0);
    const double u2 = chance.NextDouble();
    return {.RoomId = roomId,
            .ClientId = robot.ClientId,
            .ClientAction = AirSoccerClientAction::Strike,
            .StrikeAngle = static_cast<float>(u1 * 174 - 87),
            .StrikePower = static_cast<float>(u2 * 0.3 + 0.7) * 0.2f,
            .strikerIndex = disc};
}

AirSoccerClientActionData ThinkOfStrike(const RobotView& view, const std::function<bool()>& spent) {
    // The allowance is looked at between trials only, so the last trial may run past it.
    return ChooseStrike(*view.Pitch, view.Question, *view.Chance,
                        [&](int steps) { return spent() || steps >= view.StepAllowance; })
        .Action;
}

}  // namespace pelmix::airsoccer
