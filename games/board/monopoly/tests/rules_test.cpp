/*
 * Checks the board's arithmetic, the reading of trade offers and the robot's decisions by calling
 * the functions directly, with no room, clock or messages between. A case starts from a new board,
 * writes owners and levels into it through Own, and compares the result with a worked number. The
 * robot's cases share a fixture of two seats, where the robot sits at 0 and its rival "b" at 1.
 */
#include "games/board/monopoly/rules.h"

#include <gmock/gmock.h>

#include "games/board/monopoly/robot.h"
#include "platform/async/random.h"

namespace pelmix::monopoly {
namespace {

using testing::ElementsAre;

// Writes straight into the tiles, past the rules of buying and building, so a case can state a
// board no play has reached. The squares must hold a tile, and leaving out the level sets it back
// to 0.
void Own(Board& board, std::initializer_list<int> tiles, const std::string& owner, int level = 0) {
    for (int i : tiles) {
        board[i]->Owner = owner;
        board[i]->Level = level;
    }
}

TEST(MonopolyBoard, SpecialSquaresAreEmptyAndNamesKeepTheirJoiner) {
    const Board board = CreateNewTiles();
    EXPECT_EQ(std::ranges::count_if(board, [](const auto& tile) { return tile.has_value(); }), 26);
    // These four and the 26 with a tile make up the 30 squares.
    for (int empty : {0, ChanceTile, JailTile, TradeTile}) EXPECT_FALSE(HasTile(board, empty));
    EXPECT_FALSE(HasTile(board, -1));
    EXPECT_FALSE(HasTile(board, BoardSize));
    EXPECT_EQ(board[2]->Name, "خانی\u200cآباد");
    EXPECT_EQ(board[29]->Rent, 80);
    EXPECT_EQ(board[28]->Rent, 70);
}

TEST(MonopolyBoard, RentFollowsOwnershipAndLevels) {
    struct Case {
        const char* Name;
        std::function<void(Board&)> SetUp;
        int Index;
        // Houses to add before reckoning: group 3 at level 2 takes 250 as it stands and 630 with
        // one more.
        int NextLevel;
        int Rent;
    };
    const Case cases[] = {
        {"two of group 0",
         [](Board& b) {
             Own(b, {1, 2}, "a");
             Own(b, {3}, "b");
         },
         1, 0, 10},
        {"group 0 whole", [](Board& b) { Own(b, {1, 2, 3}, "a"); }, 1, 0, 20},
        {"group 3 at level 2", [](Board& b) { Own(b, {12, 13, 14}, "a", 2); }, 12, 0, 250},
        {"group 3 level 2, next", [](Board& b) { Own(b, {12, 13, 14}, "a", 2); }, 12, 1, 630},
        {"split group ignores houses",
         [](Board& b) {
             // With 14 in other hands the two houses count for nothing, and 12 takes its base rent
             // of 30.
             Own(b, {12, 13}, "a", 2);
             Own(b, {14}, "b");
         },
         12, 0, 30},
        {"one public tile",
         [](Board& b) {
             Own(b, {4}, "a");
             Own(b, {11, 19, 26}, "b");
         },
         4, 0, 35},
        {"four public tiles", [](Board& b) { Own(b, {4, 11, 19, 26}, "a"); }, 19, 0, 140},
        {"group 7 top level", [](Board& b) { Own(b, {27, 28, 29}, "a", 3); }, 29, 0, 1060},
    };
    for (const Case& c : cases) {
        Board board = CreateNewTiles();
        c.SetUp(board);
        EXPECT_EQ(CalculateRent(board, c.Index, c.NextLevel), c.Rent) << c.Name;
    }
}

TEST(MonopolyBoard, BuildingGoesEvenlyAndStopsAtTheTop) {
    Board board = CreateNewTiles();
    Own(board, {27, 28}, "a", 1);
    EXPECT_TRUE(GetUpgradableTiles(board, "a").empty());  // Not the whole group.
    // The group is whole now, but 27 and 28 are a house ahead, so 29 alone may be built on. In
    // group 0 all stand level, so each of the three may.
    Own(board, {29}, "a", 0);
    Own(board, {1, 2, 3}, "a", 2);
    EXPECT_THAT(GetUpgradableTiles(board, "a"), ElementsAre(1, 2, 3, 29));
    Own(board, {27, 28, 29}, "a", 3);
    // Even all four public tiles take no houses, and group 7 at level 3 is full.
    Own(board, {4, 11, 19, 26}, "a");
    EXPECT_THAT(GetUpgradableTiles(board, "a"), ElementsAre(1, 2, 3));
}

TEST(MonopolyBoard, WorthAndSaleCountHousesDifferently) {
    Board board = CreateNewTiles();
    Own(board, {12}, "a", 2);
    // Worth counts the price and the houses in full, 200 + 2 * 120, while a sale returns 80
    // percent of each, 160 + 192.
    EXPECT_EQ(GetNetWorth(board, Client{.Id = "a", .Balance = 10}), 10 + 440);
    EXPECT_EQ(SalePrice(*board[12]), 160 + 192);
    MonopolyTile tile{.Price = 220, .UpgradeCost = 150, .Level = 2};
    EXPECT_EQ(SalePrice(tile), 416);
    // The panel's price leaves the houses out: 80 percent of 220 is 176, and the two houses would
    // add 240.
    EXPECT_EQ(SellPanelPrice(tile), 176);
    EXPECT_EQ(SalePrice(MonopolyTile{.Price = 250}), 200);
}

TEST(MonopolyBoard, PawnWrapsAndPassingTheStartIsSeen) {
    struct Case {
        int From, Count, To;
        bool Passed;
    };
    // 26 + 4 lands exactly on the start and counts as passing it. Going back from 2 by 4 wraps to
    // 28 but does not count, so a step backwards earns nothing.
    for (const Case c : {Case{27, 4, 1, true}, Case{26, 4, 0, true}, Case{3, 6, 9, false}, Case{2, -4, 28, false}}) {
        Client client{.PawnPosition = c.From};
        EXPECT_EQ(MovePawn(client, c.Count), c.Passed) << c.From << "+" << c.Count;
        EXPECT_EQ(client.PawnPosition, c.To);
    }
}

TEST(MonopolyTrade, OffersAreReadStrictly) {
    struct Case {
        std::vector<int> Ints;
        bool Read;
    };
    // The entries are coins given, coins asked, two counts, then the squares: {10, 0, 1, 1, 5, 6}
    // gives 10 coins and square 5 for square 6.
    const Case cases[] = {
        {{0, 1, 0, 0}, true},
        {{0, 0, 0, 0}, false},   // empty
        {{-5, 0, 0, 0}, false},  // a negative gift takes coins
        {{0, -5, 0, 0}, false},
        {{0, 0, 1, 0}, false},              // a count beyond the entries
        {{0, 0, 1, 0, 5, 6}, false},        // more entries than counted
        {{0, 0, 4, 0, 1, 2, 3, 5}, false},  // more than three a side
        {{0, 0, -1, 1, 5}, false},
        {{10, 0, 1, 1, 5, 6}, true},
        {{0, 1, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadOffer(c.Ints).has_value(), c.Read) << testing::PrintToString(c.Ints);
}

TEST(MonopolyTrade, AnOfferHoldsOnlyBetweenTwoInPlayWithTheirOwnTiles) {
    Game game;
    game.Tiles = CreateNewTiles();
    // The third seat has coins enough for the 10 asked of him, so his bankruptcy alone rules him
    // out.
    game.clients = {{.Id = "a", .Index = 0, .Balance = 100},
                    {.Id = "b", .Index = 1, .Balance = 50},
                    {.Id = "c", .Index = 2, .Bankrupt = true, .Balance = 50}};
    Own(game.Tiles, {1}, "a");
    Own(game.Tiles, {5}, "b");
    struct Case {
        const char* Name;
        Offer Offer;
        int Partner;
        bool Holds;
    };
    // Coins may reach the whole balance but not pass it: asking "b" for 50 holds and for 51 does
    // not.
    const Case cases[] = {
        {"fair", {0, 50, {1}, {5}}, 1, true},
        {"oneself", {0, 10, {}, {}}, 0, false},
        {"bankrupt partner", {0, 10, {}, {}}, 2, false},
        {"off the seats", {0, 10, {}, {}}, 9, false},
        {"more than he has", {101, 0, {}, {}}, 1, false},
        {"more than the partner has", {0, 51, {}, {}}, 1, false},
        {"another's tile", {0, 0, {5}, {}}, 1, false},
        {"an empty square", {0, 0, {}, {8}}, 1, false},
        {"off the board", {0, 0, {}, {40}}, 1, false},
        {"the same tile twice", {0, 0, {1, 1}, {}}, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OfferHolds(game, c.Offer, 0, c.Partner), c.Holds) << c.Name;
}

class MonopolyRobot : public testing::Test {
protected:
    MonopolyRobot() {
        game.Tiles = CreateNewTiles();
        game.clients = {{.Id = "robot1", .Index = 0, .Balance = 1000}, {.Id = "b", .Index = 1, .Balance = 1000}};
    }
    Client& Robot() { return game.clients[0]; }
    Game game;
};

TEST_F(MonopolyRobot, ThirdHouseIsWeighedUp) {
    // Both groups are whole, one with two houses a square and one bare. Square 1 is chosen, so the
    // third house wins over a first one elsewhere.
    Own(game.Tiles, {1, 2, 3}, "robot1", 2);
    Own(game.Tiles, {5, 6, 7}, "robot1", 0);
    Robot().Balance = 5000;
    const BuildDecision decision = EvaluateBuildDecision(game, Robot());
    EXPECT_TRUE(decision.ShouldBuild);
    EXPECT_EQ(decision.TileIndex, 1);
    EXPECT_FLOAT_EQ(decision.ROI, 2.8f);
}

TEST_F(MonopolyRobot, CriticalRobotSellsTheCheapestLoneTileFirst) {
    Own(game.Tiles, {1, 2, 3}, "robot1");
    Own(game.Tiles, {27}, "robot1");
    // 9 and 27 both stand alone, and the sale takes 9; the whole group is not broken up.
    Own(game.Tiles, {9}, "robot1");
    Robot().Balance = 50;
    game.clients[1].Balance = 9000;
    EXPECT_EQ(EvaluateFinancialHealth(game, Robot()), FinancialHealth::Critical);
    const TurnChoice choice = ExecuteAITurn(game, Robot());
    EXPECT_EQ(choice.What, TurnChoice::Sell);
    EXPECT_EQ(choice.TileIndex, 9);
    Robot().Balance = 100;
    EXPECT_EQ(ExecuteAITurn(game, Robot()).What, TurnChoice::Roll);
}

TEST_F(MonopolyRobot, BuysToBlockEvenBelowItsReserve) {
    Own(game.Tiles, {24}, "b");
    game.clients[1].Balance = 2000;
    Own(game.Tiles, {27, 28, 29}, "b", 3);  // A heavy reserve for the robot.
    // "b" holds 24, so taking 25 blocks him. One coin decides it: 451 is enough and 450 is not.
    Robot().Balance = 451;
    EXPECT_TRUE(ShouldBlockOpponent(game, Robot(), 25));
    EXPECT_TRUE(EvaluateBuyDecision(game, Robot(), 25));
    Robot().Balance = 450;
    EXPECT_FALSE(EvaluateBuyDecision(game, Robot(), 25));
}

TEST_F(MonopolyRobot, StageFollowsRounds) {
    for (const auto& [passed, stage] : {std::pair{9, GameStage::Early}, {10, GameStage::Mid}, {20, GameStage::Late}}) {
        game.passedRounds = passed;
        EXPECT_EQ(GetGameStage(game), stage) << passed;
    }
    // With a limit of 10 rounds, 7 passed is already late, though 9 was early without it.
    game.rounds = 10;
    game.passedRounds = 7;
    EXPECT_EQ(GetGameStage(game), GameStage::Late);
}

TEST_F(MonopolyRobot, TradesOnlyWithAPartnerWhoCanPay) {
    Random random(7);
    Own(game.Tiles, {1}, "robot1");
    Own(game.Tiles, {5}, "b");
    game.clients[1].Balance = 49;
    EXPECT_FALSE(GenerateTradeOffer(game, Robot(), 1, random));
    EXPECT_FALSE(GenerateTradeOffer(game, Robot(), 5, random));
    game.clients[1].Balance = 1000;
    const auto offer = GenerateTradeOffer(game, Robot(), 1, random);
    ASSERT_TRUE(offer);
    // The two coin amounts in front are skipped, since they are not fixed here. The rest gives one
    // square, 1, for one square, 5.
    EXPECT_THAT(std::vector<int>(offer->begin() + 2, offer->end()), ElementsAre(1, 1, 1, 5));
    EXPECT_TRUE(ReadOffer(*offer));
    EXPECT_TRUE(AcceptsOffer({1, 500, {}, {5}}));
    EXPECT_FALSE(AcceptsOffer({0, 1, {}, {}}));
}

TEST_F(MonopolyRobot, PaysTheFineEarlyWhenItCan) {
    Robot().Balance = 200;
    EXPECT_TRUE(EvaluateJailDecision(game, Robot()));
    // The fine is 150, so a robot that pays at 200 or more keeps at least 50.
    Robot().Balance = 199;
    EXPECT_FALSE(EvaluateJailDecision(game, Robot()));
}

}  // namespace
}  // namespace pelmix::monopoly
