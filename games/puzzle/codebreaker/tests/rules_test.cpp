/*
 * Checks the rules and the robot directly, without a server or a window. Games move on through
 * `ProcessMove`, "p1" before "p2" in each round, and a round is judged only after the second
 * guess. The robot is fed the pins of its guesses and must narrow its list without losing the
 * hidden code. Each `Random` has a fixed seed, so a failure repeats.
 */
#include "games/puzzle/codebreaker/rules.h"

#include <gmock/gmock.h>

#include "games/puzzle/codebreaker/robot.h"
#include "platform/async/random.h"

namespace pelmix::codebreaker {
namespace {

using testing::UnorderedElementsAreArray;

const Code Secret = {"a", "b", "n", "z"};

TEST(CodeBreakerRules, PinsCountRightPlacesThenRightColours) {
    // For a n b k against the code a b n z, "a" is in its place (B), "n" and "b" are in the code
    // but elsewhere (W), and "k" is not in it (N). The order is left out of the comparison because
    // the pins are shuffled.
    const struct {
        Code Guess;
        Code Pins;
    } cases[] = {
        {{"a", "b", "n", "z"}, {"B", "B", "B", "B"}},
        {{"b", "n", "z", "a"}, {"W", "W", "W", "W"}},
        {{"g", "p", "s", "k"}, {"N", "N", "N", "N"}},
        {{"a", "n", "b", "k"}, {"B", "W", "W", "N"}},
        // A letter repeated in the guess finds the code's one place once.
        {{"a", "a", "a", "a"}, {"B", "N", "N", "N"}},
        {{"b", "a", "a", "g"}, {"W", "W", "N", "N"}},
    };
    Random random(7);
    for (const auto& [guess, pins] : cases)
        EXPECT_THAT(CalculatePins(guess, Secret, random), UnorderedElementsAreArray(pins));
}

TEST(CodeBreakerRules, PinsAreShuffled) {
    Random random(3);
    std::set<Code> orders;
    // This guess gives B W W N, which has 12 different orders; pins left unshuffled would give
    // just one.
    for (int i = 0; i < 50; ++i) orders.insert(CalculatePins({"a", "n", "b", "k"}, Secret, random));
    EXPECT_GT(orders.size(), 3u);
}

TEST(CodeBreakerRules, AGuessIsFourPaletteLetters) {
    // Wrong lengths and letters outside the palette are both refused, and a capital "A" is not the
    // letter "a".
    const std::optional<Code> refused[] = {std::nullopt,
                                           Code{},
                                           Code{"a", "b", "n"},
                                           Code{"x"},
                                           Code{"a", "b", "n", "x"},
                                           Code{"a", "b", "n", "z", "g"},
                                           Code{"A", "b", "n", "z"},
                                           Code{"", "b", "n", "z"}};
    for (const auto& colors : refused) {
        fekrbekr_Game game = NewGame("p1", "p2", "r", Secret);
        Random random(1);
        EXPECT_EQ(ProcessMove(game, "p1", colors, random), Result::Refused);
        // A refusal leaves the row empty and the turn with the same player, so he can guess again.
        EXPECT_FALSE(game.player1_houses[0].color);
        EXPECT_EQ(game.nobat, "p1");
    }
    // The rules allow a repeated colour, though the board composes guesses of four different ones.
    EXPECT_TRUE(IsGuess(Code{"k", "k", "s", "a"}));
}

// Plays rounds where each player guesses either the code or a miss.
struct Rounds {
    fekrbekr_Game game = NewGame("p1", "p2", "r", Secret);
    Random random{5};
    // The first guess never ends the game, even when it is the code; it is refused only once the
    // rows are used up. The result returned is that of the second guess, which closes the round.
    // The miss g p s k shares no letter with the code.
    Result Play(bool first, bool second) {
        EXPECT_EQ(ProcessMove(game, "p1", first ? Secret : Code{"g", "p", "s", "k"}, random),
                  game.active_house == Rows ? Result::Refused : Result::Played);
        return ProcessMove(game, "p2", second ? Secret : Code{"g", "p", "s", "k"}, random);
    }
};

TEST(CodeBreakerRules, TheRoundIsJudgedAfterTheSecondPlayer) {
    const struct {
        const char* Name;
        bool First, Second;
        const char* Winner;
    } cases[] = {
        {"first breaks it", true, false, "p1"}, {"second breaks it", false, true, "p2"}, {"both", true, true, Draw}};
    for (const auto& [name, first, second, winner] : cases) {
        Rounds rounds;
        // Four missed rounds come first, so the deciding one is the fifth and `active_house` ends
        // at 5.
        for (int round = 0; round < 4; ++round) ASSERT_EQ(rounds.Play(false, false), Result::Played) << name;
        ASSERT_EQ(ProcessMove(rounds.game, "p1", first ? Secret : Code{"g", "p", "s", "k"}, rounds.random),
                  Result::Played);
        // Even after the code is broken, the second player still has his guess in the same round.
        EXPECT_EQ(rounds.game.nobat, "p2") << name;
        EXPECT_EQ(rounds.game.state, int(Phase::Playing)) << name;
        EXPECT_EQ(ProcessMove(rounds.game, "p2", second ? Secret : Code{"g", "p", "s", "k"}, rounds.random),
                  Result::Ended);
        EXPECT_EQ(rounds.game.win_player, winner) << name;
        EXPECT_EQ(rounds.game.active_house, 5) << name;
        EXPECT_EQ(rounds.game.nobat, "") << name;
        EXPECT_EQ(rounds.game.state, int(Phase::Ended)) << name;
    }
}

TEST(CodeBreakerRules, TwelveRoundsWithoutTheCodeDraw) {
    Rounds rounds;
    // Eleven missed rounds leave the game open and the twelfth fills the last row, which ends it
    // as a draw.
    for (int round = 0; round < 11; ++round) ASSERT_EQ(rounds.Play(false, false), Result::Played);
    EXPECT_EQ(rounds.Play(false, false), Result::Ended);
    EXPECT_EQ(rounds.game.active_house, Rows);
    EXPECT_EQ(rounds.game.win_player, Draw);
}

TEST(CodeBreakerRobot, NarrowsToTheCodeFromItsOwnAnswers) {
    Random random(11);
    CodeBreakerRobot robot;
    // The robot considers codes of four different letters out of eight: 8 * 7 * 6 * 5 = 1680.
    EXPECT_EQ(robot.Candidates().size(), 1680u);
    EXPECT_EQ(robot.ChooseBestGuess(random), Secret);
    // Four N pins rule out a, b, n and z, which leaves g, p, s and k in any order: 4! = 24 codes.
    robot.Learn(Secret, {"N", "N", "N", "N"});
    EXPECT_EQ(robot.Candidates().size(), 24u);
    for (const Code& code : robot.Candidates()) {
        const auto [blacks, whites] = CountPins(code, {"g", "p", "s", "k"});
        EXPECT_EQ(blacks + whites, 4);
    }

    const Code hidden = {"k", "s", "a", "g"};
    CodeBreakerRobot player;
    int guesses = 0;
    for (Code guess = player.ChooseBestGuess(random); guesses < Rows; guess = player.ChooseBestGuess(random)) {
        ++guesses;
        const Code pins = CalculatePins(guess, hidden, random);
        // The loop stops on a hit before `Learn`, so the robot learns from misses alone, and
        // `guesses` includes the hit.
        if (guess == hidden) break;
        player.Learn(guess, pins);
        ASSERT_THAT(player.Candidates(), testing::Contains(hidden));
    }
    EXPECT_LE(guesses, 8);
}

TEST(CodeBreakerRobot, MinimaxKeepsTheEarliestOnATie) {
    // Guessing either code tells the two apart equally well, so the worst cases are equal and the
    // first in the list must win.
    EXPECT_EQ(MinimaxGuess({{"a", "b", "n", "z"}, {"b", "a", "n", "z"}}), (Code{"a", "b", "n", "z"}));
}

}  // namespace
}  // namespace pelmix::codebreaker
