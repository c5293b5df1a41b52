/*
 * Runs games in a test room and checks what the server does over time. Messages go in through
 * Send, the loop's clock is moved by hand, and results are read from the live state, the records a
 * user received and the stored credits. Seat 0 is White and seat 1 Black. Tests that need a
 * special position write it straight into the state after Start.
 */
#include "games/dice/backgammon/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::backgammon {
namespace {

using testing::IsEmpty;
using testing::SizeIs;
using Client = BackgammonTurns::Client;

class BackgammonServerTest : public testing::Test, public RoomBed {
public:
    BackgammonServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"w", "b"}, int numdast = 0) {
        Net_primaryRoom room{.roomType = GameKey};
        room.numdast = numdast;
        StartGame(room, seats);
    }
    // Gives the live state by reference, so writing to it changes the game. The cast needs a
    // running backgammon game, hence Start first.
    BackgammonTurns::State& Game() { return static_cast<BackgammonServerManager&>(*Room().GameServer()).Truth(); }
    Client& Seat(int seat) { return Game().Clients[seat]; }
    std::vector<ServerActionData> Records(const std::string& userId) {
        std::vector<ServerActionData> records;
        for (const Net_BackgammonData& data : GameDataOf<Net_BackgammonData>(userId))
            records.push_back(data.BackgammonData);
        return records;
    }
    // `named` is the player written into the message. Left empty it names the sender; another
    // value lets one user try to act for someone else.
    void Act(const std::string& userId, ClientAction action, int checker = 0, int die = 0,
             const std::string& named = "") {
        Send(userId, Net_BackgammonMove{{RoomId, named.empty() ? userId : named, action, checker, die}});
    }
    void Roll(const std::string& userId) { Act(userId, ClientAction::ThrowDice); }
    // Leaves the seat one checker short of winning, on its last point.
    void OneCheckerFromHome(int seat) {
        Seat(seat).checkers.fill(BorneOff);
        // 23 for White and 0 for Black are one step from leaving the board, so whatever die comes
        // first bears the checker off.
        Seat(seat).checkers[0] = seat == 0 ? 23 : 0;
    }
    void BearOffLast(const std::string& userId, int seat) {
        // The roll has to come first: it fills remainingDices, and `at(0)` throws on an empty
        // list.
        Roll(userId);
        Act(userId, ClientAction::MoveChecker, 0, Seat(seat).remainingDices.at(0));
    }
    using RoomBed::Act;
};

// A fresh room for each case of a table.
struct FreshBed : BackgammonServerTest {
    // testing::Test leaves TestBody pure virtual; this empty one lets a bed be made as an ordinary
    // local object.
    void TestBody() override {}
};

TEST_F(BackgammonServerTest, WhiteStartsAndAnIdlePlayerIsRolledAndMovedFor) {
    Start();
    EXPECT_EQ(Records("w")[0].Turn, "w");
    EXPECT_EQ(Records("w")[0].ServerAction, ServerAction::SetTurn);
    // The idle limit is 10 seconds: no roll at 9999 ms, and one a millisecond later.
    Loop.Advance(9999ms);
    EXPECT_EQ(Seat(0).turnState, 0);
    Loop.Advance(1ms);
    EXPECT_EQ(Seat(0).turnState, 1);
    EXPECT_EQ(Records("b").back().ServerAction, ServerAction::DiceThrown);
    const size_t dice = Seat(0).remainingDices.size();
    Loop.Advance(10s);
    EXPECT_EQ(Records("b").back().ServerAction, ServerAction::MoveChecker);
    // Either one die is gone or the turn has already passed to Black, and then the count is not
    // relied on.
    EXPECT_TRUE(Seat(0).remainingDices.size() == dice - 1 || Game().ClientTurn == 1);
}

TEST_F(BackgammonServerTest, BlackIsShownAMirroredBoardAndSpectatorsWhitesView) {
    Start();
    Watch("watcher");
    Roll("w");
    const ServerActionData black = Records("b").back();
    const ServerActionData white = Records("w").back();
    EXPECT_TRUE(black.FakeColor);
    EXPECT_FALSE(white.FakeColor);
    EXPECT_EQ(black.Clients[1].checkers[0], 0);  // Black's far point 23 is his 0.
    EXPECT_EQ(black.Clients[1].color, ClientColor::White);
    EXPECT_EQ(black.Clients[0].checkers[0], 23);
    EXPECT_EQ(black.ClientId, "b");
    // A spectator gets the record made for White, with Black's points unmirrored.
    EXPECT_EQ(Records("watcher").back().ClientId, "w");
    EXPECT_THAT(Records("watcher").back().Clients[1].checkers, testing::ElementsAreArray(BlackSetup));
}

TEST_F(BackgammonServerTest, RefusedActionsChangeNothingAndActOnlyForTheirSender) {
    Start();
    Roll("b");                                     // out of turn
    Act("b", ClientAction::ThrowDice, 0, 0, "w");  // naming White
    Act("w", ClientAction::MoveChecker, 0, 1);     // before rolling
    EXPECT_EQ(Seat(0).turnState, 0);
    // The single record is the one from Start: the refused actions sent nothing.
    EXPECT_THAT(Records("w"), SizeIs(1));
    Roll("w");
    Roll("w");  // a second roll
    const std::vector<int> dice = Seat(0).remainingDices;
    // Together with the next line this picks a die that was not rolled: a roll of 3 and 2 sends 6,
    // a roll of 6 and 2 sends 7.
    const int unrolled = dice[0] == 6 || dice[1] == 6 ? 0 : 6;
    Act("w", ClientAction::MoveChecker, 2, unrolled == 0 ? 7 : unrolled);
    Act("w", ClientAction::MoveChecker, 15, dice[0]);
    // 18 + 6 would leave the board while checkers are far from home.
    Act("w", ClientAction::MoveChecker, 10, 6);
    EXPECT_EQ(Seat(0).remainingDices, dice);
    EXPECT_THAT(Records("w"), SizeIs(2));
    EXPECT_EQ(Seat(0).checkers, WhiteSetup);
}

TEST_F(BackgammonServerTest, NoMoveHandsTheTurnOverAfterASecondAndAHalf) {
    Start();
    // Black holds every point from 1 to 12, so White on 0 can play nothing.
    Seat(0).checkers.fill(BorneOff);
    Seat(0).checkers[0] = 0;
    for (int i = 0; i < Checkers; ++i) Seat(1).checkers[i] = 1 + i % 12;
    Roll("w");
    // The turn is still White's at 1599 ms after the roll and passes at 1600.
    Loop.Advance(1599ms);
    EXPECT_EQ(Game().ClientTurn, 0);
    Loop.Advance(1ms);
    EXPECT_EQ(Game().ClientTurn, 1);
    EXPECT_EQ(Records("w").back().ServerAction, ServerAction::SetTurn);
}

TEST_F(BackgammonServerTest, RoundsScoreGammonsAndTheWinnerOpensTheNext) {
    Start({"w", "b"}, 1);
    EXPECT_EQ(Game().GoalScore, 3);
    OneCheckerFromHome(0);
    for (int& position : Seat(1).checkers) position = 5;  // nothing borne off, nothing in White's home
    BearOffLast("w", 0);
    EXPECT_EQ(Seat(0).score, 2);
    EXPECT_TRUE(Game().BetweenRounds);
    // The loser is on turn already, but may not roll before the next round.
    Roll("b");
    EXPECT_EQ(Seat(1).turnState, 0);
    Loop.Advance(2999ms);
    // The RoundEnded record waits for the end of the three-second break, although the score has
    // already been added.
    EXPECT_NE(Records("b").back().ServerAction, ServerAction::RoundEnded);
    Loop.Advance(1ms);
    const std::vector<ServerActionData> records = Records("b");
    // The next line indexes the second-last record, so two must exist. RoundEnded comes first and
    // the new turn, given to the winner, second.
    ASSERT_THAT(records, SizeIs(testing::Ge(2u)));
    EXPECT_EQ(records[records.size() - 2].ServerAction, ServerAction::RoundEnded);
    EXPECT_EQ(records.back().Turn, "w");
    EXPECT_EQ(Seat(0).checkers, WhiteSetup);
    EXPECT_EQ(records.back().Clients[0].score, 2);
    // A backgammon: Black still has checkers in White's home on the set-up.
    OneCheckerFromHome(0);
    // Black's set-up has a checker on 23, so this round is worth 3 and lifts White from 2 to 5,
    // past the goal.
    BearOffLast("w", 0);
    // The room may be gone or merely out of its game; both count as ended.
    EXPECT_FALSE(FindRoom() && FindRoom()->IsInGame());
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"w"});
    EXPECT_EQ(Store.Credits[0].GameIndex, GameIndex);
    EXPECT_EQ(Records("b").back().ServerAction, ServerAction::GameEnded);
}

TEST_F(BackgammonServerTest, SurrenderAndExitWithinTheLockAndAfterIt) {
    struct Case {
        const char* name;
        Duration wait;
        bool exit;
        bool credited;
    };
    // The lock opens between 299 and 301 seconds. Before that a surrender is ignored and an exit
    // ends the game without credit; afterwards both give White the win.
    for (const Case& c : {Case{"surrender early", 299s, false, false}, Case{"exit early", 299s, true, false},
                          Case{"surrender late", 301s, false, true}, Case{"exit late", 301s, true, true}}) {
        // In a shared room, time and credits would carry over from one case to the next.
        FreshBed bed;
        bed.Start();
        bed.Loop.Advance(c.wait);
        if (c.exit)
            bed.Act("b", RoomActionType::ExitGame);
        else
            bed.Act("b", ClientAction::Surrender);
        const bool over = !bed.FindRoom() || !bed.FindRoom()->IsInGame();
        EXPECT_EQ(over, c.exit || c.credited) << c.name;
        ASSERT_THAT(bed.Store.Credits, SizeIs(c.credited ? 1 : 0)) << c.name;
        if (c.credited) EXPECT_EQ(bed.Store.Credits[0].Winners, UserIds{"w"}) << c.name;
    }
}

TEST_F(BackgammonServerTest, ARobotRollsAndMovesByItself) {
    Start({"w", "robot1"});
    Roll("w");
    Loop.Advance(10s);  // White's move made for him
    // How many moves White has depends on the dice, so time goes on in 10-second steps until Black
    // is on turn. The cap of 20 keeps a stuck game from looping forever.
    for (int i = 0; i < 20 && Game().ClientTurn == 0; ++i) Loop.Advance(10s);
    ASSERT_EQ(Game().ClientTurn, 1);
    Loop.Advance(3s);
    EXPECT_EQ(Seat(1).turnState, 1);
    Loop.Advance(30s);
    EXPECT_NE(Seat(1).checkers, BlackSetup);
}

TEST_F(BackgammonServerTest, BothPlayersVoteToCancel) {
    Start();
    RoomBed::Act("w", RoomActionType::RequestCancel);
    EXPECT_TRUE(Room().IsInGame());
    // The first vote alone left the game running; the second ends it, and nobody is credited.
    RoomBed::Act("b", RoomActionType::RequestCancel);
    EXPECT_FALSE(FindRoom() && FindRoom()->IsInGame());
    EXPECT_THAT(Store.Credits, IsEmpty());
}

}  // namespace
}  // namespace pelmix::backgammon
