/*
 * Drives the AirSoccer server on a test bed whose virtual clock is moved by hand, so that waits
 * can be checked to the millisecond. The fixture sends client records in a user's name and reads
 * back what that user was sent, while `Game()` looks at the server's own match. Formations come
 * first and strikes after, so tests that play call `Start`, `Choose` and `Strike` in that order.
 * Some tests build a `RoomBed` of their own, for a fresh game per case, another number of seats or
 * a robot pool held back.
 */
#include "games/board/airsoccer/server.h"

#include <gmock/gmock.h>

#include <cmath>

#include "games/board/airsoccer/robot.h"
#include "testing/games/held_pool.h"
#include "testing/games/room_bed.h"

namespace pelmix::airsoccer {
namespace {

using namespace std::chrono_literals;
using namespace decimal_literals;
using testing::ElementsAre;
using testing::SizeIs;

// Robots think briefly here: the virtual clock stands still while they do.
constexpr ServerOptions Quick{.RobotStepAllowance = 800};

class AirSoccerServerTest : public testing::Test, public RoomBed {
protected:
    AirSoccerServerTest() : RoomBed({ServerEntry(Quick)}) {}

    // With the default of one goal the first goal ends the game, so a test that plays on after a
    // goal asks for more.
    void Start(const UserIds& seats, int goals = 1, std::vector<int> intList = {}) {
        StartGame({.roomType = GameKey, .numdast = goals, .IntList = std::move(intList)}, seats);
    }
    // The cast is unchecked: call this only after `Start`, while the room holds an AirSoccer game.
    AirSoccerServer& Server() { return static_cast<AirSoccerServer&>(*Room().GameServer()); }
    const Match& Game() { return Server().Truth().Game; }

    // Keeps the order of sending, so `back()` is the newest record of that kind. `Hub.ClearSent()`
    // makes the count start again.
    std::vector<AirSoccerServerActionData> Records(const std::string& user, AirSoccerServerAction action) {
        std::vector<AirSoccerServerActionData> found;
        for (const Net_AirSoccerData& data : GameDataOf<Net_AirSoccerData>(user)) {
            if (data.serverData.ServerAction == action) found.push_back(data.serverData);
        }
        return found;
    }
    // `index` is a disc for a strike and a formation for a choice, since both travel in
    // `strikerIndex`. An empty `clientId` means the sender speaks for himself; a filled one lets a
    // test send in another's name.
    void Act(const std::string& user, AirSoccerClientAction action, float angle, float power, int index,
             const std::string& clientId = "") {
        Send(user, Net_AirSoccerData{.clientData = {.RoomId = RoomId,
                                                    .ClientId = clientId.empty() ? user : clientId,
                                                    .ClientAction = action,
                                                    .StrikeAngle = angle,
                                                    .StrikePower = power,
                                                    .strikerIndex = index}});
    }
    void Choose(const std::string& user, int formation) {
        Act(user, AirSoccerClientAction::UpdateFormations, 0, 0, formation);
    }
    void Strike(const std::string& user, float angle, float power, int disc) {
        Act(user, AirSoccerClientAction::Strike, angle, power, disc);
    }
    // Until the next turn begins, or the game ends.
    void AwaitTurn() {
        // Counted before the clock moves, or a SetTurn sent earlier would end the wait at once.
        // The records are those of "a", so "a" must be in the game.
        const int turns = static_cast<int>(Records("a", AirSoccerServerAction::SetTurn).size());
        // The limit is virtual time. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(Loop.AdvanceUntil(
            [&] {
                // A game that ends may send no further SetTurn, so the end has to stop the wait
                // too.
                return !Room().IsInGame() ||
                       static_cast<int>(Records("a", AirSoccerServerAction::SetTurn).size()) > turns;
            },
            60s));
    }
};

TEST_F(AirSoccerServerTest, TheRobotAnswersTheCaptainsFormationAndPlayerZeroKicksOff) {
    // Each pair is a's formation and the one the robot must answer with. Every pair gets its own
    // bed, so the clock and the record counts start from nothing.
    for (const auto& [mine, answer] : {std::pair(1, 3), {2, 4}, {3, 0}, {4, 2}, {0, 4}}) {
        RoomBed bed({ServerEntry(Quick)});
        bed.StartGame({.roomType = GameKey, .numdast = 3}, {"a", "robot1"});
        auto& server = static_cast<AirSoccerServer&>(*bed.Room().GameServer());
        const auto sent = [&] { return bed.GameDataOf<Net_AirSoccerData>("a"); };
        // The order matters: the field comes first, then the turn that opens the choice of
        // formations.
        ASSERT_THAT(sent(), SizeIs(2));
        EXPECT_EQ(sent()[0].serverData.ServerAction, AirSoccerServerAction::UpdateDefenders);
        const AirSoccerServerActionData opening = sent()[1].serverData;
        EXPECT_EQ(opening.ServerAction, AirSoccerServerAction::SetTurn);
        // -1 marks the time of choosing; the playing turn checked at the end of the loop carries
        // 0.
        EXPECT_EQ(opening.intData, -1);
        EXPECT_EQ(opening.floatData, 15);
        EXPECT_THAT(opening.Clients, SizeIs(2));
        EXPECT_EQ(opening.ClientId, "a");

        bed.Send("a", Net_AirSoccerData{.clientData = {.RoomId = RoomBed::RoomId,
                                                       .ClientId = "a",
                                                       .ClientAction = AirSoccerClientAction::UpdateFormations,
                                                       .strikerIndex = mine}});
        EXPECT_EQ(sent().back().serverData.ServerAction, AirSoccerServerAction::Wait);
        EXPECT_EQ(server.Truth().Game.Clients[1].SelectedFormation, -1);
        // The answer is due exactly one second after the choice: at 999 ms the robot's formation
        // is still -1, at 1000 ms it is set and the playing turn has gone out.
        bed.Loop.Advance(999ms);
        EXPECT_EQ(server.Truth().Game.Clients[1].SelectedFormation, -1);
        bed.Loop.Advance(1ms);
        EXPECT_EQ(server.Truth().Game.Clients[1].SelectedFormation, answer) << mine;
        const AirSoccerServerActionData turn = sent().back().serverData;
        EXPECT_EQ(turn.ServerAction, AirSoccerServerAction::SetTurn);
        EXPECT_EQ(turn.intData, 0);
        EXPECT_EQ(turn.Turn, "a");
        EXPECT_TRUE(turn.boolData);
    }
}

TEST_F(AirSoccerServerTest, ASilentCaptainGetsAFormationAfterFifteenSeconds) {
    Start({"a", "b"});
    // Only b chooses, so b alone is told to wait while the time runs on for a.
    Choose("b", 2);
    EXPECT_THAT(Records("b", AirSoccerServerAction::Wait), SizeIs(1));
    EXPECT_THAT(Records("a", AirSoccerServerAction::Wait), testing::IsEmpty());
    Loop.Advance(14s);
    EXPECT_EQ(Game().Clients[0].SelectedFormation, -1);
    Loop.Advance(1s);
    ASSERT_TRUE(Room().IsInGame()) << "ended";
    // Which formation a silent captain gets is not fixed here, only that -1 has been replaced.
    EXPECT_GE(Game().Clients[0].SelectedFormation, 0);
    // Player 0 kicks off even though b was the first to choose.
    EXPECT_EQ(Game().ClientTurn, 0);
    EXPECT_EQ(Game().Holder().State, TurnState::MayStrike);
}

TEST_F(AirSoccerServerTest, AGoalScoresResetsTheFormationsAndTheOtherSideKicksOff) {
    Start({"a", "robot1"});
    Choose("a", 1);
    Loop.Advance(1s);  // The robot answers with formation 3.
    // The course of the strike depends on where the discs of both sides stand, so another answer
    // stops the test here.
    ASSERT_EQ(Game().Clients[1].SelectedFormation, 3);
    // Disc 0 from (0, -1.25) straight through the ball scores in goal 1.
    Strike("a", 6, 0.2f, 0);
    // The strike is passed on before the clock moves; its result comes only after the wait below.
    const auto strikes = Records("a", AirSoccerServerAction::Strike);
    ASSERT_THAT(strikes, SizeIs(1));
    EXPECT_FLOAT_EQ(strikes[0].StrikeAngle, 6);
    EXPECT_EQ(strikes[0].strikerIndex, 0);
    // The game is to one goal, so this wait ends by the end of the game and not by a new turn.
    AwaitTurn();
    EXPECT_FALSE(Room().IsInGame());
    const auto ends = Records("a", AirSoccerServerAction::GameEnded);
    ASSERT_THAT(ends, SizeIs(1));
    EXPECT_EQ(ends[0].intData, 0);
    EXPECT_EQ(ends[0].Clients[0].score, 1);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].GameIndex, GameIndex);
    EXPECT_THAT(Store.Credits[0].Winners, ElementsAre("a"));
}

TEST_F(AirSoccerServerTest, AfterAGoalTheConcedingSideKicksOffFromItsFormation) {
    // Three goals are needed, so the strike that ended the game in the test above now only scores.
    Start({"a", "robot1"}, 3);
    Choose("a", 1);
    Loop.Advance(1s);
    Strike("a", 6, 0.2f, 0);
    AwaitTurn();
    EXPECT_EQ(Game().Scores[0], 1);
    EXPECT_EQ(Game().ClientTurn, 1);
    const AirSoccerServerActionData update = Records("a", AirSoccerServerAction::UpdateDefenders).back();
    ASSERT_TRUE(update.Defenders);
    // Disc 0 was struck away from -1.25, so finding it there again, with the ball at 0, shows that
    // the field was laid out anew after the goal.
    EXPECT_EQ((*update.Defenders)[0].position.Y, -1.25_dec);
    EXPECT_EQ(update.Ball.position.Y, 0);
}

TEST_F(AirSoccerServerTest, AStrikeThatMovesNothingStartsTheNextTurnThreeSecondsLater) {
    Start({"a", "b"});
    Choose("a", 0);
    Choose("b", 0);
    Strike("a", 0, 0, 3);
    // No play-out is pending any more, so what follows measures the wait alone.
    EXPECT_FALSE(Server().Truth().Playing.has_value());
    const std::size_t turns = Records("b", AirSoccerServerAction::SetTurn).size();
    // 2999 ms and then 1 ms pin the wait to 3 s, the value `ReplayWait(0, 0, false)` gives.
    Loop.Advance(2999ms);
    EXPECT_EQ(Records("b", AirSoccerServerAction::SetTurn).size(), turns);
    Loop.Advance(1ms);
    ASSERT_EQ(Records("b", AirSoccerServerAction::SetTurn).size(), turns + 1);
    EXPECT_EQ(Records("b", AirSoccerServerAction::SetTurn).back().Turn, "b");
}

TEST_F(AirSoccerServerTest, OneWhoComesBackOrComesToWatchFindsTheFieldAndTheTurnAsTheyStand) {
    Start({"a", "b"});
    Choose("a", 1);  // no keeper: not where the field stood at the start
    Choose("b", 0);
    // Five seconds of the turn are used up, so a newcomer must be told 10 of the 15 and not a full
    // turn.
    Loop.Advance(5s);
    Disconnect("b");
    // Drops what b was sent before, so the counts below cover only what the return and the
    // watching bring.
    Hub.ClearSent();
    Login("b");
    Watch("w");
    for (const std::string& viewer : {"b", "w"}) {
        // The field comes as a bare `AirSoccerServerActionData` and the turn inside a
        // `Net_AirSoccerData`, so each is read by its own type.
        const auto snapshots = GameDataOf<AirSoccerServerActionData>(viewer);
        ASSERT_THAT(snapshots, SizeIs(1)) << viewer;
        ASSERT_THAT(*snapshots[0].Defenders, SizeIs(DiscCount));
        EXPECT_EQ((*snapshots[0].Defenders)[0].position.Y, FormationPlace(0, 1).Y) << viewer;
        const auto turns = Records(viewer, AirSoccerServerAction::SetTurn);
        ASSERT_THAT(turns, SizeIs(1)) << viewer;
        EXPECT_EQ(turns[0].Turn, "a");
        EXPECT_EQ(turns[0].intData, 0);
        EXPECT_FLOAT_EQ(turns[0].floatData, TurnSeconds - 5) << viewer;
        // A player finds his own id in the record; a spectator gets an empty one.
        EXPECT_EQ(turns[0].ClientId, viewer == "b" ? "b" : "") << viewer;
    }
}

TEST_F(AirSoccerServerTest, ACaptainWhoComesBackDuringTheFormationsChoosesOrWaits) {
    Start({"a", "b"});
    Choose("a", 2);
    // Only a has chosen, so a is told to wait and b is asked to choose again. This takes both ways
    // through the formation part of `TurnNotice`.
    for (const auto& [captain, shown] :
         {std::pair("a", AirSoccerServerAction::Wait), {"b", AirSoccerServerAction::SetTurn}}) {
        Disconnect(captain);
        Hub.ClearSent();
        Login(captain);
        const auto sent = GameDataOf<Net_AirSoccerData>(captain);
        ASSERT_THAT(sent, SizeIs(1)) << captain;
        EXPECT_EQ(sent[0].serverData.ServerAction, shown) << captain;
        EXPECT_EQ(sent[0].serverData.intData, -1) << captain;
    }
}

TEST(AirSoccerRules, TheNextTurnWaitsForThePhonesReplay) {
    // The same replay waits 6.8 s, or one second less when the last argument is true. With nothing
    // to replay, 3 s are left.
    EXPECT_FLOAT_EQ(ReplayWait(240, 12, false), 6.8f);
    EXPECT_FLOAT_EQ(ReplayWait(240, 12, true), 5.8f);
    EXPECT_FLOAT_EQ(ReplayWait(0, 0, false), 3);
}

// None of these may change the game, and the turn still passes when its time is up.
TEST_F(AirSoccerServerTest, CheatingClientsChangeNothing) {
    Start({"a", "b"});
    Watch("w");
    // 7 and -1 name no formation, so a's stays at -1 and he can still choose properly below.
    Choose("a", 7);
    Choose("a", -1);
    EXPECT_EQ(Game().Clients[0].SelectedFormation, -1);
    Choose("a", 0);
    Choose("b", 0);
    ASSERT_EQ(Game().Holder().ClientId, "a");
    const std::size_t strikes = Records("b", AirSoccerServerAction::Strike).size();
    // NaN compares false with every limit, so clamping alone could let it through. Such a strike
    // has to be refused, unlike the huge power further down, which is cut to the limit.
    Strike("a", NAN, 0.1f, 0);
    Strike("a", 10, NAN, 0);
    Strike("a", INFINITY, 0.1f, 0);
    Strike("a", 10, 0.1f, 7);   // the other side's disc
    Strike("a", 10, 0.1f, 12);  // no such disc
    Strike("a", 10, 0.1f, -1);
    Strike("b", 10, 0.1f, 5);                                   // out of turn
    Act("b", AirSoccerClientAction::Strike, 10, 0.1f, 0, "a");  // in another's name
    Act("a", static_cast<AirSoccerClientAction>(9), 10, 0.1f, 0);
    Strike("w", 10, 0.1f, 0);  // a spectator
    // Read from b's records, since the other side is sent each strike that is accepted.
    EXPECT_EQ(Records("b", AirSoccerServerAction::Strike).size(), strikes);
    EXPECT_EQ(Game().Holder().State, TurnState::MayStrike);
    // The refused strikes neither use up a's turn nor lengthen it: it passes to b when its 15 s
    // are over.
    Loop.Advance(15s);
    EXPECT_EQ(Game().Holder().ClientId, "b");

    // A huge power is held to the most a finger can give, and nothing more comes in while it plays out.
    Strike("b", 0, 1000, 5);
    ASSERT_THAT(Records("a", AirSoccerServerAction::Strike), SizeIs(1));
    EXPECT_FLOAT_EQ(Records("a", AirSoccerServerAction::Strike)[0].StrikePower, 0.2f);
    // b still holds the turn but has already struck, so a second strike is dropped and the counts
    // stay at one.
    Strike("b", 0, 0.1f, 6);
    EXPECT_THAT(Records("a", AirSoccerServerAction::Strike), SizeIs(1));
    EXPECT_THAT(Records("w", AirSoccerServerAction::Strike), SizeIs(1));
    EXPECT_EQ(Records("w", AirSoccerServerAction::Strike)[0].ClientId, "");
    AwaitTurn();
    // One goal would have ended this game, so being in play shows that none was scored.
    EXPECT_TRUE(Room().IsInGame());
    EXPECT_EQ(Game().Holder().ClientId, "a");
}

TEST_F(AirSoccerServerTest, FourPlayStartsTwoAsideAndThreeAreCancelled) {
    Start({"a", "b", "c", "d"});
    ASSERT_TRUE(Room().IsInGame());
    EXPECT_THAT(Game().Clients, SizeIs(4));
    // Seats alternate between the sides: a and c are team 0, b and d are team 1, and the first of
    // each pair is the captain.
    EXPECT_EQ(Game().Clients[2].Team, 0);
    EXPECT_EQ(Game().Clients[3].Team, 1);
    EXPECT_EQ(Game().Clients[3].Rotation, 180);
    // Only captains choose; a captain's choice is his teammate's too.
    Choose("c", 2);
    EXPECT_EQ(Game().Clients[2].SelectedFormation, -1);
    Choose("a", 2);
    EXPECT_EQ(Game().Clients[2].SelectedFormation, 2);

    RoomBed three({ServerEntry(Quick)});
    // Three cannot be split into even sides, so the room does not stay in a game.
    three.StartGame({.roomType = GameKey}, {"a", "b", "c"});
    EXPECT_FALSE(three.Room().IsInGame());
}

TEST_F(AirSoccerServerTest, ACancelVoteIsRelayedWhileTheRobotThinks) {
    // The robot thinks on a pool of its own, which the test lets run only when it says so.
    HeldPool thinking;
    RoomBed bed({ServerEntry({.RobotStepAllowance = 100})}, 1, RoomBed::QuietSettings(), &thinking);
    bed.StartGame({.roomType = GameKey, .numdast = 3}, {"a", "robot1"});
    auto& server = static_cast<AirSoccerServer&>(*bed.Room().GameServer());
    bed.Send("a", Net_AirSoccerData{.clientData = {.RoomId = RoomBed::RoomId,
                                                   .ClientId = "a",
                                                   .ClientAction = AirSoccerClientAction::UpdateFormations,
                                                   .strikerIndex = 0}});
    // Lets the robot answer with its formation, after which a has the turn.
    bed.Loop.Advance(1s);
    // a's strike moves nothing; the robot's turn follows 3 s later, and its strike after at most 8 s.
    bed.Send("a", Net_AirSoccerData{.clientData = {.RoomId = RoomBed::RoomId, .ClientId = "a", .strikerIndex = 0}});
    // The play-out runs on the same pool, and the turn waits for it.
    bed.Loop.Advance(3s);
    // The 3 s are over, but the play-out still lies in the held pool, so the turn cannot pass yet.
    EXPECT_TRUE(server.Truth().Playing.has_value());
    thinking.RunAll();
    bed.Loop.Advance(3s);
    ASSERT_EQ(server.Truth().Game.Holder().ClientId, "robot1");
    // Stops as soon as the robot's thinking is queued. It stays unfinished until `RunAll`, which
    // gives the vote a moment to arrive in between.
    bed.Loop.AdvanceUntil([&] { return !thinking.Held.empty(); }, 9s);
    ASSERT_FALSE(thinking.Held.empty());
    bed.Act("a", RoomActionType::RequestCancel);
    const auto votes = bed.Hub.SentOf<Net_UpdateRoom>("a");
    ASSERT_FALSE(votes.empty());
    EXPECT_EQ(votes.back().ActionType, RoomActionType::RequestCancel);
    // The vote has been passed on while the robot's strike is still to come.
    EXPECT_EQ(server.Truth().Game.Holder().State, TurnState::MayStrike);
    thinking.RunAll();
    // Brings the finished thought back to the loop, where it becomes the robot's strike.
    bed.Loop.RunUntilIdle();
    EXPECT_EQ(server.Truth().Game.Holder().State, TurnState::Struck);
}

TEST_F(AirSoccerServerTest, AnExitCancelsAndNothingOfTheStrikeComesAfter) {
    Start({"a", "b"});
    Choose("a", 0);
    Choose("b", 0);
    Strike("a", 0, 0.2f, 3);
    // Taken after the strike and before the exit, so anything sent to a later would show as a
    // larger count.
    const std::size_t sent = GameDataOf<Net_AirSoccerData>("a").size();
    // The fixture's own `Act` hides the one in `RoomBed`, so the base has to be named.
    RoomBed::Act("b", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_TRUE(Store.Credits.empty());
    // Longer than both the wait after a strike and a whole 15 s turn, so a timer left running
    // would have fired by now.
    Loop.Advance(20s);
    EXPECT_EQ(GameDataOf<Net_AirSoccerData>("a").size(), sent);
    EXPECT_TRUE(CrashReports().empty());
}

}  // namespace
}  // namespace pelmix::airsoccer
