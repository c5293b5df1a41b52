/*
 * Sets nineteen coins, four pockets and the striker in one physics space, sends the striker off
 * and steps the space until the bodies rest. Contacts drive the bookkeeping: handlers bound in the
 * constructor mark a coin or striker that touches a pocket, freeze it and append it to a shared
 * list, which the next strike empties. So a strike is placed first, a StrikeRun then steps it, and
 * the list is read after that. Bodies are recognised by address, which is why a copied board has
 * to translate each pointer to its own counterpart.
 */
#include "games/board/carrom/board.h"

#include "platform/numeric/portable_math.h"

namespace pelmix::carrom {
namespace {

using namespace decimal_literals;
using simphys::Vector2;

// The walls stand at ±2.575; the friction spreads over one substep.
constexpr simphys::SpaceSettings BoardSettings{
    .Friction = 0.98f, .SubSteppingSpeed = 0.1f, .SpaceSize = {2.575_dec, 2.575_dec}};

// Mass and bounciness are the same for coins, striker and pockets, so a body's flags are what the
// caller still has to set.
void Shape(simphys::Circle& body, Vector2 at, Decimal radius) {
    body.Position = at;
    body.Velocity = {};
    body.Radius = radius;
    body.Mass = 1;
    body.Bounciness = 1;
}

}  // namespace

// The queen at the centre, an inner ring of six alternating coins and an outer ring of twelve.
const std::array<Vector2, CoinCount> CarromPhysics::CoinsPositions = {{
    {0.0006_dec, 0},
    {-0.0896_dec, -0.3609_dec},
    {-0.1813_dec, -0.7272_dec},
    {0.3583_dec, 0.1021_dec},
    {0.716_dec, 0.2043_dec},
    {-0.2666_dec, 0.2585_dec},
    {-0.534_dec, 0.5172_dec},
    {0.1813_dec, 0.7216_dec},
    {0.536_dec, -0.5175_dec},
    {-0.7153_dec, -0.2043_dec},
    {0.0909_dec, 0.3607_dec},
    {0.448_dec, 0.4611_dec},
    {-0.1767_dec, 0.6174_dec},
    {0.268_dec, -0.2587_dec},
    {0.178_dec, -0.6176_dec},
    {0.6258_dec, -0.1574_dec},
    {-0.3569_dec, -0.1023_dec},
    {-0.4466_dec, -0.4612_dec},
    {-0.6249_dec, 0.1555_dec},
}};

// The position in this table is the pocket's index, which PocketedHoleIndex records and BestCut
// looks up, so a new order would change what a stored index means.
const std::array<Vector2, HoleCount> CarromPhysics::HolesPositions = {{
    {2.325_dec, 2.325_dec},
    {-2.325_dec, 2.325_dec},
    {-2.325_dec, -2.325_dec},
    {2.325_dec, -2.325_dec},
}};

float Sin(float radians) {
    return static_cast<float>(PortableSin(static_cast<double>(radians)));
}

float Cos(float radians) {
    return static_cast<float>(PortableCos(static_cast<double>(radians)));
}

CarromPhysics::CarromPhysics() : Space(BoardSettings) {
    for (int i = 0; i < CoinCount; ++i) {
        Coin& coin = Coins[i];
        Shape(coin.Entity, CoinsPositions[i], CoinRadius);
        coin.Team = i == 0 ? QueenTeam : i <= 9 ? 0 : 1;
        // The handler holds the addresses of this board and this coin; copied member by member, it
        // would report contacts to the old board.
        coin.Entity.OnCollisionEnter.Add([this, &coin](simphys::Entity& other) { OnCoinContact(coin, other); });
        Space.AddEntity(coin.Entity);
    }
    for (int j = 0; j < HoleCount; ++j) {
        Hole& hole = Holes[j];
        Shape(hole.Entity, HolesPositions[j], HoleRadius);
        hole.Entity.IsFrozen = hole.Entity.IsTrigger = true;
        hole.Index = j;
        Space.AddEntity(hole.Entity);
    }
    Shape(Striker.Entity, StrikerStart, CoinRadius);
    Striker.Team = StrikerTeam;
    _strikerHandler =
        Striker.Entity.OnCollisionEnter.Add([this](simphys::Entity& other) { HandleStrikerCollision(other); });
    Space.AddEntity(Striker.Entity);
}

// Running the default constructor first gives this board its own bodies and handlers, so what
// follows has to bring over state and nothing else.
CarromPhysics::CarromPhysics(const CarromPhysics& other) : CarromPhysics() {
    Space.Settings = other.Space.Settings;
    const auto counterpart = [&](const simphys::Entity* body) { return BodyLike(other, body); };
    const auto take = [&](Coin& coin, const Coin& from) {
        coin.Entity.TakeStateOf(from.Entity, counterpart);
        coin.Team = from.Team;
        coin.Pocketed = from.Pocketed;
        coin.PocketedHoleIndex = from.PocketedHoleIndex;
    };
    for (int i = 0; i < CoinCount; ++i) take(Coins[i], other.Coins[i]);
    take(Striker, other.Striker);
    for (int j = 0; j < HoleCount; ++j) {
        Holes[j].Entity.TakeStateOf(other.Holes[j].Entity, counterpart);
        Holes[j].Index = other.Holes[j].Index;
    }
    for (const Coin* coin : other.thisTurnPocketedCoins) {
        if (Coin* mine = CoinLike(other, coin)) thisTurnPocketedCoins.push_back(mine);
    }
    // The space steps its bodies in the order they stand in it.
    for (simphys::Entity* body : std::vector(Space.Entities())) Space.RemoveEntity(*body);
    for (const simphys::Entity* body : other.Space.Entities()) {
        if (simphys::Entity* mine = counterpart(body)) Space.AddEntity(*mine);
    }
}

// Finds the body by address and answers with the one at the same index here; null means that
// `body` is not part of `other`.
simphys::Entity* CarromPhysics::BodyLike(const CarromPhysics& other, const simphys::Entity* body) {
    for (int i = 0; i < CoinCount; ++i) {
        if (body == &other.Coins[i].Entity) return &Coins[i].Entity;
    }
    for (int j = 0; j < HoleCount; ++j) {
        if (body == &other.Holes[j].Entity) return &Holes[j].Entity;
    }
    return body == &other.Striker.Entity ? &Striker.Entity : nullptr;
}

Coin* CarromPhysics::CoinLike(const CarromPhysics& other, const Coin* coin) {
    if (coin == &other.Striker) return &Striker;
    for (int i = 0; i < CoinCount; ++i) {
        if (coin == &other.Coins[i]) return &Coins[i];
    }
    return nullptr;
}

// Searches the nineteen coins and not the striker, whose body therefore gives null.
const Coin* CarromPhysics::CoinOf(const simphys::Entity& body) const {
    for (const Coin& coin : Coins) {
        if (&coin.Entity == &body) return &coin;
    }
    return nullptr;
}

// The contact handlers use this to tell a pocket from another coin or the striker, for which it
// gives null.
const Hole* CarromPhysics::HoleOf(const simphys::Entity& body) const {
    for (const Hole& hole : Holes) {
        if (&hole.Entity == &body) return &hole;
    }
    return nullptr;
}

// A coin falls on touching a pocket's circle, and stays where it touched it.
void CarromPhysics::OnCoinContact(Coin& coin, simphys::Entity& other) {
    const Hole* hole = HoleOf(other);
    if (!hole) return;
    coin.Pocketed = true;
    coin.Entity.IsFrozen = coin.Entity.IsTrigger = true;
    // PenalizePlayers later compares this index with the queen's to decide whether she was
    // covered.
    coin.PocketedHoleIndex = hole->Index;
    thisTurnPocketedCoins.push_back(&coin);
}

// Leaves PocketedHoleIndex alone; the cover check asks for a coin of the player's own team first,
// so it does not read the striker's.
void CarromPhysics::HandleStrikerCollision(simphys::Entity& other) {
    if (!HoleOf(other)) return;
    Striker.Pocketed = true;
    Striker.Entity.IsFrozen = Striker.Entity.IsTrigger = true;
    thisTurnPocketedCoins.push_back(&Striker);
}

void CarromPhysics::Strike(simphys::FloatVector2 position, float angle, float power) {
    // The previous strike must be judged before this point, because its list of fallen bodies is
    // lost here.
    thisTurnPocketedCoins.clear();
    // Removing the old handler before adding one keeps a single registration; with two, a pocketed
    // striker would be listed twice.
    Striker.Entity.OnCollisionEnter.Remove(_strikerHandler);
    _strikerHandler =
        Striker.Entity.OnCollisionEnter.Add([this](simphys::Entity& other) { HandleStrikerCollision(other); });
    // A body that the striker already touches begins a new contact.
    Striker.Entity.ResetCollisionState();
    // A striker that fell last time is still frozen and a trigger, and has to be released before
    // it can be sent off.
    Striker.Entity.IsFrozen = Striker.Entity.IsTrigger = false;
    Striker.Pocketed = false;
    Striker.Entity.Position = simphys::ToSimPhysVector(position);
    const float radians = angle * DegreesToRadians;
    // With (-sin, cos), 0 degrees gives (0, 1) and 90 degrees gives (-1, 0), which is
    // counter-clockwise from +y.
    const Vector2 direction(Decimal::FromFloat(-Sin(radians)), Decimal::FromFloat(Cos(radians)));
    Striker.Entity.Velocity = direction * power;
}

void CarromPhysics::StopCoins() {
    for (simphys::Entity* body : Space.Entities()) body->Velocity = {};
}

bool CarromPhysics::AnyMoving(Decimal speed) const {
    for (const simphys::Entity* body : Space.Entities()) {
        // The comparison is strict, so a body at exactly `speed` counts as resting.
        if (body->Velocity.Length() > speed) return true;
    }
    return false;
}

bool StrikeRun::Advance(int steps) {
    for (int made = 0; made < steps && !_over; ++made) {
        // The test counts steps of the whole run, not of this call, so cutting the run into calls
        // of other sizes does not move its end. Three calls of 7 steps test at 0 and at 20, just
        // as one call of 21 does. A board already at rest ends with no step made.
        if (_steps % Batch == 0 && (_steps >= MostSteps || !_board.AnyMoving(RestSpeed))) {
            Stop();
            break;
        }
        _board.Space.SimulateStep();
        ++_steps;
    }
    return !_over;
}

// Zeroing the velocities leaves no slow drift behind, so the next strike starts from still coins.
void StrikeRun::Stop() {
    _over = true;
    _board.StopCoins();
}

}  // namespace pelmix::carrom
