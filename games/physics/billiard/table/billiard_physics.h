// The pool table that server, clients and robot build and drive alike: fifteen object balls racked in a triangle, a
// cue ball, eighteen cushions and six pocket triggers on the billiard engine, the five table events, and the cue
// ball's spin. It holds no rules: turns, fouls and scores belong to its callers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "games/physics/billiard/space.h"

namespace pelmix {
class Random;
}

namespace pelmix::billiard {

using simphys::Vector2;

// Which solid goes to back corner slot 10 and which stripe to slot 14; the constructor draws them.
struct RackDraw {
    int Solid = 0;   // 0 to 6
    int Stripe = 8;  // 8 to 14
};

class BilliardPhysics {
public:
    struct BilliardBall {
        simphys::Circle Entity;
        // 1 to 7 for each group, 8 for the eight ball, 0 for the cue ball.
        int Number = 0;
        // 0 solids, 1 stripes, 2 the eight ball, 3 the cue ball.
        int Type = 0;
        bool Pocketed = false;
        // Side spin and follow (positive) or draw.
        Decimal SpinX, SpinY;
        std::optional<Vector2> OriginalStrikeDirection;
        Decimal OriginalStrikeSpeed;

        Vector2 Position() const { return Entity.Position; }
    };
    struct BilliardPocket {
        simphys::Circle Entity;
    };

    static constexpr int ColoredBallCount = 15;
    static constexpr int SolidType = 0, StripeType = 1, EightBallType = 2, CueBallType = 3;
    static constexpr int EightBallIndex = 7;
    static constexpr Decimal BallRadius = Decimal::FromUnscaled(226, 1);
    static constexpr Decimal PocketRadius = 34;
    static constexpr Vector2 CueBallStart = {0, -385};

    // Racks with two draws from `random`.
    explicit BilliardPhysics(Random& random);
    explicit BilliardPhysics(RackDraw draw = {});
    BilliardPhysics(const BilliardPhysics&) = delete;
    BilliardPhysics& operator=(const BilliardPhysics&) = delete;

    std::vector<std::unique_ptr<BilliardPocket>> Pockets;
    std::unique_ptr<BilliardBall> CueBall;
    std::vector<std::unique_ptr<BilliardBall>> ColoredBalls;
    simphys::SimulationSpace SimulationSpace;

    // Subscribers are called in the order they were added.
    std::vector<std::function<void(BilliardBall& ball, BilliardBall& other)>> OnBallsCollide;
    std::vector<std::function<void(BilliardBall& ball, BilliardBall& other)>> OnColoredBallsCollide;
    std::vector<std::function<void(BilliardBall& ball, BilliardPocket& pocket)>> OnBallPocket;
    std::vector<std::function<void(BilliardBall& objectBall)>> OnCueBallCollide;
    std::vector<std::function<void(BilliardBall& ball)>> OnBallHitRail;

    // Sets the cue ball moving: power 0 to 1, the angle in degrees counterclockwise from +x, and the cue tip's
    // offset from the ball's centre, which gives spin.
    void Strike(Decimal strikePower, Decimal strikeAngle, Decimal hitPointX, Decimal hitPointY);
    // Before every step of a run: the spin fades, and goes when the cue ball has stopped.
    void UpdateCueBallSpin();
    // Clears the contact state of every body and the strike's own state; positions stay.
    void ResetSimulationState();

    // Some body moves faster than the rest threshold.
    bool AnyMoving() const;
    // The position in ColoredBalls, -1 for the cue ball, and -2 for a ball of another table.
    int IndexOf(const BilliardBall& ball) const;
    int IndexOf(const BilliardPocket& pocket) const;
    // Sets the ball's flag, and makes its body frozen and a trigger exactly when pocketed.
    static void SetPocketed(BilliardBall& ball, bool pocketed);

    // The unit normal of the rectangle's face nearest to the circle's centre, towards the circle.
    static Vector2 EstimateCushionNormal(const simphys::Circle& ball, const simphys::Rectangle& rectangle);

private:
    BilliardBall* BallOf(const simphys::Entity& body);
    BilliardPocket* PocketOf(const simphys::Entity& body);
    void Build(RackDraw draw);
    void Subscribe(BilliardBall& ball);
    void SubscribeCueBall();
    void TryPocket(BilliardBall& ball, BilliardPocket& pocket);

    void HandleCueBallObjectCollision(BilliardBall* objectBall);
    void HandleCueBallCushionCollision(const Vector2& cushionNormal);
    bool ApplyStopShotEffect(BilliardBall& objectBall);
    void ApplyNaturalRollEffect();
    void ApplyFollowOrDrawEffect();
    void ApplyThrowToObjectBall(BilliardBall& objectBall);
    void ApplySideSpinDeflectionOnCueBall();

    std::vector<std::unique_ptr<simphys::Rectangle>> _cushions;
    bool _cueBallCollided = false;
    Vector2 _cueBallStartPosition;
};

}  // namespace pelmix::billiard
