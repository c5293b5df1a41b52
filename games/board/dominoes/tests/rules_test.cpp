/*
 * Checks the rules on small games made by hand, with no server or room: the deal, laying and
 * choosing a tile, scoring, the winner and drawing. The functions work directly on a DominoGame,
 * so the tests set hands and ends themselves and read the same object afterwards. Seats are given
 * by index, 0 for the first hand and 1 for the second.
 */
#include "games/board/dominoes/rules.h"

#include <gmock/gmock.h>

#include <set>

#include "platform/async/random.h"

namespace pelmix::dominoes {
namespace {

// "--" stands for an empty line. With other ends one play is put in laid as well, so that the line
// and its ends agree that something has been laid; the boneyard stays empty until a test fills it.
DominoGame Game(std::vector<std::string> first, std::vector<std::string> second, std::string ends = "--") {
    DominoGame game{.players = {{"p0", std::move(first)}, {"p1", std::move(second)}}, .ends = ends};
    if (ends != "--") game.laid.push_back(ends + "R");
    return game;
}

TEST(DominoesRules, DealsSevenEachFromTheWholeSet) {
    EXPECT_EQ(AllTiles().size(), 28u);
    EXPECT_EQ(AllTiles().front(), "66");
    // The set runs down from the double six, so the seven tiles with a 6 fill indexes 0 to 6.
    EXPECT_EQ(AllTiles()[6], "60");
    EXPECT_EQ(AllTiles().back(), "00");
    EXPECT_EQ(Pips("65"), 11);
    EXPECT_EQ(Pips("00"), 0);
    EXPECT_EQ(TargetScore(200), 200);
    // A target of 150 is not kept but becomes 100.
    EXPECT_EQ(TargetScore(150), 100);

    DominoGame game = Game({}, {});
    Random random(4);
    StartNewRound(game, random);
    EXPECT_EQ(game.players[0].tiles.size(), 7u);
    EXPECT_EQ(game.players[1].tiles.size(), 7u);
    EXPECT_EQ(game.boneyard.size(), 14u);
    // A set drops repeats, so 28 names from 14 + 7 + 7 tiles prove that no tile was dealt twice.
    std::set<std::string> all(game.boneyard.begin(), game.boneyard.end());
    for (const DominoPlayer& player : game.players) all.insert(player.tiles.begin(), player.tiles.end());
    EXPECT_EQ(all.size(), 28u);
}

TEST(DominoesRules, LaysATileOnTheEndItMatches) {
    // After is the pair of ends once the play is done. 60R on 30 matches the 0 on the right and
    // opens the 6, giving 36; 53L on 35 matches the 3 on the left and opens the 5, giving 55.
    const struct {
        const char* Name;
        std::string Ends;
        const char* Play;
        bool Laid;
        std::string After;
    } cases[] = {
        {"any first tile", "--", "00R", true, "00"},
        {"a first tile laid left", "--", "52L", true, "52"},
        {"the other digit opens", "30", "60R", true, "36"},
        {"a double keeps the end", "35", "55R", true, "35"},
        {"left end", "35", "63L", true, "65"},
        {"no digit matches", "35", "64R", false, "35"},
        {"the wrong end", "35", "53L", true, "55"},
        {"not in the hand", "35", "51R", false, "35"},
        {"no side letter", "35", "65", false, "35"},
        {"another letter", "35", "65X", false, "35"},
        {"not a tile", "35", "77R", false, "35"},
    };
    for (const auto& [name, ends, play, laid, after] : cases) {
        // 64 and 65 are in the hand, so their refusal comes from the digits or the missing side
        // and not from a missing tile. A refused play must leave both hand and ends as they were.
        DominoGame game = Game({"00", "52", "60", "55", "63", "64", "53", "65"}, {"11"}, ends);
        const size_t hand = game.players[0].tiles.size();
        EXPECT_EQ(Lay(game, 0, play), laid) << name;
        EXPECT_EQ(game.ends, after) << name;
        EXPECT_EQ(game.players[0].tiles.size(), hand - (laid ? 1 : 0)) << name;
    }
    DominoGame game = Game({"65", "12"}, {"34"});
    ASSERT_TRUE(Lay(game, 0, "65R"));
    ASSERT_TRUE(Lay(game, 1, "34R") == false);
    game.players[1].tiles = {"44", "22"};
    EXPECT_FALSE(HasPlayableTile(game, 1));
    EXPECT_EQ(AutoPlayTile(game, 1), std::nullopt);
    game.players[1].tiles = {"44", "61"};
    // The ends are 6 and 5: 44 fits neither, and 61 fits only the left.
    EXPECT_EQ(AutoPlayTile(game, 1), "61L");
    game.players[1].tiles = {"54", "51"};
    EXPECT_EQ(AutoPlayTile(game, 1), "54R");
    // AutoPlayTile only names a play; laying it is left to the caller.
    EXPECT_THAT(game.laid, testing::ElementsAre("65R"));
}

TEST(DominoesRules, ScoresTheOtherHandAndGivesTiesToTheSecondPlayer) {
    // The winner of a round gets all the pips of the other hand, not the difference: 64 and 00
    // against 32 gives the second player 10, not 5. Equal hands, 10 against 10, score nothing.
    const struct {
        std::vector<std::string> First, Second;
        int FirstScore, SecondScore;
    } rounds[] = {
        {{}, {"65", "11"}, 13, 0},
        {{"64", "00"}, {"32"}, 0, 10},
        {{"55"}, {"64"}, 0, 0},
    };
    for (const auto& [first, second, firstScore, secondScore] : rounds) {
        DominoGame game = Game(first, second);
        ScoreRound(game);
        EXPECT_EQ(game.players[0].score, firstScore);
        EXPECT_EQ(game.players[1].score, secondScore);
    }
    // Reaching the target exactly is enough, and with equal totals past it the second player wins.
    const struct {
        int Target, First, Second;
        std::optional<int> Winner;
    } ends[] = {{200, 199, 200, 1}, {200, 205, 205, 1}, {200, 210, 190, 0}, {100, 99, 50, std::nullopt}};
    for (const auto& [target, first, second, winner] : ends) {
        DominoGame game = Game({}, {});
        game.winScore = target;
        game.players[0].score = first;
        game.players[1].score = second;
        EXPECT_EQ(GameWinner(game), winner) << first << " " << second;
    }
}

TEST(DominoesRules, DrawsUntilTheBoneyardIsEmpty) {
    DominoGame game = Game({"00"}, {"11"}, "66");
    game.boneyard = {"65", "44"};
    Random random(2);
    EXPECT_TRUE(DrawTile(game, 0, random));
    EXPECT_TRUE(DrawTile(game, 0, random));
    EXPECT_FALSE(DrawTile(game, 0, random));
    EXPECT_EQ(game.players[0].tiles.size(), 3u);
    // Neither 00 nor 44 fits a 6, so the hand is playable only through the drawn 65, whichever
    // order the two came in.
    EXPECT_TRUE(HasPlayableTile(game, 0));
}

}  // namespace
}  // namespace pelmix::dominoes
