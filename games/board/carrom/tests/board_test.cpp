#include <gmock/gmock.h>

#include <memory>
#include <set>

#include "games/board/carrom/rules.h"

namespace pelmix::carrom {
namespace {

using namespace decimal_literals;

void PlayOut(CarromPhysics& board) {
    StrikeRun run(board);
    while (run.Advance(StrikeRun::MostSteps)) {
    }
}

// Every body's place, speed, flags and contacts, what has fallen where, and what fell in the last strike, in order.
std::string StateOf(const CarromPhysics& board) {
    std::string state;
    const std::vector<simphys::Entity*>& space = board.Space.Entities();
    for (const simphys::Entity* body : space) {
        for (const auto* contacts : {&body->currentStepCollisions, &body->enteredCollisions}) {
            for (const simphys::Entity* other : *contacts)
                state += std::to_string(std::ranges::find(space, other) - space.begin()) + " ";
            state += "|";
        }
    }
    const auto body = [&](const Coin& coin) {
        const simphys::Circle& entity = coin.Entity;
        state += entity.Position.ToString() + entity.Velocity.ToString() + (entity.IsFrozen ? "f" : "") +
                 (entity.IsTrigger ? "t" : "") + (coin.Pocketed ? "p" + std::to_string(coin.PocketedHoleIndex) : "") +
                 ";";
    };
    for (const Coin& coin : board.Coins) body(coin);
    body(board.Striker);
    for (const Coin* coin : board.thisTurnPocketedCoins)
        state += coin == &board.Striker ? "s," : std::to_string(coin - board.Coins.data()) + ",";
    return state;
}

// No pointer of the board, in its space, its bodies' contacts or its list of what fell, leads out of it.
bool KeepsToItself(const CarromPhysics& board) {
    std::set<const simphys::Entity*> own;
    for (const Coin& coin : board.Coins) own.insert(&coin.Entity);
    for (const Hole& hole : board.Holes) own.insert(&hole.Entity);
    own.insert(&board.Striker.Entity);
    const auto inside = [&](const std::vector<simphys::Entity*>& bodies) {
        return std::ranges::all_of(bodies, [&](const simphys::Entity* body) { return own.contains(body); });
    };
    bool keeps = inside(board.Space.Entities()) && board.Space.Entities().size() == own.size();
    for (const simphys::Entity* body : board.Space.Entities())
        keeps = keeps && inside(body->currentStepCollisions) && inside(body->enteredCollisions);
    for (const Coin* coin : board.thisTurnPocketedCoins) keeps = keeps && own.contains(&coin->Entity);
    return keeps;
}

TEST(CarromBoardTest, AFreshBoardListsCoinsPocketsAndStrikerInOrder) {
    const CarromPhysics board;
    ASSERT_EQ(board.Space.Entities().size(), 24u);
    EXPECT_EQ(board.Space.Entities()[0], &board.Coins[0].Entity);
    EXPECT_EQ(board.Space.Entities()[19], &board.Holes[0].Entity);
    EXPECT_EQ(board.Space.Entities()[23], &board.Striker.Entity);
    EXPECT_EQ(board.Coins[0].Team, QueenTeam);
    EXPECT_EQ(std::ranges::count(board.Coins, 0, &Coin::Team), 9);
    EXPECT_EQ(std::ranges::count(board.Coins, 1, &Coin::Team), 9);
    EXPECT_EQ(board.Striker.Entity.Position, simphys::Vector2(0, -1.8_dec));
    EXPECT_TRUE(board.Holes[2].Entity.IsFrozen && board.Holes[2].Entity.IsTrigger);
    EXPECT_FALSE(board.AnyMoving(Decimal()));
}

TEST(CarromBoardTest, AStrikeSetsTheStrikerGoingAlongItsAngle) {
    CarromPhysics board;
    board.Strike({0, -1.8f}, 0, 0.2f);
    EXPECT_EQ(board.Striker.Entity.Velocity, simphys::Vector2(0, 0.2_dec));
    board.Strike({0, -1.8f}, 90, 0.2f);
    EXPECT_EQ(board.Striker.Entity.Velocity.X, -0.2_dec);
    EXPECT_LT(board.Striker.Entity.Velocity.Y.Abs(), 0.0000001_dec);
}

// Two boards struck alike stay alike to the last digit; a coin sent into pocket 2 is listed once.
TEST(CarromBoardTest, StrikesReplayExactlyAndNotePocketedCoins) {
    CarromPhysics first, second;
    for (CarromPhysics* board : {&first, &second}) {
        board->Strike({-1.2f, -1.8f}, 31.5f, 0.2f);
        while (board->AnyMoving(0.0001_dec)) board->Space.SimulateStep();
    }
    for (int i = 0; i < CoinCount; ++i) EXPECT_EQ(first.Coins[i].Entity.Position, second.Coins[i].Entity.Position);
    EXPECT_EQ(first.Striker.Entity.Position, second.Striker.Entity.Position);

    CarromPhysics board;
    Coin& coin = board.Coins[9];
    coin.Entity.Position = {-2.0_dec, -2.0_dec};
    coin.Entity.Velocity = {-0.1_dec, -0.1_dec};
    for (int step = 0; step < 10; ++step) board.Space.SimulateStep();
    EXPECT_TRUE(coin.Pocketed);
    EXPECT_EQ(coin.PocketedHoleIndex, 2);
    EXPECT_THAT(board.thisTurnPocketedCoins, testing::ElementsAre(&coin));
    // The next strike forgets what fell, not that it fell.
    board.Strike({0, -1.8f}, 0, 0);
    EXPECT_TRUE(board.thisTurnPocketedCoins.empty());
    EXPECT_TRUE(coin.Pocketed);
    board.StopCoins();
    EXPECT_FALSE(board.AnyMoving(Decimal()));
}

// Chained strikes end on these digits on every machine and with every optimisation: a change here breaks the
// agreement between the server and the tables that replay its strikes.
TEST(CarromBoardTest, ChainedStrikesEndOnTheSameDigits) {
    CarromPhysics board;
    int steps = 0;
    for (int k = 0; k < 7; ++k) {
        board.Strike({-1.4f + 0.4f * static_cast<float>(k), -1.8f}, -20.0f + 9.0f * static_cast<float>(k), 0.2f);
        StrikeRun run(board);
        while (run.Advance(7)) {
        }
        steps += run.Steps();
    }
    EXPECT_EQ(steps, 2440);
    EXPECT_EQ(board.Coins[0].Entity.Position.ToString(),
              "Vector2(-2.3719569100755625561333258367, 0.6657549740844872855585957019)");
    EXPECT_EQ(board.Striker.Entity.Position.ToString(),
              "Vector2(0.7213273089906221454434092188, 1.7940232183134459091769297734)");
}

// A copy made at any batch of a strike, contacts open and coins fallen, ends the strike on the original's digits and
// in as many steps; striking the copy afterwards leaves the original as it stood.
TEST(CarromBoardTest, ACopyMadeDuringAStrikeEndsItAlikeAndIsAWorldOfItsOwn) {
    CarromPhysics board;
    board.Space.Settings.Friction = 0.985f;
    for (int k = 0; k < 3; ++k) {
        board.Strike({-1.0f + 0.8f * static_cast<float>(k), -1.8f}, -25.0f + 20.0f * static_cast<float>(k), 0.2f);
        PlayOut(board);
    }
    board.Strike({-1.0f, -1.8f}, -24, 0.2f);
    struct Copied {
        std::unique_ptr<CarromPhysics> Board;
        int AtStep = 0;
    };
    std::vector<Copied> copies;
    std::size_t contacts = 0, fallen = 0;
    StrikeRun run(board);
    do {
        copies.push_back({std::make_unique<CarromPhysics>(board), run.Steps()});
        EXPECT_EQ(StateOf(*copies.back().Board), StateOf(board));
        for (const simphys::Entity* body : board.Space.Entities()) contacts += body->enteredCollisions.size();
        fallen += board.thisTurnPocketedCoins.size();
    } while (run.Advance(StrikeRun::Batch));
    ASSERT_GT(copies.size(), 5u);
    ASSERT_GT(contacts, 0u);
    ASSERT_GT(fallen, 0u);
    const std::string end = StateOf(board);
    for (const Copied& copy : copies) {
        SCOPED_TRACE(copy.AtStep);
        EXPECT_TRUE(KeepsToItself(*copy.Board));
        StrikeRun rest(*copy.Board);
        while (rest.Advance(StrikeRun::Batch)) {
        }
        EXPECT_EQ(copy.AtStep + rest.Steps(), run.Steps());
        EXPECT_EQ(StateOf(*copy.Board), end);
    }

    CarromPhysics other(board);
    other.Strike({-0.6f, -1.8f}, -12, 0.2f);
    PlayOut(other);
    EXPECT_NE(StateOf(other), end);
    EXPECT_EQ(StateOf(board), end);
}

}  // namespace
}  // namespace pelmix::carrom
