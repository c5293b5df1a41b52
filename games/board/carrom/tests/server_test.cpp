/*
 * Plays carrom through a real room on a clock that the tests advance by hand, and checks what each
 * user is sent and how the store is credited. A test seats the players with Start, moves time with
 * Loop.Advance, sends strikes as a client would, and reads the answers back through Records. Some
 * tests also reach into the live match, to set scores or spoil the physics before a strike. A
 * second fixture holds back the run of a strike, so that a user can come or leave in the middle of
 * it.
 */
#include "games/board/carrom/server.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "testing/games/held_pool.h"
#include "testing/games/room_bed.h"

namespace pelmix::carrom {
namespace {

using namespace decimal_literals;
using testing::SizeIs;

class CarromServerTest : public testing::Test, public RoomBed {
protected:
    // The executor goes on to RoomBed; CarromStrikeOffQueueTest passes its held pool here to
    // decide when a strike is played out.
    explicit CarromServerTest(Executor* thinking = nullptr) : RoomBed({ServerEntry()}, 1, QuietSettings(), thinking) {}

    void Start(const UserIds& seats = {"a", "b"}, int gameType = 0, int numdast = 150) {
        StartGame({.roomType = GameKey, .numdast = numdast, .GameType = gameType}, seats);
    }
    // Null once the room is gone or was never started, which is how the tests see that a game did
    // not start or has ended.
    CarromServer* Server() { return FindRoom() ? dynamic_cast<CarromServer*>(Room().GameServer()) : nullptr; }
    // Dereferences Server() unchecked, so call it only while the room exists.
    const Match& Game() { return Server()->Truth().Match; }
    // Returns copies of what the user has been sent so far; call it again after time moves or a
    // message goes out.
    std::vector<ServerActionData> Records(const std::string& userId, CaromServerAction action) {
        std::vector<ServerActionData> found;
        for (const ServerActionData& data : GameDataOf<ServerActionData>(userId)) {
            if (data.ServerAction == action) found.push_back(data);
        }
        return found;
    }
    // Position and angle are in the sender's own view. An empty `as` signs the strike with the
    // sender's id; another value puts that id in the record while the message still comes from
    // `from`.
    void Strike(const std::string& from, float position, float angle, float power, const std::string& as = "") {
        Send(from, Net_CaromData{.clientActionData = {.RoomId = RoomId,
                                                      .ClientId = as.empty() ? from : as,
                                                      .StrikePos = position,
                                                      .StrikeAngle = angle,
                                                      .StrikePower = power}});
    }
};

TEST_F(CarromServerTest, TwoPlayersStartWithTheBoardAndSeatZeroHalfASecondLater) {
    Start();
    const auto coins = Records("a", CaromServerAction::UpdateCoins);
    ASSERT_THAT(coins, SizeIs(1));
    ASSERT_THAT(*coins[0].Coins, SizeIs(20));
    // The striker leads the list, ahead of the 19 coins, and already stands on seat 0's baseline.
    EXPECT_EQ((*coins[0].Coins)[0].position, simphys::Vector2(0, -1.8_dec));
    EXPECT_EQ(coins[0].ClientId, "a");
    EXPECT_EQ(coins[0].Clients[1].rotation, 180);
    EXPECT_EQ(coins[0].Clients[1].name, "b");
    EXPECT_EQ(Records("b", CaromServerAction::UpdateCoins)[0].ClientId, "b");
    // One millisecond short of the half second, then the last one, pins the delay from both sides.
    Loop.Advance(499ms);
    EXPECT_THAT(Records("a", CaromServerAction::SetTurn), SizeIs(0));
    Loop.Advance(1ms);
    const auto turn = Records("b", CaromServerAction::SetTurn);
    ASSERT_THAT(turn, SizeIs(1));
    EXPECT_EQ(turn[0].Turn, "a");
    EXPECT_EQ(turn[0].StrikePosition, (simphys::FloatVector2{0, -1.8f}));
    // Thirty idle seconds pass the turn.
    Loop.Advance(30s);
    ASSERT_THAT(Records("a", CaromServerAction::SetTurn), SizeIs(2));
    EXPECT_EQ(Records("a", CaromServerAction::SetTurn)[1].Turn, "b");
}

TEST_F(CarromServerTest, OnlyTwoOrFourPlayersStart) {
    Start({"a", "b", "c"});
    // With three seats there is no carrom server, and nobody is sent a record.
    EXPECT_EQ(Server(), nullptr);
    EXPECT_THAT(GameDataOf<ServerActionData>("a"), SizeIs(0));
}

TEST_F(CarromServerTest, AStrikeFromASideSeatIsMadeInBoardTerms) {
    Start({"a", "b", "c", "d"});
    Loop.Advance(500ms);
    Loop.Advance(30s);  // Seat 0 lets his time run out.
    Strike("b", 0.5f, 10, 0.1f);
    const auto strikes = Records("c", CaromServerAction::Strike);
    ASSERT_THAT(strikes, SizeIs(1));
    // Seat 1 of four looks at the board turned by a quarter: 0.5 along its baseline becomes (-1.8,
    // -0.5), and its angle 10 becomes 10 - 90 = -80. The power needs no turning.
    EXPECT_EQ(strikes[0].StrikePosition, (simphys::FloatVector2{-1.8f, -0.5f}));
    EXPECT_EQ(strikes[0].StrikeAngle, -80);
    EXPECT_EQ(strikes[0].StrikePower, 0.1f);
    // State 1 is an open turn, as OpenTurn reads it; an accepted strike moves it to 2, and a
    // further strike is then ignored.
    EXPECT_EQ(Game().Clients[1].TurnState, 2);
    // A second strike in the same turn changes nothing.
    Strike("b", 0, 0, 0.2f);
    EXPECT_THAT(Records("c", CaromServerAction::Strike), SizeIs(1));
}

TEST_F(CarromServerTest, ForgedAndBrokenStrikesChangeNothingAndTheTurnStillComes) {
    Start();
    Loop.Advance(500ms);
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    Strike("b", 0, 0, 0.2f);       // Out of turn.
    Strike("b", 0, 0, 0.2f, "a");  // In another's name.
    Strike("a", nan, 0, 0.2f);     // Not numbers.
    Strike("a", 0, infinity, 0.2f);
    Strike("a", 0, 0, nan);
    Watch("w");
    Strike("w", 0, 0, 0.2f, "a");
    EXPECT_THAT(Records("a", CaromServerAction::Strike), SizeIs(0));
    // Still open: a refused strike must neither use up the turn nor stop its clock, so the thirty
    // seconds below pass it to b.
    EXPECT_EQ(Game().Clients[0].TurnState, 1);
    Loop.Advance(30s);
    EXPECT_EQ(Records("a", CaromServerAction::SetTurn).back().Turn, "b");

    // Too much power and too far along the baseline are held to what a table can send.
    Strike("b", 9, 0, 1000);
    const auto strikes = Records("a", CaromServerAction::Strike);
    ASSERT_THAT(strikes, SizeIs(1));
    EXPECT_EQ(strikes[0].StrikePower, 0.2f);
    // 9 is cut to the reach of 1.41, and seat 1 of two sees the board turned half round, so it
    // becomes -1.41 at y 1.8.
    EXPECT_EQ(strikes[0].StrikePosition, (simphys::FloatVector2{-1.41f, 1.8f}));
    // A strike during the play-out is ignored; the next turn comes.
    Strike("b", 0, 0, 0.2f);
    // Counted before the play-out, so that the wait below ends at the next turn and not at one
    // already sent.
    const size_t turns = Records("a", CaromServerAction::SetTurn).size();
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return Records("a", CaromServerAction::SetTurn).size() > turns; }, 120s));
    EXPECT_THAT(Records("a", CaromServerAction::Strike), SizeIs(1));
    EXPECT_EQ(Records("a", CaromServerAction::SetTurn).back().Turn, "a");
}

TEST_F(CarromServerTest, TheReplayWaitFollowsTheSteps) {
    Start();
    Loop.Advance(500ms);
    Strike("a", 0.3f, 5, 0.2f);
    Loop.RunUntilIdle();
    // Read only after the loop has run idle, since the step count is known once the strike has
    // been played out.
    const int steps = Server()->Truth().LastSteps;
    ASSERT_GT(steps, 0);
    // A twentieth of the steps is taken off in whole numbers before the division by 30. With 600
    // steps: 600 - 30 = 570, 570 / 30 = 19, half of that is 9.5, and the two pauses make it 13.5
    // seconds.
    const auto wait = std::chrono::duration<float>((steps - steps / 20) / 30.0f * 0.5f + 2.0f + 2.0f);
    const size_t turns = Records("a", CaromServerAction::SetTurn).size();
    // Stops 10 ms early and then goes 10 ms past, which leaves room for the rounding of the float
    // seconds.
    Loop.Advance(std::chrono::duration_cast<Duration>(wait) - 10ms);
    EXPECT_THAT(Records("a", CaromServerAction::SetTurn), SizeIs(turns));
    Loop.Advance(20ms);
    EXPECT_THAT(Records("a", CaromServerAction::SetTurn), SizeIs(turns + 1));
}

TEST_F(CarromServerTest, AStrikeThatNeverRestsOrFailsIsStoppedAndTheTurnPasses) {
    for (const bool overflow : {false, true}) {
        SCOPED_TRACE(overflow);
        Start();
        Loop.Advance(500ms);
        // The reference is used again after the strike, so the same match must live until the room
        // is left at the end of the pass.
        Match& match = Server()->Truth().Match;
        if (overflow) {
            // A speed at the top of the number range makes the arithmetic of the run fail, where
            // the other pass makes it endless.
            match.Board->Coins[5].Entity.Velocity = {Decimal::Largest(), 0};
        } else {
            // Without friction and pockets the pieces run for ever.
            match.Board->Space.Settings.Friction = 1;
            for (Hole& hole : match.Board->Holes) hole.Entity.Position = {100, 100};
        }
        Strike("a", 0, 0, 0.2f);
        // The opening turn is the first record and the one after the strike is the second.
        ASSERT_TRUE(Loop.AdvanceUntil([&] { return Records("a", CaromServerAction::SetTurn).size() == 2; }, 120s));
        // Whatever stopped the run, the pieces must be left at rest, or the next turn would start
        // on a moving board.
        EXPECT_FALSE(match.Board->AnyMoving(Decimal()));
        // Only the endless run has to reach the step limit; a failed one may stop sooner.
        if (!overflow) EXPECT_EQ(Server()->Truth().LastSteps, CarromTurns::MostSteps);
        EXPECT_EQ(Records("a", CaromServerAction::SetTurn).back().Turn, "b");
        // Ends this game so that the next pass can start a new one. Clearing the sent records then
        // lets the count of two turns begin at zero again.
        Act("a", RoomActionType::ExitGame);
        ASSERT_EQ(Server(), nullptr);
        Hub.ClearSent();
    }
}

TEST_F(CarromServerTest, ALeaverLosesWithHisPartner) {
    Start({"a", "b", "c", "d"});
    Loop.Advance(500ms);
    Act("b", RoomActionType::ExitGame);
    const auto ended = Records("a", CaromServerAction::GameEnded);
    ASSERT_THAT(ended, SizeIs(1));
    // The number is the winning team. b sits in seat 1, so team 1 loses, and seats 0 and 2 win
    // together as team 0.
    EXPECT_EQ(ended[0].intData, 0);
    EXPECT_EQ(Server(), nullptr);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_THAT(Store.Credits[0].Winners, testing::ElementsAre("a", "c"));
    EXPECT_THAT(Store.Credits[0].Losers, testing::ElementsAre("b", "d"));
    EXPECT_EQ(Store.Credits[0].GameIndex, 23);
}

TEST_F(CarromServerTest, FreestyleEndsAtTheNextTurnChangeOnceATeamReachesTheTarget) {
    Start({"a", "b"}, 2, 150);
    Loop.Advance(500ms);
    Match& match = Server()->Truth().Match;
    // Scores written during an open turn end nothing by themselves; the winner is looked for when
    // the thirty seconds run out. 150 reaches the target and beats 140, while equal scores would
    // give no winner.
    match.Clients[0].Score = 150;
    match.Clients[1].Score = 140;
    Loop.Advance(30s);
    const auto ended = Records("b", CaromServerAction::GameEnded);
    ASSERT_THAT(ended, SizeIs(1));
    EXPECT_EQ(ended[0].intData, 0);
    // The record names a, whose turn ran out, and not b, who would have been next.
    EXPECT_EQ(ended[0].Turn, "a");
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].GameIndex, 23);
}

TEST_F(CarromServerTest, ARobotStrikesAQuarterOfASecondIntoItsTurn) {
    Start({"a", "robot1"});
    Loop.Advance(500ms);
    // Seat 0 stays idle, so the robot's turn opens exactly here; no strike may be out yet, and 250
    // ms later there must be one.
    Loop.Advance(30s);
    EXPECT_THAT(Records("a", CaromServerAction::Strike), SizeIs(0));
    Loop.Advance(250ms);
    const auto strikes = Records("a", CaromServerAction::Strike);
    ASSERT_THAT(strikes, SizeIs(1));
    EXPECT_GE(strikes[0].StrikePower, 0.14f);
    EXPECT_LE(strikes[0].StrikePower, 0.2f);
    // Seat 1's view is turned half round: its angles of -87 to 87 become 93 to 267.
    EXPECT_GE(strikes[0].StrikeAngle, 93);
    EXPECT_LE(strikes[0].StrikeAngle, 267);
    // The half turn only flips the sign of the place along the baseline, so the reach of 1.41
    // holds as it stands.
    EXPECT_LE(std::abs(strikes[0].StrikePosition.X), 1.41f);
}

TEST_F(CarromServerTest, AReturningPlayerIsSentTheBoardAndHisOpenTurn) {
    Start();
    Loop.Advance(500ms);
    Server()->Truth().Match.Board->Coins[4].Pocketed = true;
    Disconnect("a");
    // Cleared between leaving and coming back, so that what is counted below was sent because of
    // the login.
    Hub.ClearSent();
    Login("a");
    const auto sent = GameDataOf<ServerActionData>("a");
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(sent[0].ServerAction, CaromServerAction::UpdateCoins);
    // Coin 4 of the board is entry 5 of the record, because the striker takes entry 0.
    EXPECT_TRUE((*sent[0].Coins)[5].pocketed);
    EXPECT_EQ(sent[1].ServerAction, CaromServerAction::SetTurn);
    EXPECT_EQ(sent[1].Turn, "a");
    // Once the turn has passed to the other, the board alone.
    Loop.Advance(30s);
    Disconnect("a");
    Hub.ClearSent();
    Login("a");
    // Two records again: the board, and the open turn, which now names b as its holder.
    EXPECT_THAT(GameDataOf<ServerActionData>("a"), SizeIs(2));
    EXPECT_EQ(GameDataOf<ServerActionData>("a")[1].Turn, "b");
}

TEST_F(CarromServerTest, ASpectatorIsSentTheWholeBoardAsSeatZeroSeesIt) {
    Start();
    Loop.Advance(500ms);
    Watch("w");
    const auto seen = Records("w", CaromServerAction::UpdateCoins);
    ASSERT_THAT(seen, SizeIs(1));
    // The record is addressed to seat 0's id, so the spectator gets that player's view.
    EXPECT_EQ(seen[0].ClientId, "a");
    EXPECT_THAT(*seen[0].Coins, SizeIs(20));
    // He comes in during a turn: he is told whose it is, and where that striker stands.
    const auto sent = GameDataOf<ServerActionData>("w");
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(sent[1].ServerAction, CaromServerAction::SetTurn);
    EXPECT_EQ(sent[1].Turn, "a");
    EXPECT_EQ(sent[1].ClientId, "a");
    EXPECT_EQ(sent[1].StrikePosition, Records("a", CaromServerAction::SetTurn).back().StrikePosition);
}

// A strike plays out on a pool that the test runs by hand; a base of its own, so that the pool is there before the
// room.
struct HeldStrikes {
    HeldPool Strikes;
};

// Bases are built in the order listed and destroyed in reverse. HeldStrikes must stay first: the
// pool then exists when its address is passed on, and outlives the room that uses it.
class CarromStrikeOffQueueTest : public HeldStrikes, public CarromServerTest {
protected:
    CarromStrikeOffQueueTest() : CarromServerTest(&Strikes) {}

    // Keeps the order of the record, striker first. Only for records that carry coins, since the
    // list is dereferenced.
    std::vector<simphys::Vector2> Places(const ServerActionData& data) {
        std::vector<simphys::Vector2> places;
        for (const CoinData& coin : *data.Coins) places.push_back(coin.position);
        return places;
    }
};

TEST_F(CarromStrikeOffQueueTest, ASpectatorWhoComesDuringAStrikeSeesThePiecesWhereTheyStood) {
    Start();
    Loop.Advance(500ms);
    std::vector<simphys::Vector2> before = Places(Records("a", CaromServerAction::UpdateCoins).back());
    Strike("a", 0.3f, 5, 0.2f);
    // The strike has been accepted but its run is still waiting, so the match is now between the
    // strike and its result.
    ASSERT_THAT(Strikes.Held, SizeIs(1));
    Watch("w");
    const auto seen = Records("w", CaromServerAction::UpdateCoins);
    ASSERT_THAT(seen, SizeIs(1));
    // The striker stands where it is struck from.
    before[0] = simphys::ToSimPhysVector(Records("a", CaromServerAction::Strike)[0].StrikePosition);
    EXPECT_EQ(Places(seen[0]), before);

    Strikes.RunAll();
    // The watcher came after the strike, when no turn was open to be told of, so his first SetTurn
    // marks the end of the play-out.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Records("w", CaromServerAction::SetTurn).empty(); }, 30s));
    const std::vector<simphys::Vector2> after = Places(Records("w", CaromServerAction::UpdateCoins).back());
    EXPECT_NE(after, before);
    // Players and spectators must end up with the same board.
    EXPECT_EQ(after, Places(Records("a", CaromServerAction::UpdateCoins).back()));
    EXPECT_FALSE(Game().Board->AnyMoving(Decimal()));
}

TEST_F(CarromStrikeOffQueueTest, APlayerWhoLeavesDuringAStrikeLosesAtOnceAndTheRunIsDropped) {
    Start();
    Loop.Advance(500ms);
    Strike("a", 0.3f, 5, 0.2f);
    ASSERT_THAT(Strikes.Held, SizeIs(1));
    Act("a", RoomActionType::ExitGame);
    const auto ended = Records("b", CaromServerAction::GameEnded);
    ASSERT_THAT(ended, SizeIs(1));
    EXPECT_EQ(ended[0].intData, 1);
    EXPECT_EQ(Server(), nullptr);
    // Taken before the held run is let go, so that one late record would change the count.
    const std::size_t sent = GameDataOf<ServerActionData>("b").size();
    // The run now finishes after its room is gone. Its result must be dropped without a record or
    // a crash report; the thirty seconds give a late answer or a leftover timer time to show
    // itself.
    Strikes.RunAll();
    Loop.Advance(30s);
    EXPECT_THAT(GameDataOf<ServerActionData>("b"), SizeIs(sent));
    EXPECT_THAT(CrashReports(), testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::carrom
