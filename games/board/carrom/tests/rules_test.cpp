#include <gmock/gmock.h>

#include "games/board/carrom/descriptor.h"
#include "games/board/carrom/rules.h"

namespace pelmix::carrom {
namespace {

using namespace decimal_literals;

// Two players, seat 0 (team 0) on turn.
Match TwoPlayers(CarromGameMode mode = CarromGameMode::Classic) {
    Match match = NewMatch({"a", "b"}, mode, DefaultTargetScore);
    match.ClientTurn = 0;
    return match;
}

// As the board does when a body touches a pocket.
void Pocket(Match& match, Coin& coin, int hole) {
    coin.Pocketed = true;
    coin.Entity.IsFrozen = coin.Entity.IsTrigger = true;
    if (coin.Team != StrikerTeam) coin.PocketedHoleIndex = hole;
    coin.Entity.Position = CarromPhysics::HolesPositions[hole];
    match.Board->thisTurnPocketedCoins.push_back(&coin);
}

Coin& CoinAt(Match& match, int index) {
    return match.Board->Coins[index];
}

struct Judged {
    bool Sent;
    std::vector<int> Highlighted;
};

Judged Judge(Match& match, int client = 0) {
    Judged judged;
    judged.Sent = PenalizePlayers(match, client, [&](int hole) { judged.Highlighted.push_back(hole); });
    match.Board->thisTurnPocketedCoins.clear();
    return judged;
}

std::vector<int> Scores(const Match& match) {
    std::vector<int> scores;
    for (const Client& client : match.Clients) scores.push_back(client.Score);
    return scores;
}

TEST(CarromSettingsTest, TheKindAndTheTargetComeFromTheRoom) {
    const struct {
        int GameType, Numdast;
        CarromGameMode Mode;
        int Target;
    } cases[] = {{0, 0, CarromGameMode::Classic, 150},
                 {1, 200, CarromGameMode::Pool, 200},
                 {2, 1, CarromGameMode::Freestyle, 1},
                 {7, -5, CarromGameMode::Classic, 150}};
    for (const auto& c : cases) {
        const Settings settings = Settings::Of({.numdast = c.Numdast, .GameType = c.GameType});
        EXPECT_EQ(settings.Mode, c.Mode) << c.GameType;
        EXPECT_EQ(settings.TargetScore, c.Target) << c.Numdast;
    }
}

TEST(CarromSeatTest, AViewTurnsIntoBoardTerms) {
    const struct {
        int Index, Players;
        float Pos, Angle;
        simphys::FloatVector2 Position;
        float BoardAngle;
    } cases[] = {
        {0, 2, 0.5f, 10, {0.5f, -1.8f}, 10},   {1, 2, 0.5f, 10, {-0.5f, 1.8f}, 190},
        {1, 4, 0.5f, 10, {-1.8f, -0.5f}, -80}, {2, 4, 0.5f, 10, {-0.5f, 1.8f}, 190},
        {3, 4, 0.5f, 10, {1.8f, 0.5f}, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardPosition(c.Index, c.Players, c.Pos), c.Position) << c.Index << "/" << c.Players;
        EXPECT_EQ(BoardAngle(c.Index, c.Players, c.Angle), c.BoardAngle) << c.Index << "/" << c.Players;
    }
    // Partners sit opposite.
    EXPECT_EQ(SeatOf(0, 4).Team, SeatOf(2, 4).Team);
    EXPECT_EQ(SeatOf(1, 4).Team, SeatOf(3, 4).Team);
    EXPECT_EQ(SeatOf(1, 2).Rotation, 180);
    // A queen in pocket 3 as the four seats see it.
    EXPECT_THAT((std::vector{HoleAsSeen(3, 0), HoleAsSeen(3, 90), HoleAsSeen(3, 180), HoleAsSeen(3, 270)}),
                testing::ElementsAre(3, 0, 1, 2));
}

TEST(CarromRulesTest, ClassicOwnCoinsStrikerAndOpponentsCoins) {
    Match match = TwoPlayers();
    // An own coin: +1 and the same seat again.
    Pocket(match, CoinAt(match, 1), 0);
    EXPECT_TRUE(Judge(match).Sent);
    EXPECT_THAT(Scores(match), testing::ElementsAre(1, 1 - 1 + 0));
    EXPECT_EQ(match.ClientTurn, -1);

    // With the striker: +1 -1, an own coin (the first in board order) comes back, and the turn passes.
    match.ClientTurn = 0;
    Pocket(match, CoinAt(match, 2), 1);
    Pocket(match, match.Board->Striker, 1);
    Judge(match);
    EXPECT_EQ(Scores(match)[0], 1);
    EXPECT_FALSE(CoinAt(match, 1).Pocketed);
    EXPECT_TRUE(CoinAt(match, 2).Pocketed);
    EXPECT_EQ(match.ClientTurn, 0);

    // An opponent's coin: he gains 1, an own coin comes back with -1, the turn passes.
    Pocket(match, CoinAt(match, 10), 2);
    Judge(match);
    EXPECT_THAT(Scores(match), testing::ElementsAre(0, 1));
    EXPECT_FALSE(CoinAt(match, 2).Pocketed);
    EXPECT_EQ(match.ClientTurn, 0);

    // Nothing pocketed: nothing sent, scores never below 0.
    EXPECT_FALSE(Judge(match).Sent);
    Pocket(match, match.Board->Striker, 3);
    Judge(match);
    EXPECT_THAT(Scores(match), testing::ElementsAre(0, 1));
}

TEST(CarromRulesTest, ClassicQueenIsHighlightedThenCoveredOrBroughtBack) {
    Match match = TwoPlayers();
    Pocket(match, CoinAt(match, 0), 3);
    Judged accepted = Judge(match);
    EXPECT_THAT(accepted.Highlighted, testing::ElementsAre(3));
    EXPECT_EQ(Scores(match)[0], 5);
    EXPECT_EQ(match.queenPocketTurn, 0);
    EXPECT_EQ(match.ClientTurn, -1);

    // The cover fails: an own coin in another pocket. The queen comes back with -5, that coin with -1, and the
    // coin still counts +1 as pocketed by this strike.
    match.ClientTurn = 0;
    Pocket(match, CoinAt(match, 4), 1);
    Judge(match);
    EXPECT_FALSE(CoinAt(match, 0).Pocketed);
    EXPECT_FALSE(CoinAt(match, 4).Pocketed);
    EXPECT_EQ(Scores(match)[0], 1);
    EXPECT_EQ(match.queenPocketTurn, -1);
    EXPECT_EQ(match.ClientTurn, 0);

    // A cover in the queen's pocket keeps it for good; with a foul the queen comes back at once.
    Pocket(match, CoinAt(match, 0), 2);
    Judge(match);
    match.ClientTurn = 0;
    Pocket(match, CoinAt(match, 5), 2);
    Judge(match);
    EXPECT_TRUE(CoinAt(match, 0).Pocketed);
    EXPECT_EQ(match.queenPocketTurn, -1);

    Match fouled = TwoPlayers();
    Pocket(fouled, CoinAt(fouled, 0), 0);
    Pocket(fouled, fouled.Board->Striker, 0);
    EXPECT_TRUE(Judge(fouled).Highlighted.empty());
    EXPECT_FALSE(CoinAt(fouled, 0).Pocketed);
}

TEST(CarromRulesTest, ClassicTheLastOwnCoinMayNotFallBeforeTheQueen) {
    Match match = TwoPlayers();
    for (int i = 1; i <= 8; ++i) Pocket(match, CoinAt(match, i), 0);
    Judge(match);
    match.ClientTurn = 0;
    Pocket(match, CoinAt(match, 9), 1);
    Judge(match);
    EXPECT_EQ(std::ranges::count_if(match.Board->Coins, [](const Coin& c) { return c.Team == 0 && !c.Pocketed; }), 2);
    EXPECT_EQ(Scores(match)[0], 9 - 2);

    // With the queen accepted in the same strike the side has none left and wins before any cover.
    Match last = TwoPlayers();
    for (int i = 1; i <= 8; ++i) Pocket(last, CoinAt(last, i), 0);
    Judge(last);
    last.ClientTurn = 0;
    Pocket(last, CoinAt(last, 0), 2);
    Pocket(last, CoinAt(last, 9), 1);
    Judge(last);
    EXPECT_EQ(Winner(last), 0);
}

TEST(CarromRulesTest, FreestyleGoesByCoinColour) {
    Match match = TwoPlayers(CarromGameMode::Freestyle);
    match.ClientTurn = 1;
    Pocket(match, CoinAt(match, 1), 0);   // team 0's colour: 20
    Pocket(match, CoinAt(match, 10), 0);  // team 1's: 10
    Judge(match, 1);
    EXPECT_THAT(Scores(match), testing::ElementsAre(0, 30));
    EXPECT_THAT(match.teamsPocketedCoins[1], testing::ElementsAre(1, 10));
    // The striker returns the earliest credited coin at its value.
    match.ClientTurn = 1;
    Pocket(match, match.Board->Striker, 2);
    Judge(match, 1);
    EXPECT_THAT(Scores(match), testing::ElementsAre(0, 10));
    EXPECT_FALSE(CoinAt(match, 1).Pocketed);
    EXPECT_THAT(match.teamsPocketedCoins[1], testing::ElementsAre(10));

    // Team 1's queen is covered only by a team-1 coin in its pocket: a team-0 coin there fails, -50, and goes back.
    match.ClientTurn = 1;
    Pocket(match, CoinAt(match, 0), 3);
    Judge(match, 1);
    EXPECT_EQ(Scores(match)[1], 60);
    match.ClientTurn = 1;
    Pocket(match, CoinAt(match, 2), 3);
    Judge(match, 1);
    EXPECT_EQ(Scores(match)[1], 10);
    EXPECT_FALSE(CoinAt(match, 0).Pocketed);
    EXPECT_FALSE(CoinAt(match, 2).Pocketed);
}

TEST(CarromRulesTest, TheWinner) {
    Match freestyle = TwoPlayers(CarromGameMode::Freestyle);
    const struct {
        int Zero, One, QueenTurn;
        std::optional<int> Winner;
    } cases[] = {{150, 140, -1, 0}, {140, 150, -1, 1}, {160, 160, -1, {}}, {149, 0, -1, {}}, {150, 140, 0, {}}};
    for (const auto& c : cases) {
        freestyle.Clients[0].Score = c.Zero;
        freestyle.Clients[1].Score = c.One;
        freestyle.queenPocketTurn = c.QueenTurn;
        EXPECT_EQ(Winner(freestyle), c.Winner) << c.Zero << " " << c.One;
    }
    // The target is the room's.
    Match low = NewMatch({"a", "b"}, CarromGameMode::Freestyle, 20);
    low.Clients[1].Score = 20;
    EXPECT_EQ(Winner(low), 1);

    // Pool: both sides' last coins in one strike make team 0 the winner; the queen is out from the start.
    Match pool = NewMatch({"a", "b"}, CarromGameMode::Pool, DefaultTargetScore);
    EXPECT_TRUE(CoinAt(pool, 0).Pocketed);
    EXPECT_EQ(Winner(pool), std::nullopt);
    for (int i = 1; i < CoinCount; ++i) CoinAt(pool, i).Pocketed = true;
    EXPECT_EQ(Winner(pool), 0);
}

TEST(CarromRulesTest, AReturnedCoinTakesTheFirstFreePointOfTheSpiral) {
    Match match = TwoPlayers();
    for (int i = 1; i < CoinCount; ++i) Pocket(match, CoinAt(match, i), 0);
    // The queen alone at the centre keeps the two inner rings; the third is free straight up.
    Coin& coin = CoinAt(match, 3);
    ASSERT_TRUE(SpawnCoin(match, &coin));
    EXPECT_EQ(coin.Entity.Position, simphys::Vector2(0, Decimal::FromFloat(3.0f / 7.0f)));
    EXPECT_FALSE(coin.Entity.IsFrozen || coin.Entity.IsTrigger || coin.Pocketed);
    // With the centre clear it goes there.
    for (Coin& other : match.Board->Coins) other.Pocketed = true;
    EXPECT_EQ(SpawnACoin(match, 1), &CoinAt(match, 10));
    EXPECT_EQ(CoinAt(match, 10).Entity.Position, simphys::Vector2());
    EXPECT_EQ(SpawnCoin(match, nullptr), false);
}

// Where the striker, sent from the aim's place along its board angle, passes nearest to `point`.
float MissBy(const Aim& aim, int index, int players, simphys::FloatVector2 point) {
    const simphys::FloatVector2 from = BoardPosition(index, players, aim.Place);
    const float radians = aim.BoardAngle / RadiansToDegrees;
    const float dx = -std::sin(radians), dy = std::cos(radians);
    const float along = (point.X - from.X) * dx + (point.Y - from.Y) * dy;
    return std::hypot(point.X - from.X - along * dx, point.Y - from.Y - along * dy);
}

TEST(CarromAimTest, CutsACoinIntoAPocketAndGoesRoundAnotherInTheWay) {
    // Each seat, a coin between it and a pocket on the far side.
    const struct {
        int Seat;
        simphys::FloatVector2 Coin;
        int Pocket;
    } cases[] = {{0, {1.5f, 0.5f}, 0}, {1, {-1.5f, -0.5f}, 2}};
    for (const auto& [seat, coin, pocket] : cases) {
        const simphys::FloatVector2 hole = simphys::ToKilnVector(CarromPhysics::HolesPositions[pocket]);
        const float toHole = std::hypot(hole.X - coin.X, hole.Y - coin.Y);
        // The striker's centre as it touches the coin on the line to the pocket.
        const simphys::FloatVector2 ghost{coin.X - (hole.X - coin.X) / toHole * 0.36f,
                                          coin.Y - (hole.Y - coin.Y) / toHole * 0.36f};
        const Aim aim = BestCut({coin}, {0}, {pocket}, seat, 2);
        ASSERT_GT(aim.Score, 0.55f) << seat;
        EXPECT_LT(MissBy(aim, seat, 2, ghost), 0.01f) << seat;
        EXPECT_GT(aim.Power, 0.0f);
        EXPECT_LE(aim.Power, MostPower);

        // A coin halfway along that line: the next best cut keeps clear of it.
        const simphys::FloatVector2 from = BoardPosition(seat, 2, aim.Place);
        const simphys::FloatVector2 blocker{(from.X + ghost.X) / 2, (from.Y + ghost.Y) / 2};
        const Aim around = BestCut({coin, blocker}, {0}, {pocket}, seat, 2);
        EXPECT_GT(MissBy(around, seat, 2, blocker), 0.36f) << seat;
    }
    EXPECT_LT(BestCut({{1.0f, 1.0f}}, {}, {0, 1, 2, 3}, 0, 2).Score, 0) << "nothing to aim at";
    EXPECT_LT(BestCut({{1.0f, 1.0f}}, {0}, {2}, 0, 2).Score, 0) << "a pocket behind the coin";
}

// A robot breaks the rack from every seat, and later strikes at the coins left: a strike that met none would pass
// his turn for nothing. Its numbers stay in the ranges that a table can send.
TEST(CarromRobotTest, EveryStrikeMeetsACoinWithinTheTablesRanges) {
    Random chance(5);
    for (const int players : {2, 4}) {
        std::vector<std::string> ids{"a", "b", "c", "d"};
        ids.resize(players);
        for (int seat = 0; seat < players; ++seat) {
            for (int strike = 0; strike < 40; ++strike) {
                Match match = NewMatch(ids, CarromGameMode::Classic, DefaultTargetScore);
                match.ClientTurn = seat;
                // Half of them at a board thinned out to a few coins far apart.
                if (strike % 2 == 1) {
                    for (int k = 0; k < CoinCount; ++k) {
                        if (k % 6 != 0) Pocket(match, CoinAt(match, k), 0);
                    }
                    CoinAt(match, 0).Entity.Position = simphys::Vector2(1.5_dec, 1.2_dec);
                    CoinAt(match, 6).Entity.Position = simphys::Vector2(-1.1_dec, -0.4_dec);
                }
                const ClientActionData made = RobotStrike(match, chance);
                EXPECT_EQ(made.ClientId, ids[seat]);
                EXPECT_LE(std::abs(made.StrikeAngle), 87.0f);
                EXPECT_LE(std::abs(made.StrikePos), StrikerReach);
                EXPECT_GE(made.StrikePower, 0.14f);
                EXPECT_LE(made.StrikePower, MostPower);
                std::vector<simphys::Vector2> before;
                for (const Coin& coin : match.Board->Coins) before.push_back(coin.Entity.Position);
                const BoardStrike board =
                    StrikeInBoardTerms(seat, players, made.StrikePos, made.StrikeAngle, made.StrikePower);
                match.Board->Strike(board.Position, board.Angle, board.Power);
                PlayToRest(*match.Board);
                int moved = 0;
                for (int k = 0; k < CoinCount; ++k) moved += match.Board->Coins[k].Entity.Position != before[k];
                EXPECT_GT(moved, 0) << players << " players, seat " << seat << ", strike " << strike;
            }
        }
    }
}

}  // namespace
}  // namespace pelmix::carrom
