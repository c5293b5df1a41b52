// The billiard robot: one decision at a time (a stroke, the eight ball's pocket, or ball and pocket for a called
// shot) chosen by geometry over a table that it only reads. It sweeps balls through the table's space to test paths
// and never simulates a stroke. Each robot owns its inputs and its random source, so robots of different rooms think
// at the same time; a robot given a way to tell that its time is up stops with RobotOutOfTime.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "games/billiard/robot/table_geometry.h"
#include "games/physics/billiard/table/billiard_physics.h"
#include "platform/async/random.h"

namespace pelmix::billiard {

using Ball = BilliardPhysics::BilliardBall;

// One candidate stroke.
struct ShotOption {
    const Ball* TargetBall = nullptr;
    int TargetPocket = -1;
    robot::Vec2 ContactPoint;
    float Angle = 0;
    float Power = 0;
    float CutAngle = 0;
    float Distance = 0;
    float DistanceToPocket = 0;
    bool IsValid = false;
    float DirectnessScore = 0;
    float ProximityScore = 0;
    float SafetyScore = 0;
    float PositionScore = 0;
    float FinalScore = 0;
};

struct CueAnimationStep {
    float Angle = 0;  // [0, 360)
    int DelayMs = 0;  // To wait after the cue is shown at this angle.
};

// What the robot plays when it has a stroke to make.
struct AIDecision {
    int TargetBallIndex = 0;
    int TargetPocketIndex = -1;
    float FinalAngle = 0;
    float FinalPower = 0;
    // The spin input of the strike; (0, 0) is the centre.
    Decimal HitPointX, HitPointY;
    std::vector<CueAnimationStep> CueAnimationSteps;
    // Ball in hand: put the cue ball here (physics units) and ask again.
    std::optional<Vector2> OptimalCueBallPosition;
};

struct ProModeSelection {
    int BallIndex = -1;
    int PocketIndex = -1;
    float Score = 0;
};

struct AlternativeContactInfo {
    robot::Vec2 GhostBallCenter;
    robot::Vec2 ResultingBallDirection;
    float CutAngle = 0;
    float DeviationFromIdeal = 0;
};

class RobotOutOfTime : public std::runtime_error {
public:
    RobotOutOfTime() : std::runtime_error("the robot's time to think is up") {}
};

class BilliardAI {
public:
    // What the server knows at the moment of the decision.
    struct Inputs {
        int playerType = -1;  // -1 open table, 0 solids, 1 stripes
        bool isBreakShot = false;
        bool isProMode = false;  // Also in pool points.
        int playerIndex = 0;
        float currentCueAngle = 0;
        bool canMoveCue = false;
        std::optional<int> selectedPocketIndex;
        std::optional<int> selectedBallIndex;
        bool isBreakFoul = false;  // Ball in hand in the kitchen only.
        bool poolPoints = false;
        bool cueInKitchen = false;
    };

    static constexpr float BreakShotPower = 0.98f;
    static constexpr float SafeShotPower = 0.4f;
    static constexpr float MinShotPower = 0.35f, MaxShotPower = 0.9f;
    static constexpr float MaxAcceptableCutAngle = 80;
    static constexpr Decimal BallRadiusPhysics = Decimal::FromUnscaled(226, 1);
    // A sweep that begins or ends on a ball-centre line touches the cushion there by construction; it is shortened at
    // that end by this much (physics units), so that only a cushion met on the way counts.
    static constexpr Decimal RailContactTrim = Decimal::FromUnscaled(5, 1);

    // `table` is read for the whole life of the robot and must not be stepped meanwhile. `outOfTime`, when given, is
    // asked before each sweep.
    BilliardAI(const BilliardPhysics& table, Inputs inputs, uint64_t seed, std::function<bool()> outOfTime = {});

    // ---- Entry points
    AIDecision CalculateBestShot();
    int SelectBestPocketForEightBall();
    ProModeSelection SelectBestBallAndPocketForProMode();

    // ---- Pieces, public for their tests
    AIDecision CalculateBreakShot();
    AIDecision CalculateShotForSpecificBallAndPocket(const Ball& targetBall, int pocketIndex);
    std::vector<const Ball*> GetMyBalls() const;
    const Ball* GetBall(int number) const;
    robot::Vec2 CueBallPosition() const;
    robot::Vec2 PocketPosition(int pocketIndex) const;
    static robot::Vec2 ToVector2(const Vector2& v);
    static Vector2 ToPhysicsVector(robot::Vec2 v);

    bool IsGhostBallPositionClear(robot::Vec2 ghostPos, const Ball* targetBall) const;
    bool IsCueBallPathClear(robot::Vec2 from, robot::Vec2 to, const Ball* targetBall) const;
    bool IsTargetBallPathClear(robot::Vec2 targetPos, robot::Vec2 pocketPos, const Ball* targetBall) const;
    bool IsPathFreeFromRails(robot::Vec2 from, robot::Vec2 to) const;
    static bool IsGhostBallPositionValid(robot::Vec2 ghostBallPos, robot::RailSide railSide, float safetyMargin);
    bool IsAlongRailPathClear(robot::Vec2 from, robot::Vec2 to, const Ball* excludeBall,
                              robot::RailSide railSide) const;

    std::optional<ShotOption> AnalyzeSingleShot(robot::Vec2 cueBallPos, const Ball& targetBall, robot::Vec2 targetPos,
                                                int pocketIndex, robot::Vec2 pocketPos);
    static float CalculatePrecisePower(float distToContact, float distToPocket, float cutAngle, int pocketIndex);
    void CalculateShotScore(ShotOption& shot);
    static float CalculateDirectnessScore(float cutAngle);
    static float CalculateProximityScore(float distanceToTarget, float distanceToPocket);
    float CalculateSafetyScore(const ShotOption& shot) const;
    float CalculatePositionScore(const ShotOption& shot, const std::vector<const Ball*>& remainingBalls) const;
    static robot::Vec2 PredictCueBallAfterShot(robot::Vec2 cueBallPos, robot::Vec2 targetPos, float cutAngle,
                                               float power);

    // Candidate families; each returns its candidates in the order found.
    std::vector<ShotOption> AnalyzeAllPossibleShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeImprovedAlternativeContactShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeAlternativeShotsForBallAndPocket(const Ball& targetBall, int pocketIndex);
    std::vector<AlternativeContactInfo> GenerateImprovedAlternativeContactPoints(robot::Vec2 targetPos,
                                                                                 robot::Vec2 idealDirection,
                                                                                 robot::Vec2 cueBallPos) const;
    bool IsAlternativePathToPocketClear(robot::Vec2 targetPos, robot::Vec2 ballDirection, robot::Vec2 pocketPos,
                                        const Ball& targetBall, int pocketIndex) const;
    static std::vector<robot::Vec2> GeneratePocketOffsetPoints(robot::Vec2 pocketCenter, robot::Vec2 ballPos);
    std::vector<ShotOption> AnalyzeOffsetPocketShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeAlongTheRailFunnelShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeRailFunnelShotsForBallAndPocket(const Ball& targetBall, int pocketIndex);
    std::vector<ShotOption> AnalyzePocketFunnelShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzePocketFunnelShotsForBallAndPocket(const Ball& targetBall, int pocketIndex);
    std::vector<ShotOption> AnalyzeCombinationShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeCombinationShotsForBall(const Ball& finalTarget, int pocketIndex);
    std::vector<ShotOption> AnalyzeKissShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeKissShotsForBall(const Ball& secondBall, int pocketIndex);
    std::vector<ShotOption> AnalyzeRailKissShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeRailKissShotsForBall(const Ball& targetBall, int pocketIndex);
    std::vector<ShotOption> AnalyzeBankShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeImprovedBankShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeEnhancedBankShotsAlongRail(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeTargetBallBankShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeTargetBallBankShotsForPocket(const Ball& targetBall, int pocketIndex);
    std::vector<ShotOption> AnalyzeImprovedKickShots(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeCueBallBankToOurBall(const std::vector<const Ball*>& targetBalls);
    std::vector<ShotOption> AnalyzeCueBallBankShotsForPocket(const Ball& targetBall, int pocketIndex);
    std::vector<ShotOption> AnalyzeMultiRailBankShots(const std::vector<const Ball*>& targetBalls);

    // Safeties and ball in hand.
    AIDecision CalculateImprovedSafetyShot();
    AIDecision CalculatePositioningShot(const std::vector<const Ball*>& myBalls);
    float EvaluateBallRepositioningPotential(const Ball& ball) const;
    AIDecision CalculateBasicSafetyShot();
    AIDecision CalculateEightBallPositioningShot(const Ball& eightBall);
    AIDecision CalculateCalledBallSafetyShot(const Ball& targetBall);
    std::optional<AIDecision> CalculateOptimalCueBallPlacement(const std::vector<const Ball*>& myBalls);
    bool IsValidCueBallPosition(robot::Vec2 position) const;
    float EvaluateCueBallPosition(robot::Vec2 cueBallPos, const std::vector<const Ball*>& targetBalls,
                                  int& bestTargetBallIndex) const;

    // Decisions and aiming.
    AIDecision CreateDecisionFromShot(const ShotOption& shot);
    AIDecision CreateSimpleDecision(float angle, float power, Decimal hitX, Decimal hitY, int targetBallIndex,
                                    bool useHesitation);
    std::vector<CueAnimationStep> GenerateHumanlikeSteps(float targetAngle, bool includeHesitation);
    static float NormalizeAngle(float angle);
    float RandomRange(float min, float max);
    int RandomRangeInt(int min, int max);

private:
    // Only the called pocket when there is one, else all six.
    std::vector<int> PocketRange() const;
    int IndexOf(const Ball& ball) const;
    const Ball& BallAt(int index) const;
    // A ball-sized sweep from `from` to `to` that meets no body but those `ignore` passes over.
    bool SweepIsClear(robot::Vec2 from, robot::Vec2 to, const simphys::IgnoreCondition& ignore) const;
    bool SweepIsClear(robot::Vec2 from, robot::Vec2 direction, float length,
                      const simphys::IgnoreCondition& ignore) const;
    bool IsPocketBody(const simphys::Entity& body) const;
    // Coloured ball's index, or -1 for another body.
    int ColouredIndexOf(const simphys::Entity& body) const;
    // What a sweep needs to know of a body at once: what it is, and a circle about it in floats.
    struct Body {
        int Ball = -1;  // Coloured ball's index.
        bool IsPocket = false;
        float X = 0, Y = 0, Reach = 0;
    };
    const Body& BodyOf(const simphys::Entity& body) const { return _bodies.at(&body); }

    // The one-cushion banks of a called ball: refused above `maxCut`, scored by `score(cut, deviation)`.
    std::vector<ShotOption> CalledBallBanks(const Ball& targetBall, int pocketIndex, float maxCut,
                                            const std::function<float(float, float)>& score) const;
    std::vector<ShotOption> TargetBallBanks(const std::vector<const Ball*>& balls, const std::vector<int>& pockets);
    // The object ball off one cushion into a pocket, for each ball, pocket and bank point that `points(ball, pocket)`
    // gives; `judge` takes a bank with its score and power, or refuses it.
    template <class Points, class Judge>
    std::vector<ShotOption> OneCushionBanks(const std::vector<const Ball*>& balls, const std::vector<int>& pockets,
                                            Points points, Judge judge);
    std::vector<ShotOption> CueBallBanks(const std::vector<const Ball*>& balls, const std::vector<int>& pockets,
                                         bool improved);
    std::vector<ShotOption> PocketFunnelShots(const std::vector<const Ball*>& balls, const std::vector<int>& pockets);
    std::vector<ShotOption> AlternativeShots(const Ball& ball, int pocketIndex);
    std::vector<ShotOption> KissShots(const Ball& first, const Ball& second, int pocketIndex) const;
    std::vector<ShotOption> RailKissShots(const Ball& targetBall, int pocketIndex) const;
    std::vector<ShotOption> OffsetShots(const Ball& ball, int pocketIndex);
    ShotOption BankCandidate(const Ball& ball, int pocketIndex, robot::Vec2 ghost, robot::Vec2 cue, float cut,
                             float distanceToPocket, float power, float score) const;

    const BilliardPhysics& _physics;
    const Inputs _in;
    Random _rng;
    std::function<bool()> _outOfTime;
    std::unordered_map<const simphys::Entity*, Body> _bodies;
};

// A ball-for-ball copy of the table, for a robot that thinks elsewhere: positions and pocketed balls, at rest.
std::unique_ptr<BilliardPhysics> CopyTable(const BilliardPhysics& table);

}  // namespace pelmix::billiard
