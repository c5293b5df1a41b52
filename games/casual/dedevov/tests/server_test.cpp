/*
 * Runs the game in a room, moves the clock by hand, and checks what the players receive and which
 * results the store is credited with. Start seats the players, States lists the game states sent
 * to one of them, and Game reads the server's own state. With the number 7, calls come at 1, 8, 15
 * seconds and so on, and a robot marks a second after each.
 */
#include "games/casual/dedevov/server.h"

#include <gmock/gmock.h>

#include "games/casual/dedevov/descriptor.h"
#include "testing/games/room_bed.h"

namespace pelmix::dedevov {
namespace {

using testing::SizeIs;

class DedevovServerTest : public testing::Test, public RoomBed {
protected:
    DedevovServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"a", "b"}, int numdast = 7) {
        StartGame({.roomType = GameKey, .numdast = numdast}, seats);
    }
    // Neither the pointer nor the cast is checked, so the room must hold a server of this game
    // when this is called.
    DedevovServer& Server() { return static_cast<DedevovServer&>(*Room().GameServer()); }
    const DedevovGame& Game() { return Server().Truth().Game; }
    std::vector<DedevovGame> States(const std::string& userId) { return GameDataOf<DedevovGame>(userId); }
    void MarkFor(const std::string& userId, int number, int house) {
        Send(userId, Net_DebarnaMove{DedevovMove{userId, RoomId, number, house}});
    }
    // Marks the last call on the player's card, if it is there.
    void MarkLastCall(const std::string& userId) {
        // The user must hold a card, as the pointer is dereferenced below.
        const Paper* paper = PaperOf(Game(), userId);
        if (const std::optional<int> house = HouseOfLastCall(Game(), *paper))
            MarkFor(userId, Game().PieceNumber, *house);
    }
};

TEST(DedevovSettings, TheRoomsNumberGivesTheInterval) {
    // Both 7 and 15 are used as the interval in seconds, while their neighbours 6 and 16, and also
    // 0, fall back to 10.
    const struct {
        int Numdast, Speed;
    } cases[] = {{6, 10}, {7, 7}, {15, 15}, {16, 10}, {0, 10}};
    for (const auto& [numdast, speed] : cases) {
        EXPECT_EQ(Settings::Of({.numdast = numdast}).Speed, speed) << numdast;
    }
}

TEST_F(DedevovServerTest, CallsOneSecondInThenEveryInterval) {
    Start({"a", "b"}, 7);
    ASSERT_THAT(States("a"), SizeIs(1));
    EXPECT_EQ(States("a")[0].PieceNumber, 0);
    EXPECT_EQ(States("a")[0].Main.UserId, "a");
    EXPECT_THAT(States("b")[0].Papers, SizeIs(2));
    Loop.Advance(999ms);
    EXPECT_TRUE(Game().SendedNumbers.empty());
    Loop.Advance(1ms);
    ASSERT_THAT(Game().SendedNumbers, SizeIs(1));
    EXPECT_TRUE(States("a").back().NewPiece);
    // The clock now stands at 7.999 seconds, so the next millisecond brings the second call at 8.
    Loop.Advance(6999ms);
    EXPECT_THAT(Game().SendedNumbers, SizeIs(1));
    Loop.Advance(1ms);
    EXPECT_THAT(Game().SendedNumbers, SizeIs(2));
}

TEST_F(DedevovServerTest, ARefusedMarkingAnswersItsSenderAlone) {
    Start();
    Loop.Advance(1s);
    const Paper& card = *PaperOf(Game(), "a");
    const size_t seenA = States("a").size();
    const size_t seenB = States("b").size();
    // If house 0 happens to hold the called number, house 1 is sent instead, so the marking is
    // wrong on any card.
    MarkFor("a", Game().PieceNumber, card.Numbers[0] == Game().PieceNumber ? 1 : 0);  // a house of another number
    MarkFor("a", 0, FreeHouse);
    EXPECT_THAT(Game().Papers[0].GetedHouse, testing::ElementsAre(FreeHouse));
    // Two refusals bring two states to a, and none to b.
    EXPECT_THAT(States("a"), SizeIs(seenA + 2));
    EXPECT_THAT(States("b"), SizeIs(seenB));
    MarkFor("b", 0, FreeHouse);  // a move for another card never gets this far
    // Here b sends a move in the name of a, which must bring a no state.
    Send("b", Net_DebarnaMove{DedevovMove{"a", RoomId, 0, 0}});
    EXPECT_THAT(States("a"), SizeIs(seenA + 2));
}

TEST_F(DedevovServerTest, TheFirstFullLineWinsAndEndsTheGame) {
    Start({"a", "b"});
    while (Room().IsInGame() && Loop.AdvanceUntil([&] { return States("a").back().NewPiece; }, 1min)) {
        MarkLastCall("a");
        // The marking of a may have ended the game, and then b has nothing left to mark.
        if (!Room().IsInGame()) break;
        MarkLastCall("b");
        // If neither card has the number, the newest state of a still says NewPiece and the wait
        // above could end at once. This step keeps the clock moving.
        Loop.Advance(1ms);
    }
    ASSERT_FALSE(Room().IsInGame());
    const DedevovGame last = States("a").back();
    ASSERT_FALSE(last.WinPlayer.IsNull());
    EXPECT_TRUE(CheckWin(*PaperOf(last, last.WinPlayer)));
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_THAT(Store.Credits[0].Winners, testing::ElementsAre(last.WinPlayer.Str()));
    EXPECT_EQ(Store.Credits[0].GameIndex, GameIndex);
}

TEST_F(DedevovServerTest, RobotsMarkOneSecondAfterACallAndNeverOlderNumbers) {
    Start({"a", "robot1"}, 7);
    Loop.Advance(1s);
    int robotMarks = 0;
    while (Room().IsInGame()) {
        const int number = Game().PieceNumber;
        // A copy, because the robot's card changes while the clock advances.
        const Paper before = *PaperOf(Game(), "robot1");
        Loop.Advance(999ms);
        ASSERT_EQ(PaperOf(Game(), "robot1")->GetedHouse, before.GetedHouse);
        Loop.Advance(1ms);
        if (!Room().IsInGame()) break;
        const Paper& after = *PaperOf(Game(), "robot1");
        const bool onCard = std::ranges::count(before.Numbers, number) > 0;
        // The bool adds 1 or 0: the robot gains exactly one mark if the number is on its card, and
        // otherwise none.
        ASSERT_EQ(after.GetedHouse.size(), before.GetedHouse.size() + onCard) << number;
        if (onCard) EXPECT_EQ(after.Numbers[after.GetedHouse.back()], number);
        robotMarks += onCard;
        // With the second spent above this makes 7 seconds, so each pass begins right at a call.
        Loop.Advance(6s);
    }
    // Nobody else marks, so the robot wins with a line of its own markings.
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_THAT(Store.Credits[0].Winners, testing::ElementsAre("robot1"));
    EXPECT_GE(robotMarks, 4);
}

TEST_F(DedevovServerTest, IdlePeopleEndTheGameOneIntervalAfterTheLastCall) {
    Start({"a", "b"}, 7);
    // Call n comes at 1 + (n - 1) * 7 seconds, which puts the 75th at 519.
    Loop.Advance(1s + 74 * 7s);
    ASSERT_THAT(Game().SendedNumbers, SizeIs(75));
    ASSERT_TRUE(Room().IsInGame());
    // The last number can still be marked for a whole interval, so the game must not end with the
    // call itself.
    Loop.Advance(6999ms);
    EXPECT_TRUE(Room().IsInGame());
    Loop.Advance(1ms);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, SizeIs(0));
}

TEST_F(DedevovServerTest, RobotsPlayOnAfterAnExitUntilOneIsLeft) {
    Start({"a", "b", "robot1"});
    Loop.Advance(1s);
    // Two players remain, b and the robot, which is just enough to go on.
    Act("a", RoomActionType::ExitGame);
    ASSERT_TRUE(Room().IsInGame());
    EXPECT_FALSE(States("b").back().NewPiece);  // told of the exit
    // Nobody marks for b, so only the robot can fill a line. All the calls are over within nine
    // minutes, well inside the hour.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 1h));
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_THAT(Store.Credits[0].Winners, testing::ElementsAre("robot1"));
    // Walking out counts as a loss, even though the game was decided later.
    EXPECT_THAT(Store.Credits[0].Losers, testing::Contains("a"));
}

TEST_F(DedevovServerTest, AnExitLeavingOnePlayerEndsWithoutResult) {
    Start({"a", "b"});
    Loop.Advance(1s);
    Act("a", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, SizeIs(0));
}

TEST_F(DedevovServerTest, FewerThanTwoPlayersStartNothing) {
    Start({"a"});
    EXPECT_FALSE(Room().IsInGame());
    // No state goes out either, so the lone player never sees a table.
    EXPECT_TRUE(States("a").empty());
}

}  // namespace
}  // namespace pelmix::dedevov
