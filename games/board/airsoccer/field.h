// The AirSoccer field: a walled table with ten discs (five a side), a ball and two goals on the exact decimal engine.
// The server decides every strike on one, each phone replays the strikes on its own, and the robot tries its strikes
// on a private copy; built and stepped in the same order, all of them reach the same digits. Floats enter at three
// points only: team 1's first places, a strike's direction and its power.
//
// x runs across the field and y along it. Team 0 defends the goal at y = -5 (goal 0) and attacks towards +y; team 1
// defends the goal at y = +5 (goal 1).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "games/physics/discs/spaces.h"

namespace pelmix::airsoccer {

using simphys::Vector2;

inline constexpr int DiscCount = 10;
inline constexpr int DiscsPerTeam = 5;
inline constexpr int FormationCount = 5;
inline constexpr int BallTeam = 2;

constexpr bool IsDisc(int index) {
    return index >= 0 && index < DiscCount;
}
constexpr int TeamOfDisc(int index) {
    return index < DiscsPerTeam ? 0 : 1;
}

using Formation = std::array<Vector2, DiscsPerTeam>;
// Team 0's places of discs 0-4; team 1's disc 5 + k stands at place k turned by a half turn.
const std::array<Formation, FormationCount>& Formations();

struct Coin {
    simphys::Circle* Body = nullptr;
    int Team = 0;        // 0 or 1 for a disc, 2 for the ball.
    int GoalIndex = -1;  // The ball only: the goal it has entered.
};

namespace sizes {
using namespace decimal_literals;
inline constexpr Decimal DiscRadius = 0.3175_dec;
inline constexpr Decimal BallRadius = 0.175_dec;
// A disc beyond this |y| lies in a goal's pocket.
inline constexpr Decimal FieldEnd = 4.5_dec;
}  // namespace sizes

class Field {
public:
    Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // Another field with the same places, speeds, striker and goal, for a robot to try strikes on.
    std::unique_ptr<Field> Copy() const;

    simphys::SimulationSpaceAirSoccer& Space() { return *_space; }
    const simphys::SimulationSpaceAirSoccer& Space() const { return *_space; }
    const std::vector<Coin>& Defenders() const { return _defenders; }
    std::vector<Coin>& Defenders() { return _defenders; }
    Coin& Ball() { return _ball; }
    const Coin& Ball() const { return _ball; }
    const simphys::Rectangle& Goal(int index) const { return *_goals[index]; }
    // The disc of the current strike, -1 before the first.
    int Striker() const { return _striker; }
    void SetStriker(int disc) { _striker = disc; }
    bool StrikerHitBall() const { return _strikerHitBall; }
    void SetStrikerHitBall(bool hit) { _strikerHitBall = hit; }

    // Every disc in its team's formation (a negative index is formation 0), the ball on the centre spot, at rest.
    void ResetAllPositions(int team0Formation, int team1Formation);
    void StopCoins();
    // `angle` is the field's angle in degrees (0 along +y, 90 along -x), `power` field units a step.
    void StrikeDefender(int disc, float angle, float power);
    void SimulateStep() { _space->SimulateStep(); }
    // Some body still moves faster than the rest speed of a play-out.
    bool IsMoving() const;
    // Every disc that has come to rest in a goal's pocket goes back onto the field, in disc order, to the first free
    // place of rows towards the centre line; false for a disc that found none and stands at (0, ±4).
    bool RepositionOutOfBounds();

private:
    void Build();
    void OnBallContact(simphys::Entity& other);

    std::unique_ptr<simphys::SimulationSpaceAirSoccer> _space;
    std::vector<std::unique_ptr<simphys::Entity>> _bodies;
    std::array<simphys::Rectangle*, 2> _goals{};
    std::vector<Coin> _defenders;
    Coin _ball;
    int _striker = -1;
    bool _strikerHitBall = false;
};

// The place of one disc in formation `formation` (negative for formation 0).
Vector2 FormationPlace(int disc, int formation);

// The first free place for disc `disc`, in rows 0.2 apart from y = ±4 towards the centre line and columns 0.21 apart
// from the middle outwards, or nothing.
std::optional<Vector2> FreePlaceFor(const Field& field, int disc);

}  // namespace pelmix::airsoccer
