// Gun race: the ladder on a headless player's gun manager, the bots' step, the race against a dedicated server in
// the test's process, which ends it from the kills it counted itself, and its spawns on the real server.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/log/log_capture.h"
#include "shooter/modes/gun_race.h"
#include "shooter/modes/round_modes.h"
#include "shooter/net/keys.h"
#include "testing/process/child_process.h"
#include "testing/shooter/match_fixture.h"
#include "testing/shooter/weapon_fixture.h"

namespace pelmix::shooter::testing {
namespace {

// A gun ladder is climbed one gun a kill, first on a bare gun manager with the mode called
// directly, then in a running match. In the match a hit travels to the server, which counts the
// kill, and that count moves the leader's line on the clients and ends the race. GunOrderList
// decides how long the race is, so the match tests put the same three guns on every peer before
// anyone shoots. The last fixture starts a server process for each match and looks only at where
// its two clients stand.
class GunRaceLadder : public WeaponWorld {
protected:
    // No match starts the mode here, so the fixture switches it on and hands it the gun manager
    // itself; the ladder tests then call its methods directly.
    GunRaceLadder() : race(world) {
        race.isActive = true;
        race.SetGunManager(manager);
    }
    zv_GunRace race;
};

TEST_F(GunRaceLadder, EachKillSwapsTheGunAndTheLastOneWrapsWithoutAChange) {
    race.GunOrderList = {1, 2, 0};
    race.ApplyLadderGun();
    EXPECT_EQ(manager->CurrentGun->GunID, 1);
    EXPECT_TRUE(manager->isGunRace);
    // GetNextGun returns the gun held before the step and equips the one after it. With {1, 2, 0}
    // the calls return 1, 2 and 0, while the gun in hand goes 1, 2, 0 and stays 0.
    EXPECT_EQ(race.GetNextGun(), 1);
    EXPECT_EQ(manager->CurrentGun->GunID, 2);
    EXPECT_EQ(manager->PlayerEquip[0]->GunID, 2);
    EXPECT_EQ(race.GetNextGun(), 2);
    EXPECT_EQ(manager->CurrentGun->GunID, 0);
    EXPECT_EQ(race.GetNextGun(), 0);
    EXPECT_EQ(manager->CurrentGun->GunID, 0) << "the ladder's end changes no gun";
}

TEST_F(GunRaceLadder, BotsClimbNoHigherThanTheThirdStep) {
    std::vector<std::pair<std::string, int32_t>> given;
    world.Service<zv_GunRaceBots>().SetBotWeapon = [&](const std::string& bot, int32_t gun) {
        given.emplace_back(bot, gun);
    };
    // The full ladder: pistol, shotgun, rifle, sniper, knife.
    for (const auto& [kills, index] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {4, 2}, {7, 2}}) {
        // The index follows the kills up to 2 and stops there: 4 and 7 kills both give 2, so a bot
        // never reaches the sniper at index 3 or the knife at index 4.
        EXPECT_EQ(race.BotGunIndex(kills), index) << kills;
    }
    race.OnBotStatKill("BOT 3", 4);
    ASSERT_TRUE(given.empty()) << "only the match's authority gives bots guns";
}

TEST_F(GunRaceLadder, ABotThatWinsNamesNoHumanWinner) {
    // No human has a kill in this world, so the stubbed bot with 5 is the best. WinnerName is
    // filled for a bot too, so code that needs a person has to ask HumanWinner, which stays empty
    // here.
    world.Service<zv_GunRaceBots>().BestBot = [] { return std::pair<std::string, int32_t>{"BOT 2", 5}; };
    race.OnFinishTime(true);
    EXPECT_EQ(race.WinnerName, "BOT 2");
    EXPECT_TRUE(race.WinnerIsBot);
    EXPECT_FALSE(race.HumanWinner());
}

class GunRaceMatch : public MatchTest {
protected:
    GunRaceMatch() : MatchTest(true, true) {}
    MatchPlayer& Join(const std::string& nick) {
        MatchPlayer& player = AddPlayer(nick);
        InstallRoundModes(player.world);
        return player;
    }
    static zv_GunRace* ModeOf(World& world) {
        return dynamic_cast<zv_GunRace*>(world.Service<zv_GameManager>().GameModeLogic);
    }
    void Open() {
        ZORVRoomInfo room = SangarRoom(5);
        room.gameMode = GameMode::GR;
        OpenRoom(room);
        StartMatch();
        ASSERT_TRUE(
            Until([&] { return serverWorld.Service<zv_MatchTimeManager>().TimeState == RoomTimeState::Started; }, 20));
        // Three guns make a race of three kills, whatever the room's goal of 5 says. The list goes
        // only to players already joined, so every Join has to come before Open.
        ModeOf(serverWorld)->GunOrderList = {1, 2, 0};
        for (auto& player : players) ModeOf(player->world)->GunOrderList = {1, 2, 0};
        RunFor(0.5);
    }
};

TEST_F(GunRaceMatch, TheServerEndsTheRaceFromTheKillsItCounted) {
    LogCapture log;
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    MatchPlayer& kian = Join("Kian");
    Open();
    // A forged count of kills ends nothing.
    PropertyTable forged;
    // Five is more than the three steps of the ladder, so a server that believed the property
    // would end the race at once.
    forged.Set(std::string(Keys::KillsKey), int32_t{5});
    dara.session->Network.SetPlayerProperties(dara.session->Network.LocalPlayer(), forged);
    RunFor(1);
    EXPECT_EQ(ModeOf(serverWorld)->KillsOf(dara.Actor()), 0);
    EXPECT_FALSE(serverWorld.Service<zv_MatchTimeManager>().IsTimeUp());

    const double respawn = GameDataOf(serverWorld).PlayerRespawnTime;
    // After kill n the leader's line shows the step now being played: "2/3" after the first kill
    // and "3/3" after the second. The third kill ends the race, so it has no line to wait for.
    for (int kill = 1; kill <= 3; ++kill) {
        ASSERT_TRUE(Until(Shooting(sara, dara, [&] { return ModeOf(serverWorld)->KillsOf(sara.Actor()) == kill; }), 15))
            << kill;
        if (kill < 3) {
            // The leader's line on a third player's screen follows each kill.
            const std::string leader = "Sara | " + std::to_string(kill + 1) + "/3";
            EXPECT_TRUE(Until([&] { return ModeOf(kian.world)->LeaderText.find(leader) != std::string::npos; }, 2))
                << ModeOf(kian.world)->LeaderText;
            EXPECT_FALSE(serverWorld.Service<zv_MatchTimeManager>().IsTimeUp());
            // The victim has to be back in play before the next round of shooting, hence the
            // respawn time and a margin.
            RunFor(respawn + 0.5);
        }
    }
    ASSERT_TRUE(Until([&] { return sara.Clock().Screens.RoundFinishShown; }, 3));
    EXPECT_EQ(ModeOf(serverWorld)->WinnerName, "Sara");
    EXPECT_EQ(ModeOf(serverWorld)->HumanWinner(), "Sara");
    EXPECT_EQ(sara.Clock().Screens.RoundFinishWinner, "Sara");
}

TEST_F(GunRaceMatch, NoKillAtTimeUpNamesNoOne) {
    Join("Sara");
    MatchPlayer& dara = Join("Dara");
    Open();
    // The round is ended by hand instead of running out the clock. "No One" is only what the
    // screen shows; the mode's own WinnerName stays empty.
    serverWorld.Service<zv_MatchTimeManager>().FinishRound(RoundFinishCause::TimeUp);
    ASSERT_TRUE(Until([&] { return dara.Clock().Screens.RoundFinishShown; }, 3));
    EXPECT_EQ(dara.Clock().Screens.RoundFinishWinner, "No One");
    EXPECT_EQ(ModeOf(serverWorld)->WinnerName, "");
    EXPECT_FALSE(ModeOf(dara.world)->isLocalPlayerWinner());
}

// The real `pelmix-server shooter`'s race, its players the same two accounts in three matches, as a person
// meets them: each match on a server of its own, and each player in a fresh app.
class GunRaceProgram : public ProgramMatchTest {
protected:
    GunRaceProgram() : ProgramMatchTest(GameMode::GR) {}
    MatchPlayer& Player(const std::string& nick, uint64_t seed, uint16_t at) {
        // The client is built here because it must connect to the port of the match's own server.
        players.push_back(std::make_unique<MatchPlayer>(loop, nick, seed, data, true));
        players.back()->session->Transport.Connect("127.0.0.1", at);
        return *players.back();
    }
};

TEST_F(GunRaceProgram, TwoPeopleNeverSpawnOnOneSpotAndTheSpotsChangeFromMatchToMatch) {
    std::set<std::pair<long, long>> spots;
    for (const char* name : {"Race 1", "Race 2", "Race 3"}) {
        players.clear();
        // Port 0 lets the system choose a free port, which WaitUntilListening then returns, so the
        // three servers can't collide on one.
        ChildProcess own({"pelmix-server", "shooter", "--bind", "127.0.0.1", "-port", "0", "-map", "Sangar", "-mode",
                          "GR", "-noBots", "-openLobby"});
        const uint16_t at = own.WaitUntilListening();
        MatchPlayer& sara = Player("Sara", 2, at);
        MatchPlayer& dara = Player("Dara", 3, at);
        ZORVRoomInfo room = SangarRoom(5, GameMode::GR);
        room.roomName = name;
        ASSERT_NO_FATAL_FAILURE(JoinAndStart(sara, dara, room));
        const Vec3 hers = sara.Manager().LocalPlayer->Position();
        const Vec3 his = dara.Manager().LocalPlayer->Position();
        // Only x and z count, so a difference in height alone can't pass for two separate spots.
        EXPECT_GT(std::hypot(hers.x - his.x, hers.z - his.z), 2) << name;
        // Rounding to whole units keeps tiny shifts from counting as a new spot. Two different
        // spots in three matches are enough for the check at the end; a single repeat is allowed.
        spots.insert({std::lround(hers.x), std::lround(hers.z)});
        // The clients go while their server still runs, because the process object ends with this
        // pass of the loop.
        players.clear();
    }
    EXPECT_GT(spots.size(), 1u);
}

}  // namespace
}  // namespace pelmix::shooter::testing
