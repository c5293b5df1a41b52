// The carrom board: nineteen coins, four pockets and the striker in one space of the older engine. The server and
// every table build it from the same tables and strike it alike, so one strike ends with the same coins everywhere.
// It knows nothing of turns or scores; it only notes what fell into which pocket since the last strike.
#pragma once

#include <array>
#include <vector>

#include "games/physics/discs/spaces.h"

namespace pelmix::carrom {

inline constexpr int CoinCount = 19, HoleCount = 4;
inline constexpr int QueenTeam = 2, StrikerTeam = 3;

struct Coin {
    simphys::Circle Entity;
    // 0 and 1 the two sets of nine, 2 the queen, 3 the striker.
    int Team = 0;
    bool Pocketed = false;
    // The pocket it last fell into; never set for the striker.
    int PocketedHoleIndex = 0;
};

struct Hole {
    simphys::Circle Entity;
    int Index = 0;
};

class CarromPhysics {
public:
    // Built and ready: the space holds the coins, the pockets and the striker, in that order.
    CarromPhysics();
    // A board of its own in the same state, in the middle of a strike too: its bodies, its contacts and its list of
    // what fell are its own, and its handlers are bound to it. Handlers that others added to the bodies stay behind.
    CarromPhysics(const CarromPhysics& other);
    CarromPhysics& operator=(const CarromPhysics&) = delete;

    static const std::array<simphys::Vector2, CoinCount> CoinsPositions;
    static const std::array<simphys::Vector2, HoleCount> HolesPositions;
    static constexpr simphys::Vector2 StrikerStart{0, Decimal::FromUnscaled(-18, 1)};
    static constexpr Decimal CoinRadius = Decimal::FromUnscaled(18, 2), HoleRadius = Decimal::FromUnscaled(8, 2);

    // Bodies pocketed since the last strike, in the order they fell, the striker among them.
    std::vector<Coin*> thisTurnPocketedCoins;
    simphys::SimulationSpaceCarrom Space;
    // 0 the queen, 1 to 9 team 0, 10 to 18 team 1.
    std::array<Coin, CoinCount> Coins;
    std::array<Hole, HoleCount> Holes;
    Coin Striker;

    // Places the striker at `position` and sends it at `angle` board degrees (0 towards +y, counter-clockwise) with
    // `power`; the caller steps the space.
    void Strike(simphys::FloatVector2 position, float angle, float power);
    void StopCoins();
    // Some body moves faster than `speed`.
    bool AnyMoving(Decimal speed) const;

    // The coin of this body, or none.
    const Coin* CoinOf(const simphys::Entity& body) const;
    const Hole* HoleOf(const simphys::Entity& body) const;

private:
    // The body or coin of this board that stands for `body` or `coin` of `other`, or none.
    simphys::Entity* BodyLike(const CarromPhysics& other, const simphys::Entity* body);
    Coin* CoinLike(const CarromPhysics& other, const Coin* coin);
    void OnCoinContact(Coin& coin, simphys::Entity& other);
    void HandleStrikerCollision(simphys::Entity& other);

    int _strikerHandler = 0;
};

// A strike run to rest as the server runs it, so that a table that replays it ends on the same digits: batches of
// `Batch` steps while anything moves faster than `RestSpeed`, at most `MostSteps`; the coins are then stopped.
class StrikeRun {
public:
    static constexpr int Batch = 20, MostSteps = 6000;
    static constexpr Decimal RestSpeed = Decimal::FromUnscaled(1, 4);

    explicit StrikeRun(CarromPhysics& board) : _board(board) {}

    // Makes up to `steps` more steps; false once the run is over. A failure of the arithmetic is thrown.
    bool Advance(int steps);
    // Ends it where it stands.
    void Stop();
    int Steps() const { return _steps; }
    bool Over() const { return _over; }

private:
    CarromPhysics& _board;
    int _steps = 0;
    bool _over = false;
};

// The float sine and cosine of a float angle in radians, through our own double functions, the same everywhere.
float Sin(float radians);
float Cos(float radians);
inline constexpr float DegreesToRadians = 0.017453292f;
inline constexpr float RadiansToDegrees = 57.29578f;

}  // namespace pelmix::carrom
