// A rogue client against the bots of the real `pelmix-server shooter`: a match of ten places with bots, an honest
// host and a rogue in it. The rogue's damage, book entries, kill claims and resync floods change nothing, and his
// resync requests get one answer in 2 s, to him alone.
#include <gtest/gtest.h>

#include <thread>

#include <fmt/format.h>

#include "shooter/match/bot_roster.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

class BotsRogueTest : public ShooterServerTest {
protected:
    BotsRogueTest() : host(Honest("Host")), rogue(AddRogue()) {
        host.CreateRoom({.roomName = "Bots",
                         .sceneName = "Sangar",
                         .gameMode = GameMode::TDM,
                         .goal = 100,
                         .time = 600,
                         .maxPlayers = 10,
                         .withBots = true});
        EXPECT_TRUE(Until([&] { return host.Joined(); }));
        rogue.Register("a|b,c&d");
        EXPECT_TRUE(Until([&] { return rogue.Actor() >= 2; }));
        rogue.Join();
        EXPECT_TRUE(Until([&] { return host.Session().RoomState.HumanPlayerList().size() == 2; }));
        rogue.ConfirmOperator();
        host.StartMatch();
        EXPECT_TRUE(Until([&] { return BookOf(host).BotsStatistics.size() == 10; }, 20s)) << "no bots came";
    }

    // The book as the host's stats and snapshots built it.
    static BotRoster BookOf(ShooterProbe& probe) {
        BotRoster book;
        book.NumberOfBots = 10;
        for (const auto& arrival : probe.Recent()) {
            if (arrival.Code == EventCode::BotStatsSnapshotEvent) book.ApplySnapshot(arrival.Table);
            if (arrival.Code == EventCode::BotStatEvent) book.ApplyBotStat(arrival.Table);
        }
        return book;
    }
    int KillsClaimedFor(const std::string& name) const {
        int kills = 0;
        for (const auto& arrival : host.Recent()) {
            kills += arrival.Code == EventCode::BotStatEvent && arrival.Table.ReadInt32("cmd", -1) == 0 &&
                     arrival.Table.ReadString("data") == name;
        }
        return kills;
    }

    ShooterProbe& host;
    RogueProbe& rogue;
};

TEST_F(BotsRogueTest, TheBotsAreTheServersWhateverAClientSays) {
    const BotRoster before = BookOf(host);
    const ZORVBotProperties target = before.BotsStatistics.front();
    // The nick's separators never reach the book.
    for (const auto& slots : {before.Team1PlayersSlots, before.Team2PlayersSlots}) {
        for (const PlayersSlots& slot : slots) EXPECT_EQ(slot.Player.find_first_of("|,&"), std::string::npos);
    }

    // A kill claimed for a bot that never hurt him, a bot's place at -1, and damage enough to kill anyone.
    rogue.SendEvent(EventCode::BotStatEvent, BotRoster::BotStat(BotStatKind::Kill, target.Name));
    rogue.SendEvent(EventCode::BotStatEvent,
                    BotRoster::BotStat(BotStatKind::BotTookSlot, "BOT Rogue", -1, Team::Team1, 5));
    PropertyTable damage;
    damage.Set("viewId", target.ViewID);
    damage.Set("damage", int32_t{100000});
    damage.Set("weapon", std::string("Rifle"));
    damage.Set("actorViewId", rogue.Actor() * 100000 + 1000);
    damage.Set("fromBot", false);
    rogue.SendEvent(EventCode::BotDamageEvent, damage);
    // The bot taken away at once in his words, and the gun race's last gun in its hand.
    auto instant = std::make_shared<PropertyTable>();
    instant->Set("type", uint8_t{0});
    instant->Set("instant", true);
    PropertyTable call;
    call.Set("viewId", target.ViewID);
    call.Set("data", instant);
    rogue.SendEvent(EventCode::BotShooterRpcEvent, call);
    PropertyTable gun;
    gun.Set("viewId", target.ViewID);
    gun.Set("weaponId", int32_t{0});
    gun.Set("gunRaceGunId", int32_t{5});
    rogue.SendEvent(EventCode::BotWeaponEvent, gun);
    Settle(300ms);
    EXPECT_EQ(KillsClaimedFor(target.Name), 0);
    for (const uint8_t code : {EventCode::BotStatEvent, EventCode::BotDamageEvent, EventCode::BotShooterRpcEvent,
                               EventCode::BotWeaponEvent}) {
        EXPECT_EQ(host.CountFrom(code, rogue.Actor()), 0) << int{code};
        EXPECT_TRUE(LoggedOnce(fmt::format("Dropped code {} from actor {}", code, rogue.Actor()))) << int{code};
    }

    // A thousand resync requests a second for 3 s: one answer in 2 s, to the rogue alone.
    const int hostSnapshots = host.Count(EventCode::BotStatsSnapshotEvent);
    const int rogueSnapshots = rogue.Count(EventCode::BotStatsSnapshotEvent);
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 100; ++j) rogue.SendEvent(EventCode::BotResyncRequestEvent, {});
        Settle(100ms);
    }
    const int answers = (rogue.Count(EventCode::BotStatsSnapshotEvent) - rogueSnapshots) / 2;
    EXPECT_GE(answers, 1);
    EXPECT_LE(answers, 2);
    EXPECT_EQ(host.Count(EventCode::BotStatsSnapshotEvent), hostSnapshots);

    // The book is whole: ten bots, five a side.
    const BotRoster after = BookOf(host);
    EXPECT_EQ(after.BotsStatistics.size(), 10u);
    EXPECT_EQ(after.Team1PlayersSlots.size(), 5u);
    EXPECT_EQ(after.Team2PlayersSlots.size(), 5u);
    // The bots' match ran without a fault on the server.
    EXPECT_EQ(LogLines(" error "), 0) << server.Output();
}

// A bot's own shot at a player: the server finds his copy, hurts it and tells him alone who did it; a kill he then
// claims counts once, and only for that bot.
TEST_F(BotsRogueTest, ABotHurtsAPlayersCopyAndOnlyItsKillOfHimCounts) {
    auto& network = host.Session().Network;
    PropertyTable side;
    side.Set(std::string(Keys::TeamKey), std::string(TeamName(Team::Team1)));
    network.SetPlayerProperties(network.LocalPlayer(), side);
    // In the middle of the arena, in the way of the other side's bots, who answer a player only after a reaction
    // time and shoot at some of their chances: behind his own spawn they would reach him only after a long walk.
    host.SendSpawn(host.ViewId(), static_cast<int32_t>(Team::Team1), {0, 0, 6});
    auto fromBot = [&](const ShooterProbe::Arrival& arrival) {
        const PropertyTable& t = arrival.Table;
        return arrival.Code == EventCode::HealthEvent && t.ReadInt32("cmd", -1) == 0 &&
               t.ReadInt32("cause", -1) == static_cast<int32_t>(DamageCause::Bot) &&
               t.ReadInt32("viewId", 0) == host.ViewId();
    };
    std::string shooter;
    ASSERT_TRUE(Until(
        [&] {
            for (const auto& arrival : host.Recent()) {
                if (fromBot(arrival)) shooter = arrival.Table.ReadString("killer");
            }
            return !shooter.empty();
        },
        // Ten bots think on the server's threads: a loaded machine under the sanitizer slows them to minutes.
        120s))
        << "no bot hurt him";
    EXPECT_EQ(rogue.Count(EventCode::HealthEvent), 0) << "his damage went to another player";
    const BotRoster book = BookOf(host);
    const ZORVBotProperties* killer = nullptr;
    const ZORVBotProperties* stranger = nullptr;
    for (const ZORVBotProperties& record : book.BotsStatistics) {
        if (record.Name == shooter) killer = &record;
    }
    ASSERT_NE(killer, nullptr) << shooter;
    EXPECT_EQ(killer->BotTeam, Team::Team2);
    for (const ZORVBotProperties& record : book.BotsStatistics) {
        if (&record != killer && record.BotTeam == killer->BotTeam) stranger = &record;
    }
    ASSERT_NE(stranger, nullptr);
    const int before = KillsClaimedFor(killer->Name);
    for (const std::string& name : {stranger->Name, killer->Name, killer->Name}) {
        host.SendEvent(EventCode::BotStatEvent, BotRoster::BotStat(BotStatKind::Kill, name));
    }
    Settle(500ms);
    EXPECT_GE(KillsClaimedFor(killer->Name), before + 1);
    const std::string credited = fmt::format("Actor {} was killed by ", host.Actor());
    EXPECT_TRUE(LoggedOnce(credited + killer->Name));
    EXPECT_EQ(LogLines(credited + stranger->Name), 0);
    EXPECT_EQ(LogLines(" error "), 0) << server.Output();
}

}  // namespace
}  // namespace pelmix
