/*
 * Runs the dots server inside a test room and checks what it keeps and what it sends. Start seats
 * the players, Line sends a move as a client would, Game reads the server's own record, and States
 * gives what one player has been sent. Time passes only when a test advances Loop, so time-outs
 * come at exact moments.
 */
#include "games/board/dots/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::dots {
namespace {

using testing::SizeIs;

class DotServerTest : public testing::Test, public RoomBed {
protected:
    DotServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"a", "b", "c"}, int numdast = 4) {
        StartGame({.roomType = GameKey, .numdast = numdast}, seats);
    }
    // A reference to the live record, so it shows later moves too. The cast relies on the room
    // having been started with this game's key.
    const Net_DotGameMsg_Server& Game() { return static_cast<DotsServer&>(*Room().GameServer()).Truth(); }
    // Everything sent to the player since the start. Reading does not use it up, so counts taken
    // before and after a move can be compared.
    std::vector<Net_DotGameMsg_Server> States(const std::string& userId) {
        return GameDataOf<Net_DotGameMsg_Server>(userId);
    }
    void Line(const std::string& userId, int p1, int p2) {
        Send(userId, Net_DotGameMsg_Client{userId, RoomId, userId, {p1, p2}});
    }
};

TEST_F(DotServerTest, GridFromTheRoomAndABoxKeepsTheTurn) {
    Start({"a", "b"}, 0);
    EXPECT_EQ(Game().squaresNum, 4);
    EXPECT_EQ(FreeLines(Game()).size(), 40u);
    Line("a", 0, 1);
    Line("b", 0, 5);
    Line("a", 1, 6);
    Line("b", 5, 6);
    EXPECT_EQ(Game().playersInfo[1].score, 1);
    EXPECT_EQ(Game().nobat, "b");
    // The three moves below must be refused silently: no new state for "a", and the counter stays
    // at the four lines drawn.
    const size_t seen = States("a").size();
    Line("a", 10, 11);  // out of turn
    Line("b", 0, 1);    // drawn
    Line("b", 6, 12);   // diagonal
    EXPECT_EQ(States("a").size(), seen);
    EXPECT_EQ(Game().level, 4);
}

TEST(DotServerGrid, TheRoomsNumberGivesTheGrid) {
    const struct {
        int Numdast, Squares;
        size_t Lines;
    } cases[] = {{0, 4, 40}, {3, 4, 40}, {4, 4, 40}, {6, 6, 84}, {12, 9, 180}};
    // A new room for each case, so `states[0]` is the first state of that room's game.
    for (const auto& [numdast, squares, lines] : cases) {
        RoomBed bed({ServerEntry()});
        bed.StartGame({.roomType = GameKey, .numdast = numdast}, {"a", "b"});
        const auto states = bed.GameDataOf<Net_DotGameMsg_Server>("a");
        ASSERT_FALSE(states.empty()) << numdast;
        EXPECT_EQ(states[0].squaresNum, squares) << numdast;
        EXPECT_EQ(FreeLines(states[0]).size(), lines) << numdast;
    }
}

TEST_F(DotServerTest, AnIdlePlayerGetsAMistakeAndASafeLineAndIsOutAtTheThird) {
    Start();
    Loop.Advance(11s);
    // The mistake is counted at 11 seconds, and the line is drawn for him half a second later.
    // Between the two the grid is still empty.
    EXPECT_EQ(Game().playersInfo[0].mistakes, 1);
    EXPECT_TRUE(Game().lines.empty());
    Loop.Advance(500ms);
    ASSERT_THAT(Game().lines, SizeIs(1));
    EXPECT_EQ(Game().nobat, "b");
    Line("b", 20, 21);
    Line("c", 23, 24);
    // Both steps of the second time-out at once: 11 s and 500 ms.
    Loop.Advance(11500ms);
    Line("b", 3, 4);
    Line("c", 8, 9);
    EXPECT_EQ(Game().playersInfo[0].mistakes, 2);
    const int level = Game().level;
    Loop.Advance(11s);
    // The third: he is still listed, for his own table, and the turn moves on with a new move counter.
    EXPECT_EQ(States("a").back().playersInfo[0].mistakes, 3);
    EXPECT_EQ(States("c").back().nobat, "b");
    EXPECT_GT(Game().level, level);
    // The next line drops "a" from the list; two players remain, so the game goes on.
    Line("b", 15, 16);
    EXPECT_THAT(Game().playersInfo, SizeIs(2));
    EXPECT_EQ(Game().nobat, "c");
    EXPECT_TRUE(Room().IsInGame());
}

TEST_F(DotServerTest, TheStateIsSentAgainOnlyToWhoAsks) {
    Start();
    // The dots -1 and 0 make no valid line, so the message can only ask. "c" then has two states,
    // the first from the start.
    Send("c", Net_DotGameMsg_Client{"c", RoomId, AskForState, {-1, 0}});
    EXPECT_THAT(States("c"), SizeIs(2));
    EXPECT_THAT(States("a"), SizeIs(1));
}

TEST_F(DotServerTest, OneOrSixPlayersStartNothing) {
    for (const UserIds& seats : {UserIds{"a"}, UserIds{"a", "b", "c", "d", "e", "f"}}) {
        RoomBed bed({ServerEntry()});
        bed.StartGame({.roomType = GameKey}, seats);
        EXPECT_FALSE(bed.Room().IsInGame());
        EXPECT_TRUE(bed.GameDataOf<Net_DotGameMsg_Server>("a").empty());
    }
}

TEST_F(DotServerTest, AnIdlePlayerIsOutAndTheRobotsFinish) {
    Start({"a", "robot1", "robot2"});
    // "a" never moves: at his third time-out he is out, and the robots play on.
    ASSERT_TRUE(Room().IsInGame());
    // The hour is loop time and a limit: a game still running after it fails the test.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 1h));
    EXPECT_EQ(States("a").back().playersInfo[0].mistakes, 3);
    // The last state he was sent is the one that put him out, not the one that ended the game.
    EXPECT_FALSE(States("a").back().endGame);
    EXPECT_THAT(Store.Credits, SizeIs(1));
}

}  // namespace
}  // namespace pelmix::dots
