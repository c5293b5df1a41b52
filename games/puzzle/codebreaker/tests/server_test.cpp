/*
 * Runs the code-breaker server in a test room and checks what each member is sent, how the clock
 * drives the turns and who is credited at the end. `Start` seats the players and fixes the code,
 * `Guess` sends a move as the player's client would, and `States` reads the game states that one
 * user received. Time moves only when a test advances the loop, so the turn limits are checked
 * exactly.
 */
#include "games/puzzle/codebreaker/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::codebreaker {
namespace {

using testing::SizeIs;

// It shares no letter with the code that `Start` sets, and it is also the robot's opening guess.
const Code Miss = {"a", "b", "n", "z"};

class CodeBreakerServerTest : public testing::Test, public RoomBed {
protected:
    CodeBreakerServerTest() : RoomBed({ServerEntry()}) {}

    // The code is set so that `Miss` never breaks it.
    void Start(const UserIds& seats = {"p1", "p2"}) {
        StartGame({.roomType = GameKey}, seats);
        // The code is replaced after the deal, in the server's own record, and only if the game
        // did begin.
        if (Room().IsInGame()) Server().Truth().Game.currect_color = Code{"g", "p", "s", "k"};
    }
    // The cast holds because the bed is given the code-breaker's entry alone. Call this only while
    // a game is running.
    CodeBreakerServer& Server() { return static_cast<CodeBreakerServer&>(*Room().GameServer()); }
    const fekrbekr_Game& Game() { return Server().Truth().Game; }
    const Code& Secret() { return *Game().currect_color; }
    std::vector<fekrbekr_Game> States(const std::string& userId) { return GameDataOf<fekrbekr_Game>(userId); }
    void Guess(const std::string& userId, std::optional<Code> colors) {
        Send(userId, Net_FekrBekrMove{{RoomId, userId, std::move(colors)}});
    }
};

TEST_F(CodeBreakerServerTest, OpponentsRowsArePinsOnlyAndSpectatorsSeeFinishedRounds) {
    Start();
    Watch("watcher");
    // This must be a copy: `Secret` refers into the running game, which is over before the last
    // checks use the value.
    const Code secret = Secret();
    Guess("p1", secret);
    const fekrbekr_Game seen = States("p2").back();
    EXPECT_EQ(seen.nobat, "p2");
    EXPECT_FALSE(seen.player1_houses[0].color) << "player 2 must not copy the winning row";
    EXPECT_THAT(*seen.player1_houses[0].pins_state, testing::Each(std::string(BlackPin)));
    EXPECT_FALSE(seen.currect_color);
    EXPECT_EQ(States("p1").back().player1_houses[0].color, secret);
    // Round 0 is still open, so the watcher gets its pins but not its letters.
    EXPECT_FALSE(States("watcher").back().player1_houses[0].color);
    EXPECT_TRUE(States("watcher").back().player1_houses[0].pins_state);

    Guess("p2", Miss);
    // The second guess closes the round and ends the game, and from then on the views hide
    // nothing.
    ASSERT_TRUE(States("p2").back().game_ended);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(States("p2").back().win_player, "p1");
    EXPECT_EQ(States("p2").back().currect_color, secret);
    EXPECT_EQ(States("p2").back().player1_houses[0].color, secret);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"p1"});
    EXPECT_EQ(Store.Credits[0].GameIndex, GameIndex);
}

TEST_F(CodeBreakerServerTest, SpectatorsSeeTheGuessesOfARoundOnceItIsOver) {
    Start();
    Guess("p1", Miss);
    Guess("p2", Miss);
    // One round is finished, so `active_house` is 1 and the guesses of row 0 are shown to the
    // watcher in both columns.
    Watch("watcher");
    const fekrbekr_Game seen = States("watcher").back();
    EXPECT_EQ(seen.player1_houses[0].color, Miss);
    EXPECT_EQ(seen.player2_houses[0].color, Miss);
    EXPECT_FALSE(seen.currect_color);
    // A player still sees his opponent's finished rows as pins alone until the end.
    EXPECT_FALSE(States("p1").back().player2_houses[0].color);
}

// The state only says that a turn begins: one who comes in during it is told how much of it is left.
TEST_F(CodeBreakerServerTest, ASpectatorOrReturningPlayerIsToldTheTimeLeftOfTheTurn) {
    Start();
    Loop.Advance(40s);
    Watch("watcher");
    const auto told = [&](const std::string& userId) {
        const std::vector<Net_RoomOrGameData> sent = Hub.SentOf<Net_RoomOrGameData>(userId);
        EXPECT_GE(sent.size(), 2u);
        // The state has to come just before the time left, since the board ignores a time for a
        // turn that it does not show.
        EXPECT_TRUE(sent.size() >= 2 && sent[sent.size() - 2].GameData.As<fekrbekr_Game>()) << "after the state";
        const std::vector<fekrbekr_TurnLeft> turns = GameDataOf<fekrbekr_TurnLeft>(userId);
        return turns.empty() ? fekrbekr_TurnLeft{} : turns.back();
    };
    fekrbekr_TurnLeft turn = told("watcher");
    EXPECT_EQ(turn.nobat, "p1");
    EXPECT_EQ(turn.RoomId, RoomId);
    // A turn lasts 60 s and 40 s have gone, so 20 are left.
    EXPECT_FLOAT_EQ(turn.SecondsLeft, 20);

    // This guess opens a new turn of 60 s for "p2". It runs on while he is away, so after 15 s he
    // comes back to 45.
    Guess("p1", Miss);
    Disconnect("p2");
    Loop.Advance(15s);
    Login("p2");
    turn = told("p2");
    EXPECT_EQ(turn.nobat, "p2");
    EXPECT_FLOAT_EQ(turn.SecondsLeft, 45);
    // It is no state: a second return brings the state back again, not the clock alone.
    Disconnect("p2");
    Login("p2");
    EXPECT_FLOAT_EQ(told("p2").SecondsLeft, 45);
    // The first player never left, so he is sent states but no time left.
    EXPECT_THAT(GameDataOf<fekrbekr_TurnLeft>("p1"), testing::IsEmpty());
}

TEST_F(CodeBreakerServerTest, ABadOrOutOfTurnGuessIsAnsweredToTheSenderAlone) {
    Start();
    Loop.Advance(30s);
    const std::optional<Code> wrongs[] = {std::nullopt, Code{"a", "b", "n"}, Code{"x"}, Code{"a", "b", "n", "x"}};
    for (const auto& colors : wrongs) Guess("p1", colors);
    Guess("p2", Miss);
    // "p2" has the opening state and the answer to his own early guess; "p1" has the opening state
    // and four refusals. Neither is told of the other's.
    EXPECT_THAT(States("p2"), SizeIs(2));
    const std::vector<fekrbekr_Game> mine = States("p1");
    ASSERT_THAT(mine, SizeIs(5));
    EXPECT_FALSE(mine.back().currect_info);
    EXPECT_EQ(mine.back().state, int(Phase::Playing));
    EXPECT_FALSE(Game().player1_houses[0].color);
    // The clock went on: the idle player is given a random guess 60 s after his turn began.
    Loop.Advance(30s);
    EXPECT_EQ(Game().nobat, "p2");
    ASSERT_TRUE(Game().player1_houses[0].color);
    EXPECT_TRUE(IsGuess(Game().player1_houses[0].color));
    EXPECT_TRUE(States("p2").back().currect_info);
}

TEST_F(CodeBreakerServerTest, BothBreakingTheCodeInARoundDrawAndCreditsBoth) {
    Start();
    const Code secret = Secret();
    Guess("p1", secret);
    Guess("p2", secret);
    EXPECT_EQ(States("p1").back().win_player, Draw);
    // A draw is credited once, with both players as winners, not as two separate credits.
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_THAT(Store.Credits[0].Winners, testing::UnorderedElementsAre("p1", "p2"));
}

TEST_F(CodeBreakerServerTest, TheRobotOpensThreeSecondsIntoItsTurn) {
    Start({"p1", "robot1"});
    Guess("p1", Miss);
    // One millisecond short of three seconds nothing has been played; the next one brings the
    // guess.
    Loop.Advance(2999ms);
    EXPECT_FALSE(Game().player2_houses[0].color);
    Loop.Advance(1ms);
    EXPECT_EQ(Game().player2_houses[0].color, (Code{"a", "b", "n", "z"}));
    // The robot's guess closed the round, so the turn is back with the first player.
    EXPECT_EQ(Game().nobat, "p1");
}

TEST_F(CodeBreakerServerTest, ALeaverLoses) {
    Start();
    // Leaving ends the game at once and names a loser, though nobody has broken the code.
    Act("p2", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"p1"});
    EXPECT_EQ(Store.Credits[0].Losers, UserIds{"p2"});
}

TEST_F(CodeBreakerServerTest, OneCancelRequestEndsTheGameWithoutAResult) {
    Start();
    // The other player is not asked, and nothing is credited to either side.
    Act("p1", RoomActionType::RequestCancel);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::codebreaker
