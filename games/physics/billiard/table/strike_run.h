// One strike from a known table to rest, as the server, every client's replay and the robot run it: the same
// preparation, the same steps and the same cap, so that all of them reach the same digits.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "games/physics/billiard/table/billiard_physics.h"

namespace pelmix::billiard {

struct BallPlacement {
    int Index = 0;  // 0 to 14
    Vector2 Position;
    bool IsPocketed = false;
};

struct StrikeSetup {
    Vector2 CueBallPosition;
    // Balls that the setup does not list keep their places.
    std::vector<BallPlacement> Balls;
    Decimal Power, Angle, HitPointX, HitPointY;
};

struct PocketedBall {
    int BallIndex = 0;  // -1 for the cue ball
    int PocketIndex = 0;
    friend bool operator==(const PocketedBall&, const PocketedBall&) = default;
};

// What a strike did, as the rules read it.
struct StrikeRecord {
    // In the order the balls dropped, each ball once.
    std::vector<PocketedBall> Pocketed;
    // The first object ball that the cue ball touched.
    std::optional<int> FirstContact;
    // Object balls that touched a cushion.
    std::set<int> RailBalls;
    // Some ball, the cue ball too, touched a cushion after the cue ball's first contact.
    bool RailAfterContact = false;

    // The count of RailBalls, plus 100 for a cushion after the first contact.
    int RailData() const { return static_cast<int>(RailBalls.size()) + (RailAfterContact ? 100 : 0); }
    void Clear() { *this = {}; }
};

// Keeps a StrikeRecord of every run on one table, for the table's life: the table must not outlive it.
class StrikeRecorder {
public:
    explicit StrikeRecorder(BilliardPhysics& table);
    StrikeRecorder(const StrikeRecorder&) = delete;
    StrikeRecorder& operator=(const StrikeRecorder&) = delete;

    StrikeRecord Record;
};

class StrikeRun {
public:
    static constexpr int MaxSteps = 1500;

    // Resets the strike's state, stops every body, places the balls as the setup says and strikes.
    StrikeRun(BilliardPhysics& table, const StrikeSetup& setup);

    // One step: the spin, then the space. False, doing nothing, once every body rests or MaxSteps were made.
    bool Step();
    // Up to `steps` steps; false when the run is over.
    bool Steps(int steps);
    int StepsMade() const { return _steps; }
    bool ReachedCap() const { return _steps >= MaxSteps && _table.AnyMoving(); }

private:
    BilliardPhysics& _table;
    int _steps = 0;
};

// The whole run at once.
void RunStrike(BilliardPhysics& table, const StrikeSetup& setup);

// The table's friction per substep against the value that every machine must reach; false means this build's
// arithmetic would not agree with its peers.
bool FrictionAgrees();

}  // namespace pelmix::billiard
