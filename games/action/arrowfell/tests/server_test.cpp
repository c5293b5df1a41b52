/*
 * Plays whole games through a simulated room and clock: Start seats the users, StartWar sends the
 * host's settings, and turns then pass as Loop advances. Outcomes are read from the server's
 * state, from the messages a viewer was sent, and from the stored credits. The first two can
 * differ, because a step's label replaces the state in the sent copy. Tests of hits call StandAt
 * before ShootDownOn, so the distance between the players is known.
 */
#include "games/action/arrowfell/server.h"

#include <gmock/gmock.h>

#include "games/action/arrowfell/driver/driver.h"
#include "platform/json/json.h"
#include "testing/games/room_bed.h"

namespace pelmix::arrowfell {
namespace {

using testing::ElementsAre;

class ArrowfellServerTest : public testing::Test, public RoomBed {
protected:
    ArrowfellServerTest() : RoomBed({Driver().Entry()}) {}

    void Start(const UserIds& seats) { StartGame({.roomType = GameKey}, seats); }
    // Dereferences the room's game server and casts it unchecked, so a game must have been
    // started. Tests whose game has ended read Store and the sent messages instead.
    ArrowfellServer& Server() { return static_cast<ArrowfellServer&>(*Room().GameServer()); }
    const ArrowfellGame& Game() { return Server().Truth().Game; }
    const ArrowfellPlayer& Player(int index) { return Game().Players[index]; }
    // Messages without game data are skipped, so they do not enter into the counts that tests
    // compare.
    std::vector<ArrowfellGame> States(const std::string& userId) {
        std::vector<ArrowfellGame> states;
        for (const Net_ArrowfellData& data : GameDataOf<Net_ArrowfellData>(userId)) {
            if (data.GameData) states.push_back(*data.GameData);
        }
        return states;
    }
    void Request(const std::string& userId, ArrowfellClientSendedData info) {
        // The sender and the room are written over whatever the caller set, so a test gives just
        // the fields of the move.
        info.Name = userId;
        info.RoomID = RoomId;
        Send(userId, Net_ArrowfellData{.clientData = info});
    }
    // The host starts at once, with walking allowed.
    void StartWar(const std::string& host, int gameTime = 20) {
        Request(host, {.DataType = SendedDataType::GameSetting,
                       .GameTime = gameTime,
                       .Health = 150,
                       .AmpolCount = 1,
                       .HostStarted = true,
                       .CanMove = true});
    }
    // Straight down onto the target from `above` its position.
    void ShootDownOn(const std::string& shooter, int target, float above) {
        const ArrowfellVector2 from = Player(IndexOf(Game(), shooter)).Position;
        const ArrowfellVector2 to = Player(target).Position;
        // The offset is relative to the shooter. With the shooter at x 20 and the target at 21 its
        // x is 1, and the arrow starts directly over the target.
        Request(shooter, {.DataType = SendedDataType::Shoot, .InstantiatePos = {to.x - from.x, to.y + above - from.y}});
    }
    // Puts a player somewhere else on the ground.
    void StandAt(int index, float x) {
        auto& player = const_cast<ArrowfellPlayer&>(Player(index));
        // Both positions are set because UpdatedPosition becomes Position when the turn passes.
        // Setting one alone would let the other move the player again.
        player.Position = player.UpdatedPosition = GroundAtX(Server().Truth().Maps->At(Game().MapID), x);
    }
};

TEST_F(ArrowfellServerTest, OnePersonPlaysARobotThatLetsItsTurnsRunOut) {
    Start({"a"});
    ASSERT_EQ(Game().Players.size(), 2U);
    const ArrowfellPlayer& robot = Player(1);
    EXPECT_THAT(robot.Name, testing::MatchesRegex("robot[0-9]{4}"));
    EXPECT_EQ(robot.TeamIndex, 1);
    EXPECT_TRUE(Player(0).Reday && robot.Reday);
    EXPECT_EQ(Game().Host, "a");
    EXPECT_EQ(States("a").back().State, ArrowFellGameState::CharacterSelect);

    StartWar("a");
    ASSERT_EQ(Game().State, ArrowFellGameState::War);
    const Map& map = Server().Truth().Maps->At(Game().MapID);
    for (const ArrowfellPlayer& player : Game().Players) {
        EXPECT_NEAR(player.Position.y, GroundAtCurveTime(map, player.Position.x / map.Width()).y, 0.05);
    }
    EXPECT_EQ(Game().Nobat, "a");
    // A turn lasts the 20 s given to StartWar: at 19.999 s it is still a's, and the next
    // millisecond passes it on.
    Loop.Advance(19999ms);
    EXPECT_EQ(Game().Nobat, "a");
    Loop.Advance(1ms);
    EXPECT_EQ(Game().Nobat, robot.Name);
    Loop.Advance(20s);
    EXPECT_EQ(Game().Nobat, "a");
}

// A robot that the room's maker seated plays as the game's own would: ready, on the other team, and its turns run out.
TEST_F(ArrowfellServerTest, ARobotThatTheMakerSeatedLetsItsTurnsRunOut) {
    Start({"a", "robot1x100200"});
    ASSERT_TRUE(Room().IsInGame());
    ASSERT_EQ(Game().Players.size(), 2U);
    EXPECT_EQ(Player(1).Name, "robot1x100200");
    EXPECT_TRUE(Player(1).Reday);
    EXPECT_EQ(Player(1).TeamIndex, 1);
    StartWar("a");
    Loop.Advance(20s);
    EXPECT_EQ(Game().Nobat, "robot1x100200");
    Loop.Advance(20s);
    EXPECT_EQ(Game().Nobat, "a");
    EXPECT_TRUE(Room().IsInGame());
}

TEST_F(ArrowfellServerTest, APersonWhoLetsThreeTurnsInARowRunOutIsOut) {
    Start({"a", "b"});
    StartWar("a");
    // Four turns of 20 s, in the order a, b, a, b, bring the turn back to a.
    Loop.Advance(80s);  // each misses twice
    ASSERT_TRUE(Room().IsInGame());
    EXPECT_EQ(Game().Nobat, "a");
    Loop.Advance(20s);  // a a third time in a row
    ASSERT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits.at(0).Winners, ElementsAre("b"));
}

TEST_F(ArrowfellServerTest, AHitTakesHealthKnocksBackAndLengthensTheNextTurn) {
    Start({"a", "b"});
    StartWar("a");
    StandAt(0, 20);
    StandAt(1, 21);
    ShootDownOn("a", 1, 2.39F);
    EXPECT_EQ(Player(1).Health, 150 - 59);
    // Measured before the turn passes, while the push stands in UpdatedPosition alone. Afterwards
    // the two positions are equal and the difference is gone.
    const float pushed = Player(1).UpdatedPosition.x - Player(1).Position.x;
    EXPECT_TRUE(pushed >= 1 && pushed <= 5) << pushed;
    // The flight is a label on the sent copy; the server's own state stays War.
    EXPECT_EQ(States("b").back().State, ArrowFellGameState::WaitForEndShoots);
    EXPECT_EQ(Game().State, ArrowFellGameState::War);
    EXPECT_EQ(Game().Nobat, "b");
    // Flight + 8 s + the turn time.
    const Duration turn =
        std::chrono::duration_cast<Duration>(std::chrono::duration<double>(Game().ShootResult.Time + 8 + 20));
    // The turn is b's from the moment of the shot, so the flight and the 8 s are part of it.
    Loop.Advance(turn - 1ms);
    EXPECT_EQ(Game().Nobat, "b");
    Loop.Advance(1ms);
    EXPECT_EQ(Game().Nobat, "a");
    EXPECT_FLOAT_EQ(Player(1).Position.x, Player(1).UpdatedPosition.x);  // committed as the turn passed
}

TEST_F(ArrowfellServerTest, AReturningPlayerAndANewSpectatorSeeTheGameAndItsClockAsTheyStand) {
    Start({"a", "b"});
    StartWar("a");
    StandAt(0, 20);
    StandAt(1, 21);
    ShootDownOn("a", 1, 2.39F);  // b's turn: the flight, 8 s and 20 s
    Disconnect("b");
    Loop.Advance(12s);
    // Without this the states sent before b came back would be counted too.
    Hub.ClearSent();
    Login("b");
    Watch("w");
    // For a flight of 1 s this would be 1 + 8 + 20 - 12 = 17 s: the clock ran on while b was away.
    const float left = Game().ShootResult.Time + 8 + 20 - 12;
    for (const std::string& viewer : {"b", "w"}) {
        const auto seen = States(viewer);
        ASSERT_EQ(seen.size(), 1U) << viewer;
        // The arrow has long landed: not the shot again, but the turn that it gave.
        EXPECT_EQ(seen[0].State, ArrowFellGameState::War) << viewer;
        EXPECT_EQ(seen[0].Nobat, "b") << viewer;
        EXPECT_EQ(seen[0].Players[1].Health, 150 - 59) << viewer;
        EXPECT_NEAR(seen[0].TurnSecondsLeft, left, 1e-3) << viewer;
    }
    // Every record of a turn carries what is left of it.
    Request("b", {.DataType = SendedDataType::ChangeWeapon});
    EXPECT_NEAR(States("a").back().TurnSecondsLeft, left, 1e-3);
}

TEST_F(ArrowfellServerTest, AHealingShotUsesACharge) {
    Start({"a", "b"});
    StartWar("a");
    StandAt(0, 20);
    StandAt(1, 21);
    ShootDownOn("a", 1, 1);
    Loop.AdvanceUntil([&] { return Game().Nobat == "a"; }, 1min);
    // The charge is spent on switching, not on shooting: the one that StartWar gave becomes 0
    // here.
    Request("a", {.DataType = SendedDataType::ChangeWeapon});
    EXPECT_EQ(States("b").back().State, ArrowFellGameState::SetAmpol);
    EXPECT_EQ(Player(0).AmpolCount, 0);
    const size_t sent = States("b").size();
    Request("a", {.DataType = SendedDataType::ChangeWeapon});  // none left: nothing is sent
    EXPECT_EQ(States("b").size(), sent);
    // A push from the first shot was committed when the turn passed, so b is put back 1 unit from
    // a.
    StandAt(1, 21);
    ShootDownOn("a", 1, 1);
    // The same shot finishes a player of 15 health in the next test, so b stood at 135 or less
    // before this one healed him.
    EXPECT_EQ(Player(1).Health, 150);
    EXPECT_EQ(Player(0).WeaponName, MainWeapon);
}

TEST_F(ArrowfellServerTest, TheLastTeamStandingWinsOnItsLevel) {
    Start({"a", "b"});
    // With 15 health the single shot below is fatal.
    Request("a", {.DataType = SendedDataType::GameSetting, .GameTime = 20, .Health = 15, .HostStarted = true});
    StandAt(0, 20);
    StandAt(1, 21);
    ShootDownOn("a", 1, 1);
    ASSERT_FALSE(Room().IsInGame());
    EXPECT_TRUE(States("b").back().EndGame);
    EXPECT_THAT(States("b").back().WinnerPlayersName, ElementsAre("a"));
    ASSERT_EQ(Store.Credits.size(), 1U);
    EXPECT_THAT(Store.Credits[0].Winners, ElementsAre("a"));
    EXPECT_THAT(Store.Credits[0].Losers, ElementsAre("b"));
    EXPECT_EQ(Store.Credits[0].GameIndex, GameIndex);
}

TEST_F(ArrowfellServerTest, TheNextPersonHostsWhenTheHostLeavesAndTheSetUpEndsByItself) {
    Start({"a", "b", "c"});
    Act("a", RoomActionType::ExitGame);
    EXPECT_EQ(Game().Host, "b");
    EXPECT_EQ(Game().State, ArrowFellGameState::CharacterSelect);
    Request("c", {.DataType = SendedDataType::GameSetting, .HostStarted = true});  // not the host's to start
    EXPECT_EQ(Game().State, ArrowFellGameState::CharacterSelect);
    // The set-up lasts 120 s: it is still open at 119 and ends at 120 without a request from the
    // host.
    Loop.Advance(119s);
    EXPECT_EQ(Game().State, ArrowFellGameState::CharacterSelect);
    Loop.Advance(1s);
    EXPECT_EQ(Game().State, ArrowFellGameState::War);
}

TEST_F(ArrowfellServerTest, AnExitThatLeavesOneTeamEndsTheGame) {
    Start({"a", "b", "c"});  // a and b against c
    StartWar("a");
    Act("c", RoomActionType::ExitGame);
    ASSERT_FALSE(Room().IsInGame());
    ASSERT_EQ(Store.Credits.size(), 1U);
    EXPECT_THAT(Store.Credits[0].Winners, ElementsAre("a", "b"));
    EXPECT_THAT(Store.Credits[0].Losers, ElementsAre("c"));
}

TEST_F(ArrowfellServerTest, WalksAreRefusedWhileWalkingIsOffAndCannotTeleport) {
    Start({"a", "b"});
    Request("a", {.DataType = SendedDataType::GameSetting, .HostStarted = true, .CanMove = false});
    const ArrowfellVector2 start = Player(0).Position;
    const size_t sent = States("b").size();
    Request("a", {.DataType = SendedDataType::Movement, .Dir = 1});
    // Dir 0 ends a walk and names where it ended. With walking off, the place 10 units away must
    // not be taken over.
    Request("a", {.DataType = SendedDataType::Movement, .EndPos = {start.x + 10, 0}, .Dir = 0});
    EXPECT_EQ(States("b").size(), sent);
    EXPECT_FLOAT_EQ(Player(0).Position.x, start.x);
}

TEST_F(ArrowfellServerTest, AWalkEndsOnTheGroundNoFartherThanWalkingTakes) {
    Start({"a", "b"});
    StartWar("a");
    const float start = Player(0).Position.x;
    // These 2 s pass before the walk starts and none pass during it, so the distance allowed comes
    // from time already gone in the turn.
    Loop.Advance(2s);
    Request("a", {.DataType = SendedDataType::Movement, .Dir = 1});
    EXPECT_EQ(States("b").back().State, ArrowFellGameState::Movement);
    EXPECT_EQ(States("b").back().Players[0].Dir, 1);
    // Asks for 30 units and a height of 99: the distance is cut to 7 and the height is replaced by
    // the ground's.
    Request("a", {.DataType = SendedDataType::Movement, .EndPos = {start + 30, 99}, .Dir = 0});
    // 3 units a second for 2 s, and 1 more.
    const ArrowfellVector2 end = GroundAtX(Server().Truth().Maps->At(Game().MapID), start + 7);
    EXPECT_FLOAT_EQ(Player(0).Position.x, end.x);
    EXPECT_FLOAT_EQ(Player(0).Position.y, end.y);
    Request("b", {.DataType = SendedDataType::Movement, .Dir = -1});  // not his turn
    EXPECT_EQ(Player(1).Dir, 0);
}

TEST_F(ArrowfellServerTest, ShotsThatNoBowCanMakeChangeNothing) {
    Start({"a", "b"});
    StartWar("a");
    // Comparing the whole game as text catches a change in any field that is written out, not just
    // in the turn or the health.
    const std::string before = WriteJson(Game(), Dialect::Plain);
    // Each pair has one fault. The first three join a NaN, infinite or huge velocity to an
    // ordinary offset; the last joins an ordinary velocity to an offset 3.5 below the shooter.
    const ArrowfellVector2 shots[][2] = {
        {{NAN, 1}, {0, 1}}, {{1, INFINITY}, {0, 1}}, {{0, 1e6F}, {0, 1}}, {{5, 5}, {0, -3.5F}}};
    for (const auto& [velocity, offset] : shots) {
        Request("a", {.DataType = SendedDataType::Shoot, .ArrowVelocity = velocity, .InstantiatePos = offset});
    }
    EXPECT_EQ(WriteJson(Game(), Dialect::Plain), before);
    EXPECT_EQ(Game().Nobat, "a");
}

}  // namespace
}  // namespace pelmix::arrowfell
