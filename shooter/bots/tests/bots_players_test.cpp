/*
 * Plays human players among the server's bots and checks who takes whose place and who is credited
 * with a kill. Each test starts from five living bots a side with a probe named Watcher in the
 * room, then joins a second probe as Dara on Team1. Her reports go out as network events, and the
 * results are read from the events the probes received, the bots' book and the room's player
 * properties. Watcher is added first, so probes.front() is the bystander who must not receive what
 * is meant for Dara alone.
 */
#include <gtest/gtest.h>

#include "platform/log/log_capture.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/physics.h"
#include "shooter/match/damage_area.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/player/health_manager.h"
#include "testing/shooter/bots_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class BotsPlayersTest : public BotsTest {
protected:
    // The wait for five a side gives the later counts a known base. A failed assertion here also
    // keeps the test body from running on a half-filled room.
    void SetUp() override {
        AddProbe("Watcher");
        OpenAndStart(BotsRoom(100));
        ASSERT_TRUE(Until([&] { return Alive(Team::Team1) == 5 && Alive(Team::Team2) == 5; }, 30));
    }
    int Alive(Team team) {
        int alive = 0;
        for (zv_AIShooterAgent* bot : server->Bots().Bots()) alive += bot->AITeam == team && !bot->isDeath;
        return alive;
    }
    // Takes the first match in the server's list and returns null when that side has nobody alive,
    // so callers assert before using it.
    zv_AIShooterAgent* AnEnemyOf(Team team) {
        for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
            if (bot->AITeam != team && !bot->isDeath) return bot;
        }
        return nullptr;
    }
    // Only brings the probe into the room; a test calls Enter afterwards to give it a team and a
    // position. The check is an EXPECT because a fatal assertion can't be used in a function that
    // returns a value.
    ShooterProbe& Join(const std::string& nick) {
        ShooterProbe& probe = AddProbe(nick);
        probe.JoinRoom();
        EXPECT_TRUE(Until([&] { return probe.Joined(); }, 10)) << nick;
        return probe;
    }
    // A head shot as the shooter's client reports it: from 3 m in front of where the bot's head was.
    static void ShootAt(ShooterProbe& shooter, Vec3 feet) {
        // The argument is the bot's position at its feet. Feet at (2, 0, 5) give a head at (2,
        // 1.62, 5) and a shot from (5, 1.62, 5).
        const Vec3 head = feet + Vec3{0, 1.62f, 0};
        const Vec3 origin = head + Vec3{3, 0, 0};
        // The table holds the shooter's own view and the two points of the shot but no bot, so the
        // server has to find out whom it hit.
        PropertyTable shot;
        shot.Set("viewId", shooter.ViewId());
        shot.Set("cmd", int32_t{0});
        shot.Set("gunId", int32_t{0});
        shot.Set("weaponType", int32_t{1});
        shot.Set("ox", origin.x);
        shot.Set("oy", origin.y);
        shot.Set("oz", origin.z);
        shot.Set("hx", head.x);
        shot.Set("hy", head.y);
        shot.Set("hz", head.z);
        shooter.SendEvent(EventCode::PlayerRpcEvent, shot);
    }
    // Counts by content as well as by code, because events about other bots arrive under the same
    // codes while the match goes on.
    static int Arrivals(const ShooterProbe& probe, uint8_t code, const std::function<bool(const PropertyTable&)>& is) {
        int count = 0;
        for (const auto& arrival : probe.Recent()) count += arrival.Code == code && is(arrival.Table);
        return count;
    }
    int Kills(const std::string& name) {
        for (const auto& record : server->Bots().Roster().BotsStatistics) {
            if (record.Name == name) return record.Kills;
        }
        // Minus one tells a name missing from the book from a bot with no kills yet.
        return -1;
    }
    // The victim's client names another bot of the killer's side, then the killer twice: the killer's kill alone
    // counts, once.
    void ExpectOnlyItsKillCounts(ShooterProbe& victim, const zv_AIShooterAgent& killer) {
        const zv_AIShooterAgent* stranger = nullptr;
        for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
            if (bot != &killer && bot->AITeam == killer.AITeam) stranger = bot;
        }
        ASSERT_NE(stranger, nullptr);
        const int before = Kills(killer.AIName), strangerBefore = Kills(stranger->AIName);
        // The stranger is claimed first, while no kill of this death has been counted. After the
        // killer's claim, a refusal could come merely from the death being used up.
        for (const std::string& name : {stranger->AIName, killer.AIName, killer.AIName}) {
            victim.SendEvent(EventCode::BotStatEvent, BotRoster::BotStat(BotStatKind::Kill, name));
        }
        // A claim that must change nothing gives no event to wait for, so a fixed time passes
        // before the book is read.
        RunFor(0.3);
        EXPECT_EQ(Kills(killer.AIName), before + 1);
        EXPECT_EQ(Kills(stranger->AIName), strangerBefore);
        // And his death, once, in the room's counters.
        const PlayerPtr player = server->session->RoomState.GetPlayer(victim.Actor());
        ASSERT_NE(player, nullptr);
        // Three claims were sent, yet one death is expected, so the victim must come here without
        // an earlier one.
        EXPECT_EQ(player->CustomProperties->ReadInt32(PropertiesKeys::DeathsKey, 0), 1);
    }
};

TEST_F(BotsPlayersTest, AJoinerTakesABotsPlaceAndALeaversPlaceGetsANewBot) {
    LogCapture log;
    ShooterProbe& dara = Join("Dara");
    Enter(dara, Team::Team1, {-8, 0, -28});
    ASSERT_TRUE(Until([&] { return log.Contains("was replaced by Dara"); }, 5));
    ASSERT_TRUE(Until([&] { return Alive(Team::Team1) == 4; }, 5));
    EXPECT_EQ(Alive(Team::Team2), 5);
    const auto& slots = server->Bots().Roster().Team1PlayersSlots;
    EXPECT_EQ(std::count_if(slots.begin(), slots.end(), [](const PlayersSlots& slot) { return slot.Player == "Dara"; }),
              1);

    std::vector<std::string> feed;
    // Hooked up before Dara leaves, so that the line about the new bot can't slip by unrecorded.
    probes.front()->Session().Network.KillFeed = [&](const PropertyTable& line) {
        feed.push_back(line.ReadString("message"));
    };
    dara.Leave();
    ASSERT_TRUE(Until([&] { return !feed.empty(); }, 10));
    EXPECT_TRUE(feed.front().starts_with("BOT ") && feed.front().ends_with(" has joined to Shir")) << feed.front();
    EXPECT_TRUE(Until([&] { return Alive(Team::Team1) == 5; }, 5));
}

TEST_F(BotsPlayersTest, ThePlayersShotIsTracedWhereHeSawTheBotAndItsKillIsHisAlone) {
    ShooterProbe& dara = Join("Dara");
    Enter(dara, Team::Team1, {-8, 0, -28});
    PastSpawnProtection();
    ShooterProbe& watcher = *probes.front();
    zv_AIShooterAgent* bot = AnEnemyOf(Team::Team1);
    ASSERT_NE(bot, nullptr);
    // The id and name are copied while the bot lives, so the checks after its death don't need the
    // agent.
    const int32_t view = bot->ViewId();
    const std::string name = bot->AIName;
    // He sees the bot 100 ms late: where it was five frames ago.
    const Vec3 seen = bot->Object().Position();
    RunFor(0.1);
    // Had the bot moved less than 5 cm, a hit would not show that the server looked at the earlier
    // position.
    ASSERT_GT(Distance(bot->Object().Position(), seen), 0.05f) << "the bot stood still";
    ShootAt(dara, seen);
    ASSERT_TRUE(Until([&] { return dara.Count(EventCode::BotKillCreditEvent) > 0; }, 2)) << "no kill";
    // Only damage without a sender's actor counts, so an event carrying a client's number would
    // not satisfy this.
    EXPECT_EQ(
        Arrivals(dara, EventCode::BotDamageEvent,
                 [&](const PropertyTable& t) { return t.ReadInt32("viewId", 0) == view && !t.Has(SenderActorKey); }),
        1);
    EXPECT_EQ(Arrivals(dara, EventCode::BotShooterRpcEvent,
                       [&](const PropertyTable& t) {
                           const TablePtr data = t.ReadTable("data");
                           return t.ReadInt32("viewId", 0) == view && data && data->Has("dieGen");
                       }),
              1);
    EXPECT_EQ(Arrivals(dara, EventCode::BotKillCreditEvent,
                       [&](const PropertyTable& t) { return t.ReadString("victim") == name; }),
              1);
    EXPECT_EQ(watcher.Count(EventCode::BotKillCreditEvent), 0);
    // The server writes his counters: a kill, and a head shot's score.
    const PlayerPtr him = server->session->RoomState.GetPlayer(dara.Actor());
    ASSERT_NE(him, nullptr);
    // The rewards are read from the game data, so the expected score follows any change to them.
    const auto& reward = GameDataOf(server->world).ScoreReward;
    EXPECT_EQ(him->CustomProperties->ReadInt32(Keys::KillsKey, 0), 1);
    EXPECT_EQ(him->CustomProperties->ReadInt32(Keys::ScoreKey, 0), reward.ScorePerKill + reward.ScorePerHeadShot);

    // A shot where no bot is does nothing.
    auto his = [&](const PropertyTable& t) { return t.ReadInt32("actorViewId", 0) == dara.ViewId(); };
    // The hit above is already among the arrivals, so the miss is judged by this number staying
    // the same.
    const int damages = Arrivals(dara, EventCode::BotDamageEvent, his);
    RunFor(0.2);
    ShootAt(dara, {0, 40, 0});
    RunFor(0.5);
    EXPECT_EQ(Arrivals(dara, EventCode::BotDamageEvent, his), damages);
}

TEST_F(BotsPlayersTest, TheServersCopyOfAPlayersFireBurnsABotAndCreditsHim) {
    ShooterProbe& dara = Join("Dara");
    Enter(dara, Team::Team1, {-8, 0, -28});
    PastSpawnProtection();
    zv_AIShooterAgent* bot = AnEnemyOf(Team::Team1);
    ASSERT_NE(bot, nullptr);
    const std::string name = bot->AIName;
    GameObject& fire = server->world.CreateObject("Fire");
    fire.SetPosition(bot->Object().Position() + Vec3{0, 1, 0});
    Collider::Box(fire, {12, 3, 12}).SetTrigger(true);
    auto& zone = fire.AddComponent<zv_DamageArea>();
    zone.Damage = 120;
    // The area gets Dara's name, team and view id as its owner, which ties the burning to a player
    // who fired no shot here.
    zone.SetInfo({.Name = "Dara", .Team = Team::Team1, .ActorViewID = dara.ViewId()}, true);
    ASSERT_TRUE(Until([&] { return dara.Count(EventCode::BotKillCreditEvent) > 0; }, 2)) << "it did not burn";
    // The box is wide enough to catch other bots too, so only credits naming this one are counted.
    EXPECT_EQ(Arrivals(dara, EventCode::BotKillCreditEvent,
                       [&](const PropertyTable& t) { return t.ReadString("victim") == name; }),
              1);
}

TEST_F(BotsPlayersTest, ABotsKillOfAPlayerCountsOnceAndOnlyForTheBotThatHurtHim) {
    ShooterProbe& dara = Join("Dara");
    Enter(dara, Team::Team1, {-8, 0, -28});
    zv_AIShooterAgent* killer = AnEnemyOf(Team::Team1);
    ASSERT_NE(killer, nullptr);
    // Enters the bot's damage directly under the player's actor number, so the claims that follow
    // can be tested without waiting for a real hit.
    server->Bots().NoteBotDamageTo(dara.Actor(), killer->AIName);
    ExpectOnlyItsKillCounts(dara, *killer);
}

// Nobody fakes the bot's damage here: an enemy bot finds the player's copy on the server, its shot lands on the copy's
// hit boxes, the server tells the player alone who hurt him, and only that bot's kill of him counts, once.
TEST_F(BotsPlayersTest, ABotShootsAPlayersCopyAndOnlyItsKillOfHimCounts) {
    ShooterProbe& dara = Join("Dara");
    Enter(dara, Team::Team1, {-8, 0, -28});
    std::string shooter;
    auto fromBot = [&](const PropertyTable& t) {
        return t.ReadInt32("cmd", -1) == static_cast<int32_t>(HealthCommand::Damage) &&
               t.ReadInt32("cause", -1) == static_cast<int32_t>(DamageCause::Bot) &&
               t.ReadInt32("viewId", 0) == dara.ViewId();
    };
    // The bot has to find and hit him by itself, hence the long limit of three minutes.
    ASSERT_TRUE(Until([&] { return Arrivals(dara, EventCode::HealthEvent, fromBot) > 0; }, 180)) << "no bot hurt him";
    for (const auto& arrival : dara.Recent()) {
        // The loop runs to the end, so with several hits the last one in the list names the
        // shooter.
        if (arrival.Code == EventCode::HealthEvent && fromBot(arrival.Table))
            shooter = arrival.Table.ReadString("killer");
    }
    EXPECT_EQ(probes.front()->Count(EventCode::HealthEvent), 0) << "the damage went to another player";
    zv_AIShooterAgent* killer = server->Bots().FindBotByName(shooter);
    ASSERT_NE(killer, nullptr) << shooter;
    EXPECT_NE(killer->AITeam, Team::Team1);
    ExpectOnlyItsKillCounts(dara, *killer);
}

}  // namespace
}  // namespace pelmix::shooter::testing
