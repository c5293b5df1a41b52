// The round modes with the server's own bots, on a dedicated server made as the program makes it: Elimination's
// rounds to the goal with bots that stand up again where they fell, the gun race's guns in the bots' hands, and a
// turret's damage to a bot credited to its owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/log/log_capture.h"
#include "shooter/bots/bot.h"
#include "shooter/core/event_hub.h"
#include "shooter/engine/input.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/match/match_host.h"
#include "shooter/modes/gun_race.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/round_modes.h"
#include "shooter/modes/sentry_gun.h"
#include "shooter/net/frames.h"
#include "shooter/player/health_manager.h"
#include "testing/shooter/bots_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class ModeBotsTest : public BotsTest {
protected:
    // A client as the app makes one (its modes are the assembly's), joining the running match; in a mode of rounds he
    // spawns when the next round starts, which may be a round's time away.
    BotsClient& Join(const std::string& nick, double spawnSeconds = 20) {
        clients.push_back(std::make_unique<BotsClient>(loop, nick, clients.size() + 40));
        BotsClient& client = *clients.back();
        client.session->Transport.Connect("127.0.0.1", server->session->Transport.Port());
        EXPECT_TRUE(Until([&] { return client.session->Transport.IsClientRegistered(); }, 10)) << nick;
        client.session->Lobby.SetPendingClientJoin(true);
        client.session->Lobby.RequestJoinRoom();
        EXPECT_TRUE(
            Until([&] { return client.world.Service<zv_GameManager>().HasLiveLocalPlayerInstance(); }, spawnSeconds))
            << nick;
        return client;
    }
    std::map<std::string, int32_t> Views() {
        std::map<std::string, int32_t> views;
        for (zv_AIShooterAgent* bot : server->Bots().Bots()) views[bot->AIName] = bot->ViewId();
        return views;
    }
};

// A player who falls in a round watches a living team-mate, a bot here, not his own body nor an enemy, and nothing
// tells him of a respawn that does not come in the round; the rounds play on to the goal, and at each round's start
// every bot stands up in its own body.
TEST_F(ModeBotsTest, EliminationWithBotsPlaysRoundsToTheGoalWhileTheFallenWatchALivingTeamMate) {
    LogCapture log;
    AddProbe("Host");
    ZORVRoomInfo room = BotsRoom(2);
    room.gameMode = GameMode::ELIM;
    room.time = 180;
    OpenAndStart(room);
    ASSERT_TRUE(Until([&] { return server->Bots().Bots().size() == 10; }, 10));
    BotsClient& sara = Join("Sara", room.time + 30);
    auto& manager = sara.world.Service<zv_GameManager>();
    const Team team = manager.LocalTeam();
    auto* health = manager.LocalPlayer->GetComponentInChildren<zv_PlayerHealthManager>();
    ASSERT_NE(health, nullptr);
    // At the first moment that he may, while at least two of his team live.
    auto matesAlive = [&] {
        return std::ranges::count_if(manager.OthersActorsInScene,
                                     [&](const ZORVPlayer& actor) { return actor.Team == team && actor.isAlive; });
    };
    ASSERT_TRUE(Until([&] { return !health->HasSpawnProtection() && matesAlive() >= 2 && health->Suicide(); }, 30));
    RunFor(0.3);
    const auto& camera = sara.world.Service<zv_ModeCamera>();
    ASSERT_TRUE(camera.Spectator) << "he watches nobody";
    const auto found = std::ranges::find(manager.OthersActorsInScene, camera.Following, &ZORVPlayer::Name);
    ASSERT_NE(found, manager.OthersActorsInScene.end()) << camera.Following;
    EXPECT_EQ(found->Team, team) << camera.Following;
    EXPECT_TRUE(found->isAlive) << camera.Following;
    auto* panel = HudWidgetOf<zv_KillCamUI>(sara.world);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->respawnCountdown, "") << "no respawn in a round";

    // Sara has taken a bot's place; the bodies of the others are the round's.
    const auto firstViews = Views();
    const auto starts = [&] { return log.Count("[ELIM] Round ") - log.Count("[ELIM] Round finished"); };
    const int started = starts();
    const int finished = log.Count("[ELIM] Round finished");
    ASSERT_TRUE(Until([&] { return log.Count("[ELIM] Round finished") > finished; }, room.time + 20))
        << "the round never ended";
    // Nobody comes back while the round is over; the next round brings every bot back under its view id.
    ASSERT_TRUE(Until([&] { return starts() > started; }, 10));
    RunFor(0.5);
    EXPECT_EQ(Views(), firstViews) << "the same bodies, no new spawn";
    for (zv_AIShooterAgent* bot : server->Bots().Bots()) EXPECT_FALSE(bot->isDeath) << bot->AIName;
    // Each round may run to its time.
    ASSERT_TRUE(Until([&] { return log.Count("[ELIM] Match over") == 1; }, 3 * (room.time + 20)))
        << "the match never ended" << log.All();
    EXPECT_EQ(log.Count("[AIManager] SpawnBot returned null"), 0);
    EXPECT_EQ(Views(), firstViews);
}

// Demolition plays no bots: a room of it that asks for them gets none.
TEST_F(ModeBotsTest, ADemolitionRoomThatAsksForBotsPlaysWithoutThem) {
    AddProbe("Host");
    ZORVRoomInfo room = BotsRoom(2);
    room.gameMode = GameMode::DM;
    OpenAndStart(room);
    EXPECT_FALSE(Until([&] { return !server->Bots().Bots().empty(); }, 10)) << server->Bots().Bots().size();
}

TEST_F(ModeBotsTest, GunRaceBotsCarryTheirStepsGunAndATurretsKillIsItsOwners) {
    ShooterProbe& host = AddProbe("Host");
    ZORVRoomInfo room = BotsRoom(1);
    room.gameMode = GameMode::GR;
    OpenAndStart(room);
    Enter(host, Team::All, {0, 0, -12});
    ASSERT_TRUE(Until([&] { return server->Bots().Bots().size() == 9; }, 10));
    // At no kill a bot holds the pistol, the ladder's first gun.
    auto gunOf = [](zv_AIShooterAgent& bot) { return bot.AIWeapon->aiWeapons[bot.AIWeapon->WeaponID].GunID; };
    RunFor(0.2);
    zv_AIShooterAgent& bot = *server->Bots().Bots().front();
    EXPECT_EQ(gunOf(bot), 1);
    // Four kills on the full ladder would be the sniper's step; a bot stops at the third, the rifle.
    for (int kill = 0; kill < 4; ++kill) server->Bots().CreditBotKill(bot.AIName);
    RunFor(0.2);
    EXPECT_EQ(gunOf(bot), 0);
    auto* race = dynamic_cast<zv_GunRace*>(server->world.Service<zv_GameManager>().GameModeLogic);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->GetGunRaceLeader(), std::make_pair(bot.AIName, int32_t{4}));

    // A turret's bullets on a bot kill it by its owner's hand: his client is told of the kill, and the race counts it.
    int credited = 0;
    host.Session().Network.AddCallback(EventCode::BotKillCreditEvent, [&](const PropertyTable&) { ++credited; });
    auto& streaks = server->world.Service<zv_KillStreakBots>();
    PastSpawnProtection();
    for (int shot = 0; shot < 5; ++shot) streaks.Damage(bot.ViewId(), 20, host.Actor(), "Sentry Gun");
    EXPECT_TRUE(bot.isDeath);
    EXPECT_TRUE(Until([&] { return credited == 1; }, 2));
    EXPECT_EQ(race->KillsOf(host.Actor()), 1);
}

TEST_F(ModeBotsTest, ATurretIsItsOwnersObjectOnEveryPeerAndItsAimReachesTheOthers) {
    AddProbe("Host");
    OpenAndStart(BotsRoom(100));
    BotsClient& sara = Join("Sara");
    BotsClient& dara = Join("Dara");
    const int32_t owner = sara.session->RoomState.LocalActorNumber();
    const Vec3 spot(0, 0, -10);
    GameObject* placed = sara.world.Service<zv_KillStreakSpawns>().Spawn(
        "SentryGun", spot, Quat::Euler(0, 0, 0), sara.world.Service<zv_GameManager>().LocalTeam());
    ASSERT_NE(placed, nullptr);
    auto& server = *this->server->world.Service<zv_KillStreakPort>().Handler;
    ASSERT_TRUE(Until([&] { return server.ServerTurrets.contains(owner); }, 2));
    EXPECT_LT(Distance(server.ServerTurrets.at(owner).Position, spot), 0.5f) << "where its spawn put it";
    // On the other peer it is the owner's turret, which only shows what the owner's aim says.
    zv_SentryGun* copy = nullptr;
    ASSERT_TRUE(Until([&] { return (copy = dara.world.Service<zv_SentryRegistry>().Find(owner)) != nullptr; }, 2));
    EXPECT_FALSE(copy->IsLocalOwner);
    EXPECT_EQ(copy->SentryTeam, sara.world.Service<zv_GameManager>().LocalTeam());
    // Its news there, as a team-mate's or an enemy's.
    const bool mates = dara.world.Service<zv_GameManager>().LocalTeam() == copy->SentryTeam;
    const auto& news = *dara.world.Service<zv_KillStreakPort>().Handler;
    const std::string& popup = news.AbilityUI.ExecutionPopUp().mainText;
    EXPECT_TRUE(popup.starts_with(mates ? "Friendly " : "Enemy ")) << popup;
    const zv_SentryGun* own = sara.world.Service<zv_SentryRegistry>().Find(owner);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsLocalOwner);
    RunFor(2);
    EXPECT_NE(copy->desiredYaw, copy->initialYaw) << "it sweeps as the owner's turret does";
    EXPECT_NEAR(copy->desiredYaw, own->desiredYaw, 5);
    // Taken away by its owner, it leaves every peer and the server's list.
    sara.world.Service<zv_KillStreakSpawns>().Remove(*placed);
    EXPECT_TRUE(Until([&] { return !dara.world.Service<zv_SentryRegistry>().Find(owner); }, 2));
    EXPECT_FALSE(server.ServerTurrets.contains(owner));
}

TEST_F(ModeBotsTest, ASentryPlacedByItsOwnerOnAFreeSpotReachesEveryoneALateJoinerToo) {
    AddProbe("Host");
    OpenAndStart(BotsRoom(100));
    BotsClient& sara = Join("Sara");
    const int32_t owner = sara.session->RoomState.LocalActorNumber();
    auto& hub = sara.world.Service<zv_EventHandler>();
    auto& input = sara.world.Service<Input>();
    auto& handler = *sara.world.Service<zv_KillStreakPort>().Handler;
    for (int kill = 0; kill < 7; ++kill) hub.DispatchLocalKillEvent({});
    ASSERT_TRUE(handler.IsAbilityAvailable(AbilityType::SentryGun));
    // She stands on the open floor, facing down the arena, and places it where the preview is free.
    sara.world.Service<zv_GameManager>().LocalPlayer->SetPose({0, 0, -12}, Quat::Euler(0, 0, 0));
    input.Tap(KeyCode::Alpha7);
    RunFor(0.3);
    ASSERT_EQ(handler.Executions.size(), 1u);
    input.Tap(KeyCode::Mouse0);
    auto& server = *this->server->world.Service<zv_KillStreakPort>().Handler;
    ASSERT_TRUE(Until([&] { return server.ServerTurrets.contains(owner); }, 3)) << "no turret placed";
    EXPECT_FALSE(handler.IsAbilityAvailable(AbilityType::SentryGun)) << "consumed";
    // Someone who comes later sees it too.
    BotsClient& reza = Join("Reza");
    EXPECT_TRUE(Until([&] { return reza.world.Service<zv_SentryRegistry>().Find(owner) != nullptr; }, 3));
}

}  // namespace
}  // namespace pelmix::shooter::testing
