/*
 * Plays billiard games through a real room on a simulated clock, with clients, spectators and
 * robots. A test calls Start, advances Loop, sends client messages with Act or Strike, and reads
 * what a given user was sent through Messages and Records; Game and Server give a view of the
 * server's own state. A turn opens about a second after the start or a decision, so tests advance
 * the clock before they strike. A strike stays in flight until the server's replay is decided,
 * which AwaitDecision waits for. The last fixture holds background work on a pool run by hand, to
 * act while a robot is thinking.
 */
#include "games/billiard/server.h"

#include <gmock/gmock.h>

#include <cmath>

#include "games/billiard/pool_points.h"
#include "protocol/chat_message.h"
#include "server/rooms/room_context.h"
#include "testing/games/held_pool.h"
#include "testing/games/room_bed.h"

namespace pelmix::billiard {
namespace {

using namespace decimal_literals;

class BilliardServerTest : public testing::Test, public RoomBed {
protected:
    // Plain tests leave thinking null. The robot thinking tests below pass in a pool that they run
    // themselves.
    explicit BilliardServerTest(Executor* thinking = nullptr)
        : RoomBed({ServerEntry()}, 1, QuietSettings(), thinking) {}

    // intList carries the turn time, and flags carry pro mode and pool points, in the order
    // Settings::Of reads them. A seat named like "robot1" is played by the server, and a seat left
    // out is filled with a robot.
    void Start(const UserIds& seats = {"a", "b"}, std::vector<int> intList = {}, std::vector<bool> flags = {}) {
        StartGame({.roomType = GameKey, .IntList = std::move(intList), .BoolianList = std::move(flags)}, seats);
    }
    // The cast is unchecked and the pointer is dereferenced, so this may be called only while the
    // room holds a billiard game. Conditions that may outlive the game have to ask
    // Room().IsInGame() first.
    BilliardServer& Server() { return static_cast<BilliardServer&>(*Room().GameServer()); }
    const Match& Game() { return Server().Truth().Game; }

    // Returns everything sent to the user so far and consumes nothing. Tests therefore take back()
    // for the latest message, or compare the size with an earlier count.
    std::vector<BilliardServerMessage> Messages(const std::string& user, BilliardServerAction action) {
        std::vector<BilliardServerMessage> found;
        for (const Net_BilliardData& data : GameDataOf<Net_BilliardData>(user))
            if (data.ServerMessage && data.ServerMessage->Action == action) found.push_back(*data.ServerMessage);
        return found;
    }
    // Record must be the type that belongs to the action, because the result of ReadAction is
    // dereferenced without a check.
    template <class Record>
    std::vector<Record> Records(const std::string& user, BilliardServerAction action) {
        std::vector<Record> records;
        for (const BilliardServerMessage& message : Messages(user, action))
            records.push_back(*ReadAction<Record>(message.ActionData));
        return records;
    }
    // The message goes out over the connection of user but names clientId as its sender. Left
    // empty, the two agree; a different id lets a test pose as somebody else.
    template <class Record>
    void Act(const std::string& user, BilliardClientAction action, const Record& record,
             const std::string& clientId = "") {
        Send(user, Net_BilliardData{.ClientMessage = BilliardClientMessage{clientId.empty() ? user : clientId, RoomId,
                                                                           action, ActionText(record)}});
    }
    void Strike(const std::string& user, float angle, float power, Vector2 cue = {0, -385}, Decimal hitX = {}) {
        Act(user, BilliardClientAction::Strike, client_action::Strike{cue, angle, power, hitX, {}});
    }
    // The replay and its pacing run on the clock; a strike is decided within a few seconds.
    void AwaitDecision() {
        // The test for a running game comes first because Server() needs one. A failed ASSERT in a
        // helper leaves the helper only, so the calling test still goes on.
        ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame() || !StrikeInFlight(Server().Truth()); }, 30s));
    }
};

TEST_F(BilliardServerTest, PlayerZeroBreaksAboutASecondAfterTheStart) {
    // Only one seat is taken, so the server adds the robot whose generated name is checked next.
    Start({"a"});
    EXPECT_THAT(Game().Clients[1].Id, testing::MatchesRegex("robot[0-9]{4}"));
    EXPECT_THAT(Records<server_action::Initialize>("a", BilliardServerAction::Initialize), testing::SizeIs(1));
    EXPECT_THAT(Messages("a", BilliardServerAction::TurnChange), testing::IsEmpty());
    Loop.Advance(1s);
    const auto turns = Records<server_action::TurnChange>("a", BilliardServerAction::TurnChange);
    ASSERT_THAT(turns, testing::SizeIs(1));
    EXPECT_EQ(turns[0].CurrentTurn, 0);
    EXPECT_EQ(turns[0].TimerTime, 30);
    EXPECT_TRUE(turns[0].IsBreaking);
    // Scores are sent in pool points games; here the field stays empty.
    EXPECT_FALSE(turns[0].Scores);
}

TEST_F(BilliardServerTest, AWeakBreakGivesTheOpponentTheCueBallInTheKitchen) {
    Start();
    Loop.Advance(1s);
    // At this power the cue ball stops before it reaches the rack, so the break touches nothing
    // and is a foul.
    Strike("a", 90, 0.05f);
    ASSERT_THAT(Records<server_action::Strike>("b", BilliardServerAction::Strike), testing::SizeIs(1));
    AwaitDecision();
    Loop.Advance(1s);
    const auto turn = Records<server_action::TurnChange>("b", BilliardServerAction::TurnChange).back();
    EXPECT_EQ(turn.CurrentTurn, 1);
    EXPECT_TRUE(turn.CanMoveCue);
    EXPECT_TRUE(turn.IsBreakFoul);
    EXPECT_FALSE(turn.IsBreaking);
    const auto notices = Records<server_action::ShowNotification>("b", BilliardServerAction::ShowNotification);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().Notification, BilliardNotification::CueBallNoHit);
    // A phone that comes back ten seconds into the turn, and a friend who comes to watch, are told so too, with the
    // time that is left.
    Loop.Advance(10s);
    Act("b", BilliardClientAction::RequestInitialize, client_action::RequestInitializeData{});
    const auto again = Records<server_action::TurnChange>("b", BilliardServerAction::TurnChange).back();
    EXPECT_TRUE(again.CanMoveCue);
    EXPECT_TRUE(again.IsBreakFoul);
    // 30 seconds less the 10 already played. The resent turn carries the remaining time and does
    // not restart the clock.
    EXPECT_EQ(again.TimerTime, 20);
    Watch("w");
    const auto seen = Records<server_action::FullStateSync>("w", BilliardServerAction::FullStateSync).back();
    EXPECT_TRUE(seen.CanMoveCue);
    EXPECT_TRUE(seen.IsBreakFoul);
    EXPECT_EQ(seen.TimerTime, 20);
    // With the cue ball in hand he may place it behind the kitchen line only.
    Strike("b", 90, 0.05f, {0, 0});
    EXPECT_EQ(Game().Current().TurnState, BilliardTurnState::ReadyToStrike);
    Strike("b", 90, 0.05f, {100, -500});
    EXPECT_EQ(Game().Current().TurnState, BilliardTurnState::Struck);
}

TEST_F(BilliardServerTest, RefusedMovesChangeNothingAndTheTimerRunsOn) {
    // A turn time of -5 is raised to the minimum of 10 seconds.
    Start({"a", "b"}, {-5});
    Watch("w");
    Loop.Advance(1s);
    EXPECT_EQ(Game().TurnTime, 10);
    const size_t strikes = Messages("b", BilliardServerAction::Strike).size();
    // Five strikes that must all be dropped: an angle that is no number, a hit point far off the
    // ball, a strike out of turn, and two sent under an id that is not the sender's own. The count
    // taken above must not grow.
    Strike("a", NAN, 0.5f);
    Strike("a", 90, 0.5f, {0, -385}, *Decimal::Parse("1e20"));
    Strike("b", 90, 0.5f);
    Act("b", BilliardClientAction::Strike, client_action::Strike{{0, -385}, 90, 0.5f, {}, {}}, "robot1234");
    Act("a", BilliardClientAction::Strike, client_action::Strike{{0, -385}, 90, 0.5f, {}, {}}, "b");
    // Aims out of the table are not passed on.
    Act("a", BilliardClientAction::StrikeUpdate, client_action::StrikeUpdate{90, 1e30f, 0, 0, 0});
    EXPECT_THAT(Messages("b", BilliardServerAction::StrikeUpdate), testing::IsEmpty());
    // A sound aim goes to the opponent and the spectator but is not echoed to the player who sent
    // it.
    Act("a", BilliardClientAction::StrikeUpdate, client_action::StrikeUpdate{90, 1, -3.85f, 0, 0});
    EXPECT_THAT(Messages("b", BilliardServerAction::StrikeUpdate), testing::SizeIs(1));
    EXPECT_THAT(Messages("w", BilliardServerAction::StrikeUpdate), testing::SizeIs(1));
    EXPECT_THAT(Messages("a", BilliardServerAction::StrikeUpdate), testing::IsEmpty());
    // A report of a strike that never was.
    client_action::StrikeResult report;
    for (int i = 0; i < 15; ++i) report.ColoredBalls.push_back({i, {}, true});
    Act("a", BilliardClientAction::StrikeResult, report);
    EXPECT_EQ(Messages("b", BilliardServerAction::Strike).size(), strikes);
    EXPECT_EQ(Game().CurrentTurn, 0);
    EXPECT_FALSE((*Server().Truth().Physics).ColoredBalls[0]->Pocketed);
    // The turn runs for 10 seconds and 2 more. It passes to the opponent on time, so none of the
    // refused messages stopped or restarted its timer.
    Loop.Advance(12s);
    EXPECT_EQ(Game().CurrentTurn, 1);
    EXPECT_TRUE(Room().IsInGame());
}

TEST_F(BilliardServerTest, AReportThatPotsEverythingIsNotBelieved) {
    Start();
    Loop.Advance(1s);
    Strike("a", 90, 0.05f, {0, -385});
    client_action::StrikeResult report;
    report.CueBall = {-1, {0, -385}, false};
    // The report is in good form, with fifteen balls in index order and a real pocket. What gives
    // it away is the result it claims, which differs from the server's own replay of a strike that
    // touched nothing.
    for (int i = 0; i < 15; ++i) {
        report.ColoredBalls.push_back({i, (*Server().Truth().Physics).Pockets[0]->Entity.Position, true});
        report.PocketedBalls.push_back({i, 0});
    }
    Act("a", BilliardClientAction::StrikeResult, report);
    AwaitDecision();
    for (const auto& ball : (*Server().Truth().Physics).ColoredBalls) EXPECT_FALSE(ball->Pocketed);
    EXPECT_EQ(Game().Clients[0].BallsType, std::nullopt);
}

// The striker's client replays the broadcast strike as the server did; its report lets the decision come at once.
TEST_F(BilliardServerTest, TheStrikersAgreeingReportSpeedsTheDecision) {
    Start();
    Loop.Advance(1s);
    Strike("a", 91, 0.8f);
    const auto sent = Records<server_action::Strike>("a", BilliardServerAction::Strike).back();
    BilliardPhysics replay;
    // The recorder has to be attached before the strike runs, or the contacts and pots would be
    // missing from its record.
    StrikeRecorder recorder(replay);
    // The replay starts from the broadcast message and not from the values given to Strike,
    // because a client knows no more than what was broadcast.
    RunStrike(replay, ReplaySetupOf(sent));
    const client_action::StrikeResult report = StrikeResultOf(replay, recorder.Record);
    // The server's replay runs in batches between other work; the report waits for it.
    Loop.Advance(10ms);
    Act("a", BilliardClientAction::StrikeResult, report);
    Loop.Advance(10ms);
    // Twenty milliseconds after the strike it is already decided. Without an agreeing report the
    // pacing of the replay would hold the decision back for longer.
    EXPECT_FALSE(StrikeInFlight(Server().Truth()));
    EXPECT_TRUE(ReportAgrees(report, (*Server().Truth().Physics), recorder.Record));
    // Comparing the text of the balls allows no tolerance, so the two replays must end in
    // identical positions.
    EXPECT_EQ(ActionText(BallsOf(replay)), ActionText(BallsOf((*Server().Truth().Physics))));
}

TEST_F(BilliardServerTest, ThreeIdleTurnsInARowLoseTheGame) {
    Start();
    Loop.Advance(1s);
    // The turns go a, b, a, b, a, so the fifth timeout is the third in a row for a, while b has
    // missed two. Hence b wins.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 5min));
    const auto ended = Records<server_action::GameEnded>("a", BilliardServerAction::GameEnded);
    ASSERT_THAT(ended, testing::SizeIs(1));
    EXPECT_EQ(ended[0].Reason, GameEndReason::OpponentFoul);
    EXPECT_EQ(ended[0].WinnerIndex, 1);
    // Five timeouts of 32 s after the first second.
    EXPECT_EQ(Loop.Now(), 1s + 5 * 32s);
    ASSERT_THAT(Store.Credits, testing::SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"b"});
    EXPECT_EQ(Store.Credits[0].GameIndex, 21);
}

TEST_F(BilliardServerTest, APoolPointsGameOfIdlersEndsByScoreInADrawThatCreditsNobody) {
    Start({"a", "b"}, {}, {true, true});
    EXPECT_FALSE(Game().ProMode);
    Loop.Advance(1s);
    EXPECT_EQ(Records<server_action::TurnChange>("a", BilliardServerAction::TurnChange).back().Scores,
              (std::vector<int>{0, 0}));
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 5min));
    const auto ended = Records<server_action::GameEnded>("b", BilliardServerAction::GameEnded);
    ASSERT_THAT(ended, testing::SizeIs(1));
    // The same reason is used here although nobody struck and the balls are still on the table, so
    // it does not prove that the table was emptied.
    EXPECT_EQ(ended[0].Reason, GameEndReason::PoolPointsAllBallsCleared);
    EXPECT_TRUE(ended[0].IsDraw);
    // A draw still carries index 0 as its winner, so IsDraw has to be read before WinnerIndex.
    EXPECT_EQ(ended[0].WinnerIndex, 0);
    EXPECT_EQ(ended[0].FinalScores, (std::vector<int>{0, 0}));
    // The loop accepts an empty list of credits as well as credits without winners.
    for (const auto& credit : Store.Credits) EXPECT_THAT(credit.Winners, testing::IsEmpty());
    // After a timeout in pool points the next player has the cue ball in hand behind the kitchen line.
    const auto turns = Records<server_action::TurnChange>("a", BilliardServerAction::TurnChange);
    ASSERT_GE(turns.size(), 2u);
    EXPECT_TRUE(turns[1].CanMoveCue);
    EXPECT_TRUE(turns[1].IsKitchenRestricted);
}

TEST_F(BilliardServerTest, ARobotCallsItsShotInPoolPointsAndPlacesTheCueBallBehindTheLine) {
    Start({"a", "robot1"}, {}, {false, true});
    Loop.Advance(1s);
    // A soft strike that touches nothing is a foul and hands the table to the robot in seat 1.
    Strike("a", 90, 0.05f);
    AwaitDecision();
    ASSERT_TRUE(
        Loop.AdvanceUntil([&] { return !Messages("a", BilliardServerAction::EnableProModeSelection).empty(); }, 10s));
    EXPECT_EQ(Records<server_action::EnableProModeSelection>("a", BilliardServerAction::EnableProModeSelection)
                  .back()
                  .CurrentTurn,
              1);
    ASSERT_TRUE(
        Loop.AdvanceUntil([&] { return !Messages("a", BilliardServerAction::ProModeSelectionConfirmed).empty(); }, 2s));
    const auto call =
        Records<server_action::ProModeSelectionConfirmed>("a", BilliardServerAction::ProModeSelectionConfirmed).back();
    // These two must stop the test on failure, because the index is used on ColoredBalls right
    // after them.
    ASSERT_GE(call.BallIndex, 0);
    ASSERT_LT(call.BallIndex, BilliardPhysics::ColoredBallCount);
    EXPECT_FALSE((*Server().Truth().Physics).ColoredBalls[call.BallIndex]->Pocketed);
    EXPECT_THAT(call.PocketIndex, testing::AllOf(testing::Ge(0), testing::Lt(PocketCount)));
    // The foul left the robot with the cue ball in hand behind the kitchen line, and its strike is taken after it
    // has aimed, and placed the cue ball first if it chose to.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return Messages("a", BilliardServerAction::Strike).size() == 2; }, 15s));
    const auto strike = Records<server_action::Strike>("a", BilliardServerAction::Strike).back();
    EXPECT_LE(strike.CueBallPosition.Y, KitchenLineY);
    EXPECT_FALSE(Records<server_action::UpdateScores>("a", BilliardServerAction::UpdateScores).empty());
}

TEST_F(BilliardServerTest, ARobotPlaysItsTurnsAndSpectatorsFollow) {
    Start({"a", "robot1"});
    Watch("w");
    Loop.Advance(1s);
    const auto sync = Messages("w", BilliardServerAction::FullStateSync);
    ASSERT_FALSE(sync.empty());
    EXPECT_EQ(std::string(sync.back().ClientId), "w");
    // A spectator has no seat, which the index -1 expresses, but the message is still addressed to
    // his own id.
    EXPECT_EQ(sync.back().ClientIndex, -1);
    Strike("a", 90, 0.05f);
    AwaitDecision();
    Loop.Advance(1s);
    EXPECT_EQ(Game().CurrentTurn, 1);
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return Game().CurrentTurn == 0 || !Room().IsInGame(); }, 60s));
    // Two strikes were played, one by each side, and the spectator got one copy of each, not one
    // for each player.
    EXPECT_THAT(Messages("w", BilliardServerAction::Strike), testing::SizeIs(2));
    const auto copy = Messages("w", BilliardServerAction::Strike).back();
    EXPECT_TRUE(copy.IsSpectator);
    // The last strike is the robot's, yet the copy carries the id of a. In a spectator's copy
    // ClientId cannot be read as the player who struck.
    EXPECT_EQ(std::string(copy.ClientId), "a");
}

TEST_F(BilliardServerTest, TheRobotBreaksFullAtTheNearestBallAfterAimingLikeAPerson) {
    Start({"robot1", "a"});
    Loop.Advance(1s);
    const Duration turnBegan = Loop.Now();
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Messages("a", BilliardServerAction::Strike).empty(); }, 20s));
    EXPECT_GE(Loop.Now() - turnBegan, 1750ms);
    // The aim reaches the other player as a person's would: the approach, the wavering and the pauses.
    EXPECT_GE(Messages("a", BilliardServerAction::StrikeUpdate).size(), 7u);
    const auto strike = Records<server_action::Strike>("a", BilliardServerAction::Strike).front();
    EXPECT_EQ(strike.StrikePower, 0.98f);
    EXPECT_NEAR(strike.StrikeAngle, 90, 0.01f);
    EXPECT_EQ(strike.HitPointX, Decimal());
    EXPECT_EQ(strike.HitPointY, Decimal());

    // The person's turn that follows runs its 30 seconds and two more.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return Game().CurrentTurn == 1 || !Room().IsInGame(); }, 30s));
    // The result of the break decides what the person meets. The timing below holds only for a
    // turn that waits for a strike, so the test ends here for any other outcome.
    if (!Room().IsInGame() || Game().Current().TurnState != BilliardTurnState::ReadyToStrike) return;
    // A turn lasts 32 seconds in total. At 31.9 it is still running, and 1.2 seconds later it has
    // passed and counts as one miss.
    Loop.Advance(31900ms);
    EXPECT_EQ(Game().CurrentTurn, 1);
    Loop.Advance(1200ms);
    EXPECT_EQ(Game().Clients[1].ConsecutiveMisses, 1);
}

// A rack with one ball straight between the cue ball and the head's left corner pocket, nearer the cue ball than
// any other: the robot's full break at the nearest ball pots it.
TEST_F(BilliardServerTest, ARobotsBreakThatPotsABallKeepsItsPointsAsideAndTheRobotCallsItsNextShot) {
    Start({"robot1", "a"}, {}, {false, true});
    BilliardPhysics& table = *Server().Truth().Physics;
    // The pocket is found by its distance to a far point beyond that corner, so the test does not
    // depend on the order of Pockets.
    const auto pocket = std::ranges::min_element(table.Pockets, [](const auto& a, const auto& b) {
        const Vector2 corner{-1000, -1000};
        return Distance(a->Entity.Position, corner) < Distance(b->Entity.Position, corner);
    });
    const Vector2 toPocket = (*pocket)->Entity.Position - BilliardPhysics::CueBallStart;
    constexpr int Ball = 2;
    // The ball is placed two fifths of the way to the pocket. This has to happen before the first
    // second is over, when the robot's turn begins.
    table.ColoredBalls[Ball]->Entity.Position = BilliardPhysics::CueBallStart + toPocket * 0.4_dec;

    // Strikes goes up when the shot is judged, so both conditions together mean that the break has
    // been ruled on.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return Game().Strikes == 1 && !StrikeInFlight(Server().Truth()); }, 30s));
    EXPECT_TRUE(table.ColoredBalls[Ball]->Pocketed) << "a break ball stays off the table";
    EXPECT_FALSE(Game().Foul);
    EXPECT_EQ(Game().SuspendedPoints, PoolPointsScoring::GetScoreByIndex(Ball));
    EXPECT_EQ(Game().Scores, (std::array<int, 2>{0, 0}));
    const auto scores = Records<server_action::UpdateScores>("a", BilliardServerAction::UpdateScores);
    ASSERT_FALSE(scores.empty());
    // The score message is sent after the break although it adds nothing, because the points are
    // still held back.
    EXPECT_EQ(scores.back().LastDelta, 0);

    // The robot keeps the table: it calls a ball on it and a pocket, and strikes again.
    ASSERT_TRUE(Loop.AdvanceUntil(
        [&] { return !Messages("a", BilliardServerAction::ProModeSelectionConfirmed).empty(); }, 10s));
    EXPECT_EQ(Game().CurrentTurn, 0);
    const auto call =
        Records<server_action::ProModeSelectionConfirmed>("a", BilliardServerAction::ProModeSelectionConfirmed).back();
    ASSERT_GE(call.BallIndex, 0);
    EXPECT_FALSE(table.ColoredBalls[call.BallIndex]->Pocketed);
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return Messages("a", BilliardServerAction::Strike).size() == 2; }, 20s));
    AwaitDecision();
    // Made, the call scores the break's points with its own; missed, they wait for the next call made.
    const int made = Game().Scores[0];
    // Whether the robot makes its shot is left open. Either way the break's points must not be
    // lost: they are in its score or still waiting.
    if (made > 0) {
        EXPECT_EQ(Game().SuspendedPoints, 0);
        EXPECT_GE(made, PoolPointsScoring::GetScoreByIndex(Ball) + PoolPointsScoring::GetScoreByIndex(call.BallIndex));
    } else {
        EXPECT_EQ(Game().SuspendedPoints, PoolPointsScoring::GetScoreByIndex(Ball));
    }
}

TEST_F(BilliardServerTest, ARobotAndAPersonWhoAlwaysStrikesPlayEightBallToItsEnd) {
    Start({"a", "robot1"});
    Watch("w");
    Random chance(5);
    // True once the person has something to do: a strike or a pocket to choose. It is also true
    // when the game is over, and that is tested first so that Game() is not read after the end.
    const auto myMove = [&] {
        return !Room().IsInGame() ||
               (Game().CurrentTurn == 0 && Game().Current().TurnState != BilliardTurnState::Done &&
                Game().Current().TurnState != BilliardTurnState::Struck);
    };
    // The limit of 400 moves keeps a game that gets stuck from looping without end; the check
    // after the loop then fails.
    for (int move = 0; move < 400 && Room().IsInGame(); ++move) {
        ASSERT_TRUE(Loop.AdvanceUntil(myMove, 10min));
        if (!Room().IsInGame()) break;
        if (Game().PocketSelectionActive) {
            // Choosing a pocket is a move of its own. The strike follows in the next round, once
            // the room is ready for it.
            Act("a", BilliardClientAction::SelectPocket, client_action::SelectPocket{chance.Next(PocketCount)});
            continue;
        }
        // With the ball in hand a legal place has to be sent, or the strike would be refused and
        // the turn lost to the timer.
        const Vector2 cue = Game().TurnBallInHand ? LegalCueSpot(Game(), (*Server().Truth().Physics))
                                                  : (*Server().Truth().Physics).CueBall->Position();
        Strike("a", static_cast<float>(chance.NextDouble() * 360), 0.6f, cue);
        AwaitDecision();
    }
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Records<server_action::GameEnded>("w", BilliardServerAction::GameEnded), testing::SizeIs(1));
    EXPECT_THAT(CrashReports(), testing::IsEmpty());
}

TEST_F(BilliardServerTest, ARobotPlaysPoolPointsAgainstAnIdlePersonToTheEnd) {
    Start({"a", "robot1"}, {}, {false, true});
    Watch("w");
    // Four hours on the simulated clock, which leaves plenty of room for the person's timeouts.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 4h));
    const auto ended = Records<server_action::GameEnded>("w", BilliardServerAction::GameEnded);
    ASSERT_THAT(ended, testing::SizeIs(1));
    EXPECT_EQ(ended[0].Reason, GameEndReason::PoolPointsAllBallsCleared);
    EXPECT_THAT(CrashReports(), testing::IsEmpty());
}

TEST(BilliardRobotRoomsTest, OfferOneRobotAndAFreeSeatAndPlayOnceAPersonSits) {
    RoomBed bed({ServerEntry()}, 1, RoomLayerSettings());
    bed.Loop.Advance(5s);
    const auto rooms = bed.Master.Context().Registry.RoomsOfType(GameKey, RoomStatus::InRoom);
    ASSERT_THAT(rooms, testing::SizeIs(3));
    const auto room = rooms.front();
    EXPECT_EQ(room->room.PlayerGameCapacity, 2);
    EXPECT_EQ(room->room.IntList, std::vector<int>{30});
    // The order matters: the user joins the room, takes the free seat 1 beside the robot, and only
    // then reports ready. The game has to be running at once, without advancing the clock.
    for (const auto action : {RoomActionType::AddToRoom, RoomActionType::SetSeat, RoomActionType::SetReady})
        bed.Send("a",
                 Net_UpdateRoom{
                     .ActionType = action, .Profile = {.UserId = "a"}, .roomid = room->room.Roomid, .PlayerNumber = 1});
    ASSERT_TRUE(room->IsInGame());
    // The robot in the first seat breaks.
    const auto strikes = [&] {
        int count = 0;
        for (const Net_BilliardData& data : bed.GameDataOf<Net_BilliardData>("a"))
            count += data.ServerMessage && data.ServerMessage->Action == BilliardServerAction::Strike;
        return count;
    };
    EXPECT_TRUE(bed.Loop.AdvanceUntil([&] { return strikes() > 0; }, 20s));
}

// Robots think on a pool that the test runs by hand; a base of its own, so that the pool is there before the room.
struct HeldThinking {
    HeldPool Pool;
};

// Bases are built in the order listed and destroyed in reverse, so Pool exists before the room is
// given its address and is still there while the room is taken down.
class BilliardRobotThinkingTest : public HeldThinking, public BilliardServerTest {
protected:
    BilliardRobotThinkingTest() : BilliardServerTest(&Pool) {}

    // The person plays a soft strike and the robot's turn begins: it is thinking.
    void UntilTheRobotThinks() {
        Start({"a", "robot1"});
        Loop.Advance(1s);
        Strike("a", 90, 0.05f);
        // The replay of the strike runs on the same pool, and the decision waits for it.
        Loop.Advance(5s);
        EXPECT_TRUE(StrikeInFlight(Server().Truth()));
        Pool.RunAll();
        AwaitDecision();
        ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Pool.Held.empty(); }, 5s));
    }
};

TEST_F(BilliardRobotThinkingTest, WhileTheRobotThinksTheRoomAnswersAtOnce) {
    UntilTheRobotThinks();
    const std::size_t notices = Hub.SentOf<Net_UpdateRoom>("a").size();
    Watch("w");
    // The clock does not move in this part, so the sync, the chat message and the room update must
    // be sent while the robot's task is still held.
    EXPECT_THAT(Messages("w", BilliardServerAction::FullStateSync), testing::SizeIs(1));
    Send("a", Net_GameChatMessage{.Message = {.Text = "نوبت توست", .FromUserId = "a"}, .RoomId = RoomId});
    EXPECT_THAT(Hub.SentOf<Net_GameChatMessage>("w"), testing::SizeIs(1));
    // The qualifier is needed because the Act of BilliardServerTest hides the one in RoomBed.
    RoomBed::Act("a", RoomActionType::RequestCancel);
    EXPECT_GT(Hub.SentOf<Net_UpdateRoom>("a").size(), notices);
    // Its answer then plays on.
    Pool.RunAll();
    // The spectator came after the person's strike, so the only one he can have seen is the
    // robot's.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return Messages("w", BilliardServerAction::Strike).size() == 1; }, 20s));
}

TEST_F(BilliardRobotThinkingTest, AnAnswerThatComesAfterItsTurnIsDropped) {
    UntilTheRobotThinks();
    const std::size_t strikes = Messages("a", BilliardServerAction::Strike).size();
    RoomBed::Act("a", RoomActionType::ExitGame);
    // The room may be gone altogether, so FindRoom is checked before it is used.
    EXPECT_TRUE(!FindRoom() || !FindRoom()->IsInGame());
    // The held task now finishes for a game that has ended. Its answer must neither lead to a
    // strike nor cause a crash report.
    Pool.RunAll();
    Loop.Advance(10s);
    EXPECT_EQ(Messages("a", BilliardServerAction::Strike).size(), strikes);
    EXPECT_THAT(CrashReports(), testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::billiard
