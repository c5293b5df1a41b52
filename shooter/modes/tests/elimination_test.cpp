// Elimination against a dedicated server in the test's process, on the virtual clock: the server's rounds, deaths,
// countdown and finish, with a bot of its own behind the bots' port.
#include <gtest/gtest.h>

#include <set>

#include "platform/log/log_capture.h"
#include "shooter/core/event_hub.h"
#include "shooter/modes/elimination.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/round_bots.h"
#include "shooter/modes/round_modes.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

ZORVRoomInfo EliminationRoom(int32_t goal) {
    ZORVRoomInfo room = SangarRoom(goal);
    room.gameMode = GameMode::ELIM;
    room.time = 120;
    room.withBots = true;
    return room;
}

class EliminationTest : public MatchTest {
protected:
    EliminationTest() : MatchTest(true, true) {
        auto& port = serverWorld.Service<zv_RoundBots>();
        port.List = [this] { return std::vector<zv_RoundBot>{bot}; };
        port.ReviveInPlace = [this] {
            bot.Alive = true;
            ++revivals;
        };
    }

    MatchPlayer& Join(const std::string& nick) {
        MatchPlayer& player = AddPlayer(nick);
        InstallRoundModes(player.world);
        return player;
    }

    zv_Elimination* ModeOf(World& world) {
        return dynamic_cast<zv_Elimination*>(world.Service<zv_GameManager>().GameModeLogic);
    }
    zv_Elimination& ServerMode() { return *ModeOf(serverWorld); }

    void KillBot() {
        bot.Alive = false;
        serverWorld.Service<zv_EventHandler>().EventBotDeath(bot.Name);
    }
    // A death as a client tells of it: his own, in the round he names.
    static void SendOwnDeath(MatchPlayer& player, int32_t round) {
        PropertyTable death;
        death.Set("cmd", static_cast<uint8_t>(1));
        death.Set("sname", player.session->Network.NickName());
        death.Set("round", round);
        player.session->Network.SendDataOverNetwork(EventCode::EliminationMode, death);
    }

    zv_RoundBot bot{.Name = "BOT 1", .Team = Team::Team2};
    int revivals = 0;
};

TEST_F(EliminationTest, TheServerDecidesRoundsUntilTheGoal) {
    LogCapture log;
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    OpenRoom(EliminationRoom(2));
    StartMatch();
    ASSERT_TRUE(Until([&] { return ModeOf(sara.world) && ModeOf(sara.world)->InitializatedRound; }, 20));
    ASSERT_TRUE(ServerMode().InitializatedRound);
    MatchPlayer& team1 = sara.Manager().LocalTeam() == Team::Team1 ? sara : dara;
    MatchPlayer& team2 = &team1 == &sara ? dara : sara;
    ASSERT_EQ(team2.Manager().LocalTeam(), Team::Team2);
    EXPECT_EQ(ServerMode().Team2AlivePlayers.size(), 2u) << "the bot and the human of the second team";

    // Round 1: the second team falls, its bot last.
    ASSERT_TRUE(
        Until(Shooting(team1, team2, [&] { return ServerMode().IsDead(team2.session->Network.NickName()); }), 15));
    EXPECT_FALSE(ServerMode().roundFinishInProgress) << "the bot still stands";
    KillBot();
    ASSERT_TRUE(Until([&] { return team1.RoomInt(Keys::Team1Score, 0) == 1; }, 5));
    EXPECT_TRUE(log.Contains("[ELIM] Round finished (from packet), winner=Team1, winGoal=2, T1=1 T2=0"));

    // Every peer counts down to the next round from 6, the server without a label.
    std::vector<int> counts;
    ASSERT_TRUE(Until(
        [&] {
            const int shown = ModeOf(team1.world)->RoundCountdown.Shown();
            if (shown > 0 && (counts.empty() || counts.back() != shown)) counts.push_back(shown);
            return ServerMode().elimRoundGeneration == 2 && ModeOf(team1.world)->elimRoundGeneration == 2;
        },
        10));
    EXPECT_EQ(counts, (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(revivals, 1) << "the bot stands up again in place";
    EXPECT_EQ(ServerMode().Team2AlivePlayers.size(), 2u);

    // A death of the round before changes nothing.
    SendOwnDeath(team2, 1);
    RunFor(0.5);
    EXPECT_TRUE(log.Contains("[ELIM] Ignoring stale death: " + team2.session->Network.NickName() + " (round 1 != 2)"));
    EXPECT_FALSE(ServerMode().IsDead(team2.session->Network.NickName()));

    // Round 2: everybody falls in the same frame; nobody scores and round 3 starts.
    SendOwnDeath(team1, 2);
    SendOwnDeath(team2, 2);
    bot.Alive = false;
    serverWorld.Service<zv_EventHandler>().EventBotDeath(bot.Name);
    ASSERT_TRUE(Until([&] { return ServerMode().elimRoundGeneration == 3; }, 12));
    EXPECT_EQ(team1.RoomInt(Keys::Team1Score, 0), 1);
    EXPECT_EQ(team1.RoomInt(Keys::Team2Score, 0), 0);

    // Round 3 ends the match at the goal.
    ASSERT_TRUE(
        Until(Shooting(team1, team2, [&] { return ServerMode().IsDead(team2.session->Network.NickName()); }), 15));
    KillBot();
    ASSERT_TRUE(Until([&] { return ModeOf(team1.world)->finalized; }, 5));
    EXPECT_TRUE(log.Contains("[ELIM] Match over \u2014 T1=2 T2=0, goal=2"));
    EXPECT_TRUE(ServerMode().finalized);
}

TEST_F(EliminationTest, AClientSpeaksOnlyOfItsOwnDeath) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    OpenRoom(EliminationRoom(3));
    StartMatch();
    ASSERT_TRUE(Until([&] { return ServerMode().InitializatedRound; }, 20));
    RunFor(0.5);
    // A death naming another, a start, a finish and a sync from a client: none is the server's word.
    PropertyTable death;
    death.Set("cmd", static_cast<uint8_t>(1));
    death.Set("name", std::string("Dara"));
    death.Set("team", static_cast<int32_t>(dara.Manager().LocalTeam()));
    death.Set("round", ServerMode().elimRoundGeneration);
    sara.session->Network.SendDataOverNetwork(EventCode::EliminationMode, death);
    for (const uint8_t command : {0, 2, 3}) {
        PropertyTable forged;
        forged.Set("cmd", command);
        forged.Set("t1", 5);
        forged.Set("mo", 1);
        forged.Set("round", 9);
        sara.session->Network.SendDataOverNetwork(EventCode::EliminationMode, forged);
    }
    RunFor(0.5);
    EXPECT_FALSE(ServerMode().IsDead("Dara"));
    EXPECT_TRUE(ServerMode().IsDead("Sara")) << "the death counts as the sender's own";
    EXPECT_FALSE(ModeOf(dara.world)->IsDead("Dara"));
    EXPECT_FALSE(ModeOf(dara.world)->finalized);
    EXPECT_EQ(ModeOf(dara.world)->elimRoundGeneration, 1);
    EXPECT_EQ(dara.RoomInt(Keys::Team1Score, 0), 0);
}

TEST_F(EliminationTest, AJoinerWatchesTheRunningRoundAndALeaverFallsInIt) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    OpenRoom(EliminationRoom(3));
    StartMatch();
    ASSERT_TRUE(Until([&] { return ServerMode().InitializatedRound; }, 20));
    MatchPlayer& late = Join("Kian");
    late.session->Lobby.SetPendingClientJoin(true);
    late.session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return ModeOf(late.world) && ModeOf(late.world)->InitializatedRound; }, 10));
    EXPECT_TRUE(ModeOf(late.world)->midRoundJoiner);
    EXPECT_TRUE(ServerMode().IsDead("Kian"));
    EXPECT_FALSE(late.Manager().HasLiveLocalPlayerInstance());

    // The second team's human leaves: its bot still stands, then falls, and the first team takes the round.
    MatchPlayer& leaver = dara.Manager().LocalTeam() == Team::Team2 ? dara : sara;
    const std::string nick = leaver.session->Network.NickName();
    leaver.session->Network.LeaveRoom();
    ASSERT_TRUE(Until([&] { return ServerMode().IsDead(nick); }, 5));
    EXPECT_FALSE(ServerMode().roundFinishInProgress);
    KillBot();
    ASSERT_TRUE(Until([&] { return ServerMode().roundFinishInProgress; }, 5));
    EXPECT_TRUE(Until([&] { return late.RoomInt(Keys::Team1Score, 0) == 1; }, 2));
    EXPECT_EQ(late.RoomInt(Keys::Team2Score, 0), 0);
}

// A player of the round who asks for the world again (a spawn that he missed) is told the round as one of its
// players: he keeps his place in it and nobody counts him fallen.
TEST_F(EliminationTest, APlayerWhoAsksForTheWorldAgainMidRoundKeepsPlayingIt) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    OpenRoom(EliminationRoom(3));
    StartMatch();
    ASSERT_TRUE(Until([&] { return ModeOf(sara.world) && ModeOf(sara.world)->InitializatedRound; }, 20));
    ASSERT_TRUE(Until([&] { return ModeOf(dara.world) && ModeOf(dara.world)->InitializatedRound; }, 5));
    // Each client asks as one whose spawn went missing, once the second that the server gives between two answers has
    // passed since his spawn's own ask; the server answers both.
    std::set<int32_t> answered;
    serverMatch.OtherResync = [&](int32_t actor) { answered.insert(actor); };
    RunFor(1.2);
    answered.clear();
    for (MatchPlayer* player : {&sara, &dara}) player->session->Lobby.RequestWorldSpawnResync();
    ASSERT_TRUE(Until([&] { return answered == std::set<int32_t>{sara.Actor(), dara.Actor()}; }, 3));
    RunFor(1);
    for (MatchPlayer* player : {&sara, &dara}) {
        const std::string nick = player->session->Network.NickName();
        EXPECT_FALSE(ModeOf(player->world)->midRoundJoiner) << nick;
        EXPECT_FALSE(player->Manager().IsLocalWaitingForSpawn) << nick;
        EXPECT_FALSE(ServerMode().IsDead(nick)) << nick;
    }
}

TEST_F(EliminationTest, AReturningPlayerStillAliveKeepsPlayingAndADeadOneWatches) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    OpenRoom(EliminationRoom(3));
    StartMatch();
    ASSERT_TRUE(Until([&] { return ModeOf(dara.world) && ModeOf(dara.world)->InitializatedRound; }, 20));
    RunFor(1);
    // A client whose round state is gone (a new run of the app) asks the server after its restore. The second
    // team's human dropped meanwhile; its bot still stands, so the round goes on.
    MatchPlayer& alive = sara.Manager().LocalTeam() == Team::Team1 ? sara : dara;
    MatchPlayer& dropped = &alive == &sara ? dara : sara;
    for (MatchPlayer* player : {&sara, &dara}) {
        ModeOf(player->world)->InitializatedRound = false;
        ModeOf(player->world)->elimRoundGeneration = 0;
    }
    ServerMode().OnPlayerDisconnectedDuringMatch(dropped.Actor());
    RunFor(0.2);
    ASSERT_FALSE(ServerMode().roundFinishInProgress);
    for (MatchPlayer* player : {&sara, &dara}) ModeOf(player->world)->RequestResyncAfterReconnect();
    ASSERT_TRUE(
        Until([&] { return ModeOf(sara.world)->InitializatedRound && ModeOf(dara.world)->InitializatedRound; }, 3));
    EXPECT_EQ(ModeOf(alive.world)->elimRoundGeneration, 1);
    EXPECT_FALSE(ModeOf(alive.world)->midRoundJoiner) << "still alive in the server's lists";
    EXPECT_TRUE(ModeOf(dropped.world)->midRoundJoiner) << "dead in this round";
}

TEST_F(EliminationTest, ATeamThatNobodyPlaysAnyMoreEndsTheMatchEarly) {
    LogCapture log;
    // No bot stands in for the leaver.
    bot.Team = Team::None;
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    OpenRoom(EliminationRoom(3));
    StartMatch();
    ASSERT_TRUE(
        Until([&] { return ServerMode().InitializatedRound && ServerMode().Team2AlivePlayers.size() == 1; }, 20));
    RunFor(2);
    MatchPlayer& stays = sara.Manager().LocalTeam() == Team::Team1 ? sara : dara;
    MatchPlayer& leaver = &stays == &sara ? dara : sara;
    leaver.session->Network.LeaveRoom();
    ASSERT_TRUE(Until([&] { return ModeOf(stays.world)->finalized; }, 5));
    EXPECT_TRUE(ServerMode().finalized);
    EXPECT_EQ(stays.RoomInt(Keys::Team1Score, 0) + stays.RoomInt(Keys::Team2Score, 0), 0) << "no round's point";
    EXPECT_TRUE(log.Contains("[ELIM] Match over"));
}

TEST(TeamSpectator, AFallenPlayerWatchesALivingTeamMateAndAnotherWhenHeFalls) {
    VirtualLoop loop;
    World world({&loop, 3, Role::Client, PELMIX_SHOOTER_CONTENT});
    auto body = [&](const char* name, Vec3 at) {
        GameObject& object = world.CreateObject(name);
        object.SetPosition(at);
        return &object;
    };
    auto& actors = world.Service<zv_GameManager>().OthersActorsInScene;
    actors = {{"Dara", body("dara", {10, 0, 0}), true, true, Team::Team1, nullptr, 301000},
              {"Kian", body("kian", {-10, 0, 0}), true, true, Team::Team1, nullptr, 401000},
              {"Nima", body("nima", {0, 0, 30}), true, true, Team::Team2, nullptr, 501000}};
    auto& camera = world.Service<zv_ModeCamera>();
    zv_TeamSpectator spectator;
    spectator.Update(world, true, Team::Team1);
    ASSERT_TRUE(camera.Spectator);
    const std::string first = camera.Following;
    EXPECT_TRUE(first == "Dara" || first == "Kian") << first;
    const Vec3 mate = first == "Dara" ? Vec3(10, 0, 0) : Vec3(-10, 0, 0);
    // Behind him and above, looking at him.
    EXPECT_NEAR(Distance(camera.Spectator->Position, mate + Vec3(0, 2.2f, -3.5f)), 0, 0.01f);
    EXPECT_GT((camera.Spectator->Rotation * Vec3(0, 0, 1)).z, 0.8f);
    spectator.Update(world, true, Team::Team1);
    EXPECT_EQ(camera.Following, first) << "the same one while he lives";
    // He falls: the other one; both fallen: nobody to watch.
    for (auto& actor : actors) actor.isAlive = actor.Name != first;
    spectator.Update(world, true, Team::Team1);
    EXPECT_EQ(camera.Following, first == "Dara" ? "Kian" : "Dara");
    for (auto& actor : actors) actor.isAlive = actor.Team == Team::Team2;
    spectator.Update(world, true, Team::Team1);
    EXPECT_FALSE(camera.Spectator);
    // Back in play, his own view.
    for (auto& actor : actors) actor.isAlive = true;
    spectator.Update(world, true, Team::Team1);
    spectator.Update(world, false, Team::Team1);
    EXPECT_FALSE(camera.Spectator);
    EXPECT_TRUE(camera.Following.empty());
}

// A team-mate's copy that goes (he left, or his body went after his death) takes its place in the registry with it:
// the spectator of a fallen player read the freed body through it.
TEST(TeamSpectator, ACopyThatGoesLeavesNoBodyInTheRegistry) {
    VirtualLoop loop;
    World world({&loop, 3, Role::Client, PELMIX_SHOOTER_CONTENT});
    auto& manager = world.Service<zv_GameManager>();
    manager.Subscribe();
    auto copy = [&](const char* name, int32_t actor) -> GameObject& {
        GameObject& root = world.CreateObject(name);
        zv_PlayerReferences& references = AssemblePlayer(root);
        references.playerSettings->PlayerTeam = Team::Team1;
        references.SetView(actor * 100000 + 1000, actor, false);
        references.playerSettings->ApplyNetworkRole(false, true);
        return root;
    };
    GameObject& dara = copy("Dara", 3);
    copy("Kian", 4);
    world.Frame();
    ASSERT_EQ(manager.OthersActorsInScene.size(), 2u);
    ASSERT_EQ(manager.GetZORVPlayer("Dara")->Actor, &dara);

    world.Destroy(dara);
    world.Frame();
    const ZORVPlayer* gone = manager.GetZORVPlayer("Dara");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->Actor, nullptr);
    EXPECT_EQ(gone->AimPosition, nullptr);
    EXPECT_FALSE(gone->isAlive);
    // The one left is the one watched, however often the spectator looks.
    zv_TeamSpectator spectator;
    for (int frame = 0; frame < 5; ++frame) spectator.Update(world, true, Team::Team1);
    EXPECT_EQ(world.Service<zv_ModeCamera>().Following, "Kian");
    // His next life is his record again.
    GameObject& back = copy("Dara", 3);
    world.Frame();
    EXPECT_EQ(manager.GetZORVPlayer("Dara")->Actor, &back);
    EXPECT_TRUE(manager.GetZORVPlayer("Dara")->isAlive);
}

}  // namespace
}  // namespace pelmix::shooter::testing
