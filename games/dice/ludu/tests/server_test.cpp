/*
 * Runs the server in a room bed with a test clock and a store that records credits. Start seats
 * the players, Do sends a player's move, and the tests read the result from the game's own state,
 * from the records each player received, or from the store. Pawns and turns are often written
 * straight into the state to reach a position quickly. Once a game may have ended, the room is
 * looked up with FindRoom, since it may be gone.
 */
#include "games/dice/ludu/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::ludu {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class LuduServerTest : public testing::Test, public RoomBed {
public:
    LuduServerTest() : RoomBed({ServerEntry()}) {}

    // The second option switches team mode on.
    void Start(const UserIds& seats, std::vector<bool> options = {false, false}) {
        Net_primaryRoom room{.roomType = GameKey};
        room.BoolianList = std::move(options);
        StartGame(room, seats);
    }
    LuduGameServer& Game() { return static_cast<LuduGameServer&>(*Room().GameServer()); }
    // Gives a reference into the game's own list, so a test can set pawns and turns through it.
    // When a player leaves, those after him move down one place, so an index must be worked out
    // anew.
    Client& Player(int index) { return Game().Truth().Table.Clients[index]; }
    std::vector<ServerActionData> Records(const std::string& userId) { return GameDataOf<ServerActionData>(userId); }
    // By default the message names its sender; a different name lets a test send a move in another
    // player's name.
    void Do(const std::string& userId, ClientAction action, int pawn = 0, bool teammate = false,
            const std::string& named = "") {
        Send(userId, Net_LuduMove{{RoomId, named.empty() ? userId : named, action, pawn, teammate}});
    }
};

TEST_F(LuduServerTest, TwoPlayersAreBlueAndYellowAndTheSecondSeatStarts) {
    Start({"a", "b"});
    EXPECT_EQ(Player(0).clientColor, ClientColor::Blue);
    EXPECT_EQ(Player(1).clientColor, ClientColor::Yellow);
    const ServerActionData first = Records("a").at(0);
    EXPECT_EQ(first.Turn, "b");
    EXPECT_EQ(first.AllClients[0].id, "a");
    // Each player finds his own entry first in the record made for him.
    EXPECT_EQ(Records("b").at(0).AllClients[0].id, "b");
    // An idle player loses his turn after 10 s.
    Loop.Advance(9999ms);
    EXPECT_EQ(Game().Truth().ClientTurn, 1);
    Loop.Advance(1ms);
    EXPECT_EQ(Game().Truth().ClientTurn, 0);
    // Three rounds in which nobody rolls end the game without a result.
    Loop.Advance(49s);
    EXPECT_TRUE(Room().IsInGame());
    Loop.Advance(1s);
    EXPECT_FALSE(FindRoom() && FindRoom()->IsInGame());
    EXPECT_THAT(Store.Credits, IsEmpty());
}

TEST_F(LuduServerTest, RefusedActionsChangeNothing) {
    Start({"a", "b"});
    Do("a", ClientAction::RollDice);                 // out of turn
    Do("a", ClientAction::RollDice, 0, false, "b");  // naming the player on turn
    Do("b", ClientAction::SelectPawn, 0);            // no choice is open
    EXPECT_TRUE(Player(1).isClientTurn);
    // The one record is that of the start: a refused action sends nothing to the players.
    EXPECT_THAT(Records("a"), SizeIs(1));
}

TEST_F(LuduServerTest, ASixOffersEveryBasePawnAndAnIdleChoiceMovesTheFirst) {
    Start({"a", "b"});
    for (int i = 0; i < 100 && Player(1).lastDice != 6; ++i) {
        // The die cannot be set, so he rolls until a 6 comes. A roll ends his turn, which is
        // therefore handed back by hand each time.
        Player(1).isClientTurn = true;
        Do("b", ClientAction::RollDice);
    }
    ASSERT_EQ(Player(1).lastDice, 6);
    ASSERT_TRUE(Player(1).isSelectingPawn);
    EXPECT_THAT(*Records("a").back().SelectablePawns, testing::ElementsAre(0, 1, 2, 3));
    Do("b", ClientAction::SelectPawn, 7);  // not a pawn
    EXPECT_TRUE(Player(1).isSelectingPawn);
    // The choice has its own limit of 10 s, after which the server moves the first pawn offered.
    Loop.Advance(10s);
    EXPECT_EQ(Player(1).pawns[0], Values::YellowStartPoint);
    EXPECT_EQ(Records("a").back().ServerAction, ServerAction::TurnPlayed);
    EXPECT_TRUE(Records("a").back().NoRoll);
    // One step out of base: 0.7 s, then a second; and the 6 gives another turn.
    Loop.Advance(1699ms);
    EXPECT_FALSE(Player(1).isClientTurn);
    Loop.Advance(1ms);
    EXPECT_TRUE(Player(1).isClientTurn);
}

TEST_F(LuduServerTest, AMoveHandsOverAfterItsWalkAndLongerAfterAKill) {
    for (const bool kill : {false, true}) {
        // The fixture is built once for a test, but each pass needs a fresh room, so it makes its
        // own. TestBody is pure virtual in testing::Test and has to be defined before the type can
        // be created.
        struct Bed : LuduServerTest {
            void TestBody() override {}
        } bed;
        bed.Start({"a", "b"});
        bed.Player(1).pawns = {40, 75, 75, 75};  // One pawn can move: it goes at once.
        bed.Player(0).pawns = {kill ? 0 : Base, Base, Base, Base};
        for (int i = 0; i < 100; ++i) {
            bed.Player(1).isClientTurn = true;
            // A throw other than 3 has moved the pawn, so both sides are put back before the next
            // try: 40 + 3 = 43 must be the move that counts.
            bed.Player(1).pawns[0] = 40;
            bed.Player(0).pawns[0] = kill ? 43 : Base;
            bed.Do("b", ClientAction::RollDice);
            if (bed.Player(1).lastDice == 3) break;
        }
        ASSERT_EQ(bed.Player(1).pawns[0], 43);
        EXPECT_EQ(bed.Player(0).pawns[0], Base);
        // A kill adds 3 s to the 2.3 s of a plain walk of three steps. The two advances below pin
        // the hand-over to the millisecond.
        const Duration pause = kill ? 5300ms : 2300ms;
        bed.Loop.Advance(pause - 1ms);
        EXPECT_EQ(bed.Game().Truth().ClientTurn, 1);
        bed.Loop.Advance(1ms);
        EXPECT_EQ(bed.Game().Truth().ClientTurn, 0);
    }
}

TEST_F(LuduServerTest, TheLastPawnHomeEndsTheGameAtTheHandOver) {
    Start({"a", "b"});
    // Yellow's last square is 75, so only a 1 brings the pawn home from 74; higher throws leave it
    // where it is.
    Player(1).pawns = {74, 75, 75, 75};
    for (int i = 0; i < 100 && Player(1).pawns[0] != 75; ++i) {
        Player(1).isClientTurn = true;
        Do("b", ClientAction::RollDice);
    }
    ASSERT_EQ(Player(1).pawns[0], 75);
    // The win is settled only at the hand-over, after the walk has been shown.
    EXPECT_TRUE(Room().IsInGame());
    Loop.Advance(2s);
    EXPECT_FALSE(FindRoom() && FindRoom()->IsInGame());
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"b"});
    EXPECT_EQ(Store.Credits[0].GameIndex, GameIndex);
}

TEST_F(LuduServerTest, TeamsWinTogetherAndAPartnerLeavingMidChoiceStallsNothing) {
    Start({"a", "b", "c", "d"}, {false, true});
    EXPECT_TRUE(Game().Truth().Table.TeamMode);
    // Red (d) is on turn; Yellow (b) is his partner.
    Player(3).pawns = {Base, 69, 69, 69};
    for (int i = 0; i < 100 && !Player(3).isSelectingPawn; ++i) {
        Player(3).isClientTurn = true;
        Do("d", ClientAction::RollDice);
    }
    ASSERT_TRUE(Player(3).isSelectingPawn);
    ASSERT_EQ(Player(3).lastDice, 6);
    EXPECT_THAT(*Records("a").back().SelectableTeammatePawns, testing::ElementsAre(0, 1, 2, 3));
    Act("b", RoomActionType::ExitGame);
    ASSERT_TRUE(Room().IsInGame());
    // His own base pawn is still offered; the idle choice takes it.
    Loop.Advance(10s);
    // Yellow has left the list, so Red, who was at 3, is now at 2.
    EXPECT_EQ(Player(2).pawns[0], Values::RedStartPoint);
}

TEST_F(LuduServerTest, APartnerLeavingWhenOnlyHisPawnsAreOfferedHandsOver) {
    Start({"a", "b", "c", "d"}, {false, true});
    for (int i = 0; i < 100 && !Player(3).isSelectingPawn; ++i) {
        // From 66 a throw of up to 3 moves the pawn, so it is put back before each roll. A 6 would
        // overshoot 69, which leaves only the partner's base pawns on offer.
        Player(3).pawns = {66, 69, 69, 69};  // A 6 moves none of Red's own.
        Player(3).isClientTurn = true;
        Do("d", ClientAction::RollDice);
    }
    ASSERT_TRUE(Player(3).isSelectingPawn);
    EXPECT_THAT(*Records("a").back().SelectablePawns, IsEmpty());
    Act("b", RoomActionType::ExitGame);
    // The 6 was rolled, so Red plays again.
    EXPECT_FALSE(Player(2).isSelectingPawn);
    EXPECT_TRUE(Player(2).isClientTurn);
    EXPECT_EQ(Player(2).clientId, "d");
}

TEST_F(LuduServerTest, BothPartnersWin) {
    Start({"a", "b", "c", "d"}, {false, true});
    Player(3).pawns = {68, 69, 69, 69};
    for (int i = 0; i < 100 && Player(3).pawns[0] != 69; ++i) {
        Player(3).isClientTurn = true;
        Do("d", ClientAction::RollDice);
    }
    Loop.Advance(2s);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    // One throw of 1 takes Red's last pawn from 68 to 69, and Yellow is credited with him although
    // his own pawns are not home.
    EXPECT_THAT(Store.Credits[0].Winners, testing::UnorderedElementsAre("d", "b"));
}

TEST_F(LuduServerTest, AnExitLeavingOneHumanCancels) {
    // When a leaves, b is the only human beside the robot, so the game is cancelled without a
    // credit.
    Start({"a", "b", "robot1"});
    Act("a", RoomActionType::ExitGame);
    EXPECT_FALSE(FindRoom() && FindRoom()->IsInGame());
    EXPECT_THAT(Store.Credits, IsEmpty());
}

// Only players still in the game decide a cancel: a leaver's vote neither counts nor can be cast.
TEST(LuduCancelVote, CountsOnlyPlayersStillInTheGame) {
    const struct {
        const char* Name;
        bool VoteBeforeLeaving;
        std::vector<std::string> Votes;
        bool Cancelled;
    } cases[] = {
        {"a leaver's old vote and one more", true, {"a"}, false},
        {"a leaver's new vote and one more", false, {"c", "a"}, false},
        {"two of the three still in play", true, {"a", "b"}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        RoomBed bed({ServerEntry()});
        bed.StartGame(Net_primaryRoom{.roomType = GameKey}, {"a", "b", "c", "d"});
        if (test.VoteBeforeLeaving) bed.Act("c", RoomActionType::RequestCancel);
        bed.Act("c", RoomActionType::ExitGame);
        ASSERT_TRUE(bed.Room().IsInGame());
        // With c gone three players remain. One vote from a is not enough, whether c voted before
        // or after leaving, while a and b together cancel.
        for (const std::string& id : test.Votes) bed.Act(id, RoomActionType::RequestCancel);
        EXPECT_EQ(!bed.Room().IsInGame(), test.Cancelled);
        EXPECT_THAT(bed.Store.Credits, IsEmpty());
    }
}

}  // namespace
}  // namespace pelmix::ludu
