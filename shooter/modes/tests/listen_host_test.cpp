// The round modes and the kill streaks on a listen host: the player's own process serves the room, decides its rounds
// and checks its requests, and its own player plays them beside a client, as the dedicated server's players do.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log/log_capture.h"
#include "shooter/bots/round_mode_server.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/engine/input.h"
#include "shooter/match/capture_flag.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/room_menu.h"
#include "shooter/modes/demolition.h"
#include "shooter/modes/elimination.h"
#include "shooter/modes/gun_race.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/net/frames.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/view.h"
#include "testing/shooter/bots_fixture.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter::testing {
namespace {

using BombStatus = zv_DemolitionBomb::BombStatus;

const Vec3 ZoneA(-20, 0, 0);
const Vec3 BombStart(2, 0.2f, 21);

class ListenHostModesTest : public ::testing::Test {
protected:
    ListenHostModesTest() { InstallRoundModeServer(host.world, host.runtime); }

    // The host serves the room on the loopback address; a client joins it and, as the room's host among its clients,
    // starts its match.
    void Open(ZORVRoomInfo room) {
        ASSERT_TRUE(host.session->Transport.StartServer(0, "127.0.0.1"));
        host.session->RoomState.CreateRoom(room, 0);
        host.session->Lobby.MarkJoinedLobbyRoom();
        kian.session->Transport.Connect("127.0.0.1", host.session->Transport.Port());
        ASSERT_TRUE(Until([&] { return kian.session->Transport.IsClientRegistered(); }, 10));
        kian.session->Lobby.SetPendingClientJoin(true);
        kian.session->Lobby.RequestJoinRoom();
        ASSERT_TRUE(Until([&] { return kian.session->Lobby.HasJoinedLobbyRoom(); }, 10));
        kian.session->Lobby.RequestStartMatch();
        ASSERT_TRUE(Until([&] { return host.session->Lobby.IsMatchStarted(); }, 5));
        // The host's waiting room takes it to the map, as the client's does.
        host.match.Match().LoadScene(room.sceneName, [](bool) {});
        ASSERT_TRUE(
            Until([&] { return host.match.Match().Host().InMatch() && kian.match.Match().Host().InMatch(); }, 15))
            << log.All();
    }
    // Each takes his team as the team buttons give it.
    void Teams(int hostTeam, int kianTeam) {
        ASSERT_TRUE(Until(
            [&] { return host.world.FindComponent<zv_RoomMenu>() && kian.world.FindComponent<zv_RoomMenu>(); }, 5));
        host.world.FindComponent<zv_RoomMenu>()->JoinTeam(hostTeam);
        kian.world.FindComponent<zv_RoomMenu>()->JoinTeam(kianTeam);
    }
    void Frame() {
        loop.Advance(std::chrono::milliseconds(20));
        for (int i = 0; i < 3; ++i) {
            host.session->Update(std::chrono::milliseconds(i == 0 ? 1 : 0));
            kian.session->Update();
        }
        host.world.Frame();
        kian.world.Frame();
    }
    bool Until(const std::function<bool()>& condition, double seconds) {
        return UntilOnLoop(loop, condition, seconds, [this] { Frame(); });
    }
    void RunFor(double seconds) {
        Until([] { return false; }, seconds);
    }
    static zv_GameManager& Manager(World& world) { return world.Service<zv_GameManager>(); }
    template <class Mode>
    static Mode* ModeOf(World& world) {
        return dynamic_cast<Mode*>(Manager(world).GameModeLogic);
    }
    // The last of the host's bots of that team who lives, or null.
    zv_AIShooterAgent* LastLivingBot(Team team) {
        zv_AIShooterAgent* found = nullptr;
        for (zv_AIShooterAgent* bot : host.Bots().Bots()) {
            if (!bot->isDeath && bot->AITeam == team) found = bot;
        }
        return found;
    }
    // A bot's deadly shot, as its attack deals it.
    static DamageData BotShot(zv_AIShooterAgent& bot, Team team) {
        DamageData shot;
        shot.Damage = 500;
        shot.From = bot.AIName;
        shot.Cause = DamageCause::Bot;
        shot.Direction = bot.Object().Position();
        shot.ActorViewID = bot.ViewId();
        shot.ZORVActor = {.Name = bot.AIName, .isRealPlayer = false, .isAlive = true, .Team = team};
        return shot;
    }
    // The host's player killed a bot with his rifle.
    // An enemy bot past its spawn protection dies by his shot.
    void HostKillsABot() {
        const Team team = Manager(host.world).LocalTeam();
        const auto target = [&](const zv_AIShooterAgent* bot) {
            return !bot->isDeath && (bot->AITeam != team || team == Team::All) && !bot->AIHealth->SpawnProtected();
        };
        Until([&] { return std::ranges::any_of(host.Bots().Bots(), target); }, 10);
        for (zv_AIShooterAgent* bot : host.Bots().Bots()) {
            if (!target(bot)) continue;
            bot->AIHealth->DoDamage(500, "Rifle", Manager(host.world).LocalPlayer->Position(),
                                    Manager(host.world).LocalPlayerViewID, false, Manager(host.world).LocalTeam(),
                                    false);
            return;
        }
        FAIL() << "no enemy bot alive";
    }

    LogCapture log;
    VirtualLoop loop;
    BotsClient host{loop, "Dara", 31};
    BotsClient kian{loop, "Kian", 32};
};

ZORVRoomInfo Room(GameMode mode, int32_t goal, int32_t places, bool bots) {
    return {.roomName = "Practice",
            .mapName = "Sangar Depot",
            .sceneName = "Sangar",
            .gameMode = mode,
            .goal = goal,
            .time = 120,
            .maxPlayers = places,
            .withBots = bots,
            .autoTeamSelection = false,
            .roundStyle = RoundStyle::OneMacht};
}

// The host's player is the attacker: he takes the bomb and plants it in zone A, the server being his own process, and
// the client sees it planted and hears of it; the blast ends the round and the host stands up for the next.
TEST_F(ListenHostModesTest, TheHostsPlayerPlantsTheBombAndItsRoundsAreDecidedThere) {
    Open(Room(GameMode::DM, 3, 4, false));
    Teams(2, 1);
    auto mode = [&] { return ModeOf<zv_Demolition>(host.world); };
    ASSERT_TRUE(Until(
        [&] {
            return mode() && mode()->InitializatedRound && mode()->Team1AlivePlayers.size() == 1 &&
                   mode()->Team2AlivePlayers.size() == 1 && Manager(host.world).HasLiveLocalPlayerInstance();
        },
        30))
        << log.All();
    // The client's forgeries reach the host's checks as they reach a dedicated server's: a bomb round's end, and a
    // pick-up by a defender 20 m away, change nothing.
    PropertyTable forged;
    forged.Set("type", int32_t{6});
    forged.Set("winner", static_cast<int32_t>(Team::Team1));
    forged.Set("finalType", 1);
    kian.session->Network.SendDataOverNetwork(EventCode::DemolitionMode, forged);
    PropertyTable pick;
    pick.Set("type", int32_t{1});
    kian.session->Network.SendDataOverNetwork(EventCode::DemolitionBombEvent, pick);
    RunFor(0.5);
    EXPECT_EQ(mode()->Bomb.bombStatus, BombStatus::Initial);
    EXPECT_FALSE(mode()->roundFinishPublishSent);
    GameObject& body = *Manager(host.world).LocalPlayer;
    body.SetPosition(BombStart);
    ASSERT_TRUE(Until([&] { return mode()->Bomb.bombStatus == BombStatus::Carried; }, 4));
    EXPECT_EQ(mode()->Bomb.carrierActorNumber, 1);
    body.SetPosition(ZoneA);
    RunFor(0.3);
    host.world.Service<Input>().Press(KeyCode::E);
    RunFor(4.5);
    EXPECT_EQ(mode()->Bomb.bombStatus, BombStatus::Carried) << "not before the hold's end";
    ASSERT_TRUE(Until([&] { return mode()->Bomb.bombStatus == BombStatus::Actived; }, 2));
    host.world.Service<Input>().Release(KeyCode::E);
    EXPECT_EQ(mode()->Bomb.PlantedZone, "A");
    auto* seen = ModeOf<zv_Demolition>(kian.world);
    ASSERT_NE(seen, nullptr);
    ASSERT_TRUE(Until([&] { return !seen->PlantedText.empty(); }, 2));
    ASSERT_TRUE(Until(
        [&] {
            for (const auto& line : kian.world.Service<zv_KillFeed>().Lines) {
                if (line.Left == "Dara" && line.Message.starts_with("has planted the bomb in ")) return true;
            }
            return false;
        },
        2));
    ASSERT_TRUE(Until([&] { return mode()->roundFinishPublishSent; }, 33));
    EXPECT_TRUE(log.Contains("[DM] PublishRoundFinish winner=Team2 T1=0 T2=1 cause=1"));
    ASSERT_TRUE(Until([&] { return mode()->InitializatedRound && !mode()->roundFinishInProgress; }, 15));
    EXPECT_TRUE(Until([&] { return Manager(host.world).HasLiveLocalPlayerInstance(); }, 3)) << "no body next round";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
}

// Elimination with bots: the host's player falls in a round as a client's does, watches the rest of it, and stands up
// for the next one.
TEST_F(ListenHostModesTest, TheHostsPlayerFallsInAnEliminationRoundAndPlaysTheNext) {
    Open(Room(GameMode::ELIM, 2, 10, true));
    Teams(1, 2);
    auto mode = [&] { return ModeOf<zv_Elimination>(host.world); };
    ASSERT_TRUE(
        Until([&] { return mode() && mode()->InitializatedRound && mode()->Team1AlivePlayers.contains("Dara"); }, 30))
        << log.All();
    // An enemy bot's shot takes him down in his own world.
    ASSERT_TRUE(Until([&] { return mode()->Team2AlivePlayers.size() >= 4; }, 10));
    zv_AIShooterAgent* shooter = LastLivingBot(Team::Team2);
    ASSERT_NE(shooter, nullptr);
    const DamageData shot = BotShot(*shooter, Team::Team2);
    auto* own = Manager(host.world).LocalPlayer->GetComponentInChildren<zv_PlayerReferences>();
    ASSERT_TRUE(Until([&] { return !own->playerHealthManager->HasSpawnProtection(); }, 10));
    own->playerHealthManager->DoDamage(shot);
    ASSERT_TRUE(Until([&] { return log.Contains("[ELIM] Dara of Team1 fell in round 1."); }, 2)) << log.All();
    RunFor(3);
    EXPECT_TRUE(mode()->ShouldSpectateCurrentRound()) << "he watches the rest of the round";
    EXPECT_FALSE(mode()->Team1AlivePlayers.contains("Dara"));
    ASSERT_TRUE(Until([&] { return log.Contains("[ELIM] Round 2 starts."); }, 150));
    EXPECT_TRUE(Until([&] { return Manager(host.world).HasLiveLocalPlayerInstance(); }, 3)) << "no body next round";
    EXPECT_TRUE(mode()->Team1AlivePlayers.contains("Dara"));
}

// A client on a listen host: a bot's shot on his copy is the server's word to him, and his death by it counts once, for
// that bot alone; his death by the host's own shot is counted by the host, the kill the host's.
TEST_F(ListenHostModesTest, AClientsDeathsByABotAndByTheHostCountThere) {
    Open(Room(GameMode::TDM, 50, 10, true));
    Teams(1, 2);
    const auto copy = [&]() -> zv_PlayerReferences* {
        const zv_LiteNetView* view = host.runtime.FindPlayerViewByOwner(2);
        return view ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
    };
    ASSERT_TRUE(Until([&] { return copy() && host.Bots().Bots().size() >= 8 && Manager(kian.world).LocalPlayer; }, 30))
        << log.All();
    RunFor(4);
    zv_AIShooterAgent* shooter = LastLivingBot(Team::Team1);
    ASSERT_NE(shooter, nullptr);
    const DamageData shot = BotShot(*shooter, Team::Team1);
    ASSERT_TRUE(Until([&] { return !copy()->playerHealthManager->HasSpawnProtection(); }, 10));
    // The bot's shot, as its attack lands it on the copy's boxes: noted as that bot's damage to him, then taken.
    host.Bots().NoteBotDamageTo(2, shot.From);
    copy()->playerHealthManager->DoDamage(shot);
    ASSERT_TRUE(Until([&] { return log.Contains("[AIManager] Actor 2 was killed by " + shot.From); }, 3)) << log.All();
    EXPECT_EQ(log.Count("[AIManager] Actor 2 was killed by "), 1);
    const auto counter = [&](int32_t actor, const char* key) {
        const PlayerPtr player = host.session->RoomState.GetPlayer(actor);
        return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
    };
    EXPECT_EQ(counter(2, PropertiesKeys::DeathsKey), 1);

    // Back on his feet, he falls to the host's own shot: the host keeps both counters.
    ASSERT_TRUE(
        Until([&] { return copy() && !copy()->IsDeath() && Manager(kian.world).HasLiveLocalPlayerInstance(); }, 15));
    ASSERT_TRUE(Until([&] { return !copy()->playerHealthManager->HasSpawnProtection(); }, 10));
    const int deaths = counter(2, PropertiesKeys::DeathsKey), kills = counter(1, PropertiesKeys::KillsKey);
    DamageData own;
    own.Damage = 500;
    own.From = "Dara";
    own.Direction = Manager(host.world).LocalPlayer->Position();
    own.ZORVActor = {.Name = "Dara", .isRealPlayer = true, .isAlive = true, .Team = Team::Team1};
    own.ActorViewID = Manager(host.world).LocalPlayerViewID;
    copy()->playerHealthManager->DoDamage(own);
    EXPECT_TRUE(Until([&] { return counter(2, PropertiesKeys::DeathsKey) == deaths + 1; }, 3));
    EXPECT_EQ(counter(1, PropertiesKeys::KillsKey), kills + 1);
}

// A bot's grenade in a free-for-all on a listen host, as in an offline match: the bots' views are the host's actor's,
// yet a bot killed by it is the thrower's kill, the host's own player (who never fired) credited nothing; a bot caught
// by its own grenade dies without a kill.
TEST_F(ListenHostModesTest, ABotsGrenadeKillIsTheThrowersNeverTheHostsPlayers) {
    Open(Room(GameMode::FFA, 50, 10, true));
    ASSERT_TRUE(Until([&] { return host.Bots().Bots().size() >= 8; }, 30)) << log.All();
    RunFor(4);
    const auto alive = [&](Team team, const zv_AIShooterAgent* other) -> zv_AIShooterAgent* {
        for (zv_AIShooterAgent* bot : host.Bots().Bots()) {
            if (!bot->isDeath && bot->AITeam == team && bot != other) return bot;
        }
        return nullptr;
    };
    const auto kills = [&](const std::string& name) {
        for (const ZORVBotProperties& bot : host.Bots().Roster().BotsStatistics) {
            if (bot.Name == name) return bot.Kills;
        }
        return -1;
    };
    const auto counter = [&](std::string_view key) {
        const PlayerPtr player = host.session->RoomState.GetPlayer(1);
        return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
    };
    zv_AIShooterAgent* thrower = alive(Team::All, nullptr);
    zv_AIShooterAgent* victim = alive(Team::All, thrower);
    ASSERT_TRUE(thrower && victim);
    Until([&] { return !victim->AIHealth->SpawnProtected(); }, 10);
    const int thrown = kills(thrower->AIName);
    victim->AIHealth->SetHealth(1, true);
    zv_AIShooterAttack::GrenadeBurst(host.world, victim->Object().Position(), thrower->AIName, thrower->AITeam,
                                     thrower->ViewId());
    ASSERT_TRUE(victim->isDeath);
    EXPECT_EQ(kills(thrower->AIName), thrown + 1);
    EXPECT_EQ(counter(PropertiesKeys::KillsKey), 0);
    EXPECT_EQ(counter(Keys::BotKillsKey), 0);

    thrower->AIHealth->SetHealth(1, true);
    // Another bot that wandered into the blast is the thrower's kill all the same.
    std::vector<zv_AIShooterAgent*> standing;
    for (zv_AIShooterAgent* bot : host.Bots().Bots()) {
        if (bot != thrower && !bot->isDeath) standing.push_back(bot);
    }
    zv_AIShooterAttack::GrenadeBurst(host.world, thrower->Object().Position(), thrower->AIName, thrower->AITeam,
                                     thrower->ViewId());
    ASSERT_TRUE(thrower->isDeath);
    const auto caught = std::ranges::count_if(standing, [](const zv_AIShooterAgent* bot) { return bot->isDeath; });
    EXPECT_EQ(kills(thrower->AIName), thrown + 1 + caught) << "its own death is no kill";
    EXPECT_EQ(counter(PropertiesKeys::KillsKey), 0);
}

// Capture the flag: the host's player takes the enemy's flag and brings it home, his own server checking both.
TEST_F(ListenHostModesTest, TheHostsPlayerCapturesTheFlag) {
    Open(Room(GameMode::CTF, 3, 4, false));
    Teams(1, 2);
    auto mode = [&] { return dynamic_cast<zv_CaptureOfFlag*>(Manager(host.world).GameModeLogic); };
    ASSERT_TRUE(Until(
        [&] {
            return mode() && Manager(host.world).HasLiveLocalPlayerInstance() &&
                   Manager(host.world).GameMatchState == MatchState::Playing;
        },
        30))
        << log.All();
    GameObject& body = *Manager(host.world).LocalPlayer;
    body.SetPosition(mode()->GetFlag(Team::Team2).Position());
    ASSERT_TRUE(Until([&] { return mode()->GetFlag(Team::Team2).Carrier == 1; }, 3)) << log.All();
    body.SetPosition(mode()->GetFlag(Team::Team1).Position());
    const auto room = [&] { return host.session->RoomState.CurrentRoom(); };
    ASSERT_TRUE(Until([&] { return zv_Extensions::GetRoomScore(room().get(), Team::Team1) == 1; }, 3)) << log.All();
    EXPECT_TRUE(Until(
        [&] {
            return kian.session->RoomState.CurrentRoom() &&
                   zv_Extensions::GetRoomScore(kian.session->RoomState.CurrentRoom().get(), Team::Team1) == 1;
        },
        2));
}

// The gun race: the host's kill is counted by his own server and swaps his gun.
TEST_F(ListenHostModesTest, TheHostsKillClimbsTheGunRace) {
    Open(Room(GameMode::GR, 1, 10, true));
    Teams(3, 3);
    auto race = [&] { return ModeOf<zv_GunRace>(host.world); };
    ASSERT_TRUE(Until([&] { return race() && Manager(host.world).HasLiveLocalPlayerInstance(); }, 30)) << log.All();
    ASSERT_TRUE(Until([&] { return host.Bots().Bots().size() >= 8; }, 10));
    HostKillsABot();
    EXPECT_EQ(race()->KillsOf(1), 1);
    EXPECT_EQ(race()->CurrentLocalGun, 1);
}

TEST_F(ListenHostModesTest, TheHostsThirdKillUnlocksTheCounterUAVThatHisOwnChecksLetRun) {
    Open(Room(GameMode::TDM, 50, 10, true));
    Teams(1, 2);
    ASSERT_TRUE(
        Until([&] { return Manager(host.world).HasLiveLocalPlayerInstance() && host.Bots().Bots().size() >= 8; }, 30))
        << log.All();
    auto& handler = *host.world.Service<zv_KillStreakPort>().Handler;
    for (int kill = 0; kill < 3; ++kill) HostKillsABot();
    ASSERT_TRUE(handler.IsAbilityAvailable(AbilityType::CounterUAV));
    host.world.Service<Input>().Press(KeyCode::Alpha5);
    Frame();
    host.world.Service<Input>().Release(KeyCode::Alpha5);
    ASSERT_TRUE(Until([&] { return kian.world.Service<zv_KillStreakPort>().Handler->MinimapJammed(); }, 2))
        << log.All();
    EXPECT_TRUE(log.Contains("[KillStreak] Actor 1 executes"));
    EXPECT_FALSE(handler.MinimapJammed()) << "not the executor's own";
    EXPECT_FALSE(handler.IsAbilityAvailable(AbilityType::CounterUAV));
}

}  // namespace
}  // namespace pelmix::shooter::testing
