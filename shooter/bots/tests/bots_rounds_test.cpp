// The bots in the modes of rounds and in the gun race, on a dedicated server in the test's process.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/log/log_capture.h"
#include "shooter/match/game_manager.h"
#include "shooter/modes/elimination.h"
#include "shooter/modes/gun_race.h"
#include "shooter/net/frames.h"
#include "shooter/runtime/view.h"
#include "shooter/weapons/hit_boxes.h"
#include "testing/shooter/bots_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class BotsRoundsTest : public BotsTest {
protected:
    int Alive(World& world) {
        int alive = 0;
        for (zv_AIShooterAgent* bot : zv_BotsHost::Of(world).Bots()) alive += !bot->isDeath;
        return alive;
    }
    std::map<std::string, int32_t> Views() {
        std::map<std::string, int32_t> views;
        for (zv_AIShooterAgent* bot : server->Bots().Bots()) views[bot->AIName] = bot->ViewId();
        return views;
    }
    zv_Elimination* Elimination() {
        return dynamic_cast<zv_Elimination*>(server->world.Service<zv_GameManager>().GameModeLogic);
    }
};

// No bot comes back before the round is over; the next round stands every bot up in its own body, on every peer.
TEST_F(BotsRoundsTest, InEliminationTheDeadWaitForTheNextRoundAndStandUpInTheirBodies) {
    LogCapture log;
    AddProbe("Host");
    ZORVRoomInfo room = BotsRoom(3);
    room.gameMode = GameMode::ELIM;
    room.time = 120;
    OpenAndStart(room);
    BotsClient& watcher = AddClient("Watcher");
    // The watcher takes a bot's place.
    ASSERT_TRUE(Until([&] { return server->Bots().Bots().size() == 9 && watcher.Bots().Bots().size() == 9; }, 30));
    ASSERT_NE(Elimination(), nullptr);
    const auto views = Views();

    zv_AIShooterAgent* fallen = nullptr;
    ASSERT_TRUE(Until(
        [&] {
            for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
                if (bot->isDeath) fallen = bot;
            }
            return fallen != nullptr;
        },
        90))
        << "nobody fell";
    const std::string name = fallen->AIName;
    const int round = Elimination()->elimRoundGeneration;
    EXPECT_TRUE(Elimination()->IsDead(name)) << "the round counts a bot's death";
    // Past the respawn time and the corpse's clean-up the bot still lies in its body, unseen on the watcher.
    RunFor(7.5);
    if (Elimination()->elimRoundGeneration == round) {
        zv_AIShooterAgent* body = server->Bots().FindBotByName(name);
        ASSERT_NE(body, nullptr) << "the body went";
        EXPECT_TRUE(body->isDeath) << "it came back in the round it died in";
        EXPECT_EQ(body->ViewId(), views.at(name));
        zv_AIShooterAgent* shown = watcher.Bots().FindBotByName(name);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isDeath);
        for (const Visual* visual : shown->Object().GetComponentsInChildren<Visual>(true)) {
            EXPECT_FALSE(visual->Enabled());
        }
    }

    ASSERT_TRUE(Until([&] { return Elimination()->elimRoundGeneration > round; }, 150)) << "no next round";
    RunFor(0.5);
    EXPECT_EQ(Views(), views) << "the same bodies under the same view ids";
    EXPECT_EQ(Alive(server->world), 9);
    for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
        const auto& alive =
            bot->AITeam == Team::Team1 ? Elimination()->Team1AlivePlayers : Elimination()->Team2AlivePlayers;
        EXPECT_TRUE(alive.contains(bot->AIName)) << bot->AIName;
    }
    EXPECT_TRUE(log.Contains("ElimRespawnAllBots done"));
    // The watcher sees them stand up from their ragdolls, in sight and in the match's records.
    ASSERT_TRUE(Until([&] { return Alive(watcher.world) == 9; }, 2));
    for (zv_AIShooterAgent* bot : watcher.Bots().Bots()) {
        EXPECT_EQ(bot->Object().Name().find("(die)"), std::string::npos);
        if (auto* ragdoll = bot->Object().GetComponent<zv_PlayerRagdoll>()) EXPECT_FALSE(ragdoll->Ragdolled());
        GameObject* skin = bot->Object().Find("Skin", true);
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(skin->ActiveSelf());
        for (const Visual* visual : skin->GetComponentsInChildren<Visual>(true)) EXPECT_TRUE(visual->Enabled());
        const ZORVPlayer* record = watcher.world.Service<zv_GameManager>().GetZORVPlayer(bot->AIName);
        ASSERT_NE(record, nullptr) << bot->AIName;
        EXPECT_TRUE(record->isAlive);
        EXPECT_EQ(record->Actor, &bot->Object());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
}

// Each bot carries the ladder's gun of its kills, on the server and on a client, and a bot can win the race.
TEST_F(BotsRoundsTest, InTheGunRaceABotClimbsTheLadderWithItsKills) {
    LogCapture log;
    AddProbe("Host");
    ZORVRoomInfo room = BotsRoom(5);
    room.gameMode = GameMode::GR;
    OpenAndStart(room);
    BotsClient& watcher = AddClient("Watcher");
    ASSERT_TRUE(Until([&] { return server->Bots().Bots().size() == 9 && watcher.Bots().Bots().size() == 9; }, 30));
    auto* race = dynamic_cast<zv_GunRace*>(server->world.Service<zv_GameManager>().GameModeLogic);
    ASSERT_NE(race, nullptr);
    auto gunOf = [](zv_BotsHost& host, const std::string& name) {
        zv_AIShooterAgent* bot = host.FindBotByName(name);
        const zv_AIWeapon* weapon = bot && bot->AIWeapon ? bot->AIWeapon->Weapon() : nullptr;
        return weapon ? weapon->GunID : -1;
    };
    RunFor(0.5);
    for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
        EXPECT_EQ(gunOf(server->Bots(), bot->AIName), race->GetGunIdAtIndex(0)) << bot->AIName;
        EXPECT_EQ(gunOf(watcher.Bots(), bot->AIName), race->GetGunIdAtIndex(0)) << bot->AIName;
    }
    // The watcher's kill of a bot, as the server applies his shot: the race counts it and his gun moves up.
    auto* watcherRace = dynamic_cast<zv_GunRace*>(watcher.world.Service<zv_GameManager>().GameModeLogic);
    ASSERT_NE(watcherRace, nullptr);
    auto& local = watcher.world.Service<zv_GameManager>();
    ASSERT_TRUE(Until([&] { return local.LocalPlayer != nullptr; }, 10));
    const int32_t actor = watcher.session->RoomState.LocalActorNumber();
    const Team side = local.LocalTeam();
    PastSpawnProtection();
    zv_AIShooterAgent* prey = nullptr;
    for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
        if (!bot->isDeath && (server->Bots().OneTeamMode() || bot->AITeam != side)) prey = bot;
    }
    ASSERT_NE(prey, nullptr);
    prey->AIHealth->DoDamage(1000, "Pistol", prey->Object().Position(), local.LocalPlayerViewID, false, side, true);
    EXPECT_EQ(race->KillsOf(actor), 1);
    ASSERT_TRUE(Until([&] { return watcherRace->CurrentLocalGun == 1; }, 2));
    EXPECT_EQ(local.Headshots, 1);

    // Every bot with kills carries the gun of its step, capped at the third, wherever it is shown.
    auto onItsStep = [&](const ZORVBotProperties& record) {
        const int gun = race->GetGunIdAtIndex(race->BotGunIndex(record.Kills));
        zv_AIShooterAgent* bot = server->Bots().FindBotByName(record.Name);
        if (!bot || bot->isDeath) return true;
        return gunOf(server->Bots(), record.Name) == gun && gunOf(watcher.Bots(), record.Name) == gun;
    };
    std::string climber;
    ASSERT_TRUE(Until(
        [&] {
            for (const ZORVBotProperties& record : server->Bots().Roster().BotsStatistics) {
                if (record.Kills > 0) climber = record.Name;
            }
            return !climber.empty();
        },
        120))
        << "no bot killed";
    RunFor(0.5);
    for (const ZORVBotProperties& record : server->Bots().Roster().BotsStatistics) {
        EXPECT_TRUE(onItsStep(record)) << record.Name << " with " << record.Kills << " kills";
    }
    zv_AIShooterAgent* shown = watcher.Bots().FindBotByName(climber);
    ASSERT_NE(shown, nullptr);
    if (const zv_AIWeapon* weapon = shown->AIWeapon->Weapon(); weapon && weapon->GunID == 2) {
        EXPECT_EQ(weapon->bulletsPerShot, 6) << "the shotgun's pellets";
    }

    ASSERT_TRUE(Until([&] { return !race->isMatchOn; }, 600)) << "the race did not end";
    if (race->WinnerIsBot) {
        const auto& book = server->Bots().Roster().BotsStatistics;
        EXPECT_TRUE(std::ranges::any_of(
            book, [&](const auto& record) { return record.Name == race->WinnerName && record.Kills >= 5; }));
        EXPECT_FALSE(race->HumanWinner().has_value());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
}

}  // namespace
}  // namespace pelmix::shooter::testing
