/*
 * Drives the bot manager through a fake match that records what the manager asks for and runs its
 * timers by hand. A test fills the places with FirstSpawn, feeds in deaths, kills, joins or
 * leaves, and then compares the recorded calls with the manager's roster. Time moves only in
 * Advance, so respawns happen at exact moments without waiting. The default settings give ten
 * places, five a team, and most expected numbers below follow from that.
 */
#include "shooter/match/bot_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace pelmix::shooter {
namespace {

// The match around the manager: bodies by name, the messages sent, and timers on a clock of its own.
class FakeMatch : public IBotMatch {
public:
    int32_t SpawnBotBody(const std::string& name, Team team) override {
        Spawned.push_back({name, team});
        // View numbers start at 100001 and grow by one with each spawn. A bot that spawns again
        // under its name overwrites its old number, so Bodies holds the latest view.
        Bodies[name] = ++_views;
        return _views;
    }
    // Only notes the name: the entry in Bodies stays, so ReviveBotBody still returns true for a
    // destroyed body.
    void DestroyBotBody(const std::string& name) override { Destroyed.push_back(name); }
    bool ReviveBotBody(const std::string& name) override {
        Revived.push_back(name);
        return Bodies.contains(name);
    }
    void SendBotStat(const PropertyTable& table) override { Stats.push_back(table); }
    void SendBotsSnapshot(const PropertyTable& table) override { Snapshots.push_back(table); }
    void SendFeed(const std::string& line) override { Feed.push_back(line); }
    std::string TeamName(Team team) const override { return team == Team::Team2 ? "Blue" : "Red"; }
    void SetPoint(int32_t points, GameMode mode, Team team) override { Points.push_back({points, mode, team}); }
    // Work is stored under its due time, not its delay. Entries with equal times keep the order in
    // which they were added.
    void After(double seconds, std::function<void()> work) override { _timers.emplace(Now + seconds, std::move(work)); }

    // Runs the work due up to and including the new time, earliest first. Work that sets another
    // timer within the span has that one run in the same call.
    void Advance(double seconds) {
        const double until = Now + seconds;
        while (!_timers.empty() && _timers.begin()->first <= until) {
            auto work = std::move(_timers.begin()->second);
            // The clock stands at the timer's own due time while its work runs, so a delay set by
            // that work counts from there and not from the end of the span.
            Now = _timers.begin()->first;
            // The entry is erased before the work runs, because the work may add timers and the
            // first entry may then be a different one.
            _timers.erase(_timers.begin());
            work();
        }
        Now = until;
    }
    // Zero is the last message sent, one the message before it. More than fromBack messages must
    // have been sent, or the index wraps round.
    int Kind(size_t fromBack) const { return Stats[Stats.size() - 1 - fromBack].ReadInt32("cmd", -1); }

    std::vector<std::pair<std::string, Team>> Spawned;
    std::map<std::string, int32_t> Bodies;
    std::vector<std::string> Destroyed, Revived, Feed;
    std::vector<PropertyTable> Stats, Snapshots;
    std::vector<std::tuple<int32_t, GameMode, Team>> Points;
    double Now = 0;

private:
    std::multimap<double, std::function<void()>> _timers;
    int32_t _views = 100000;
};

class BotManagerTest : public ::testing::Test {
protected:
    BotManagerTest() : manager(match, chance, {}) {}
    int BotsOf(Team team) const {
        int count = 0;
        for (const PlayersSlots& slot : manager.Roster().SlotsOf(team)) count += !slot.Bot.empty();
        return count;
    }
    // Members are built in this order, so the match and the chance exist before the manager that
    // is given them.
    FakeMatch match;
    Random chance{5};
    zv_AIMananger manager;
};

TEST_F(BotManagerTest, FillsEveryOpenPlaceAtTheStartAndTellsThePeers) {
    manager.FirstSpawn({{"Ali", Team::Team1}});
    // Ali holds one of team 1's five places, which leaves 4 + 5 = 9 bots to spawn.
    EXPECT_EQ(BotsOf(Team::Team1), 4);
    EXPECT_EQ(BotsOf(Team::Team2), 5);
    ASSERT_EQ(match.Spawned.size(), 9u);
    std::set<std::string> names;
    for (const auto& [name, team] : match.Spawned) names.insert(name);
    EXPECT_EQ(names.size(), 9u);
    ASSERT_EQ(match.Snapshots.size(), 2u);
    // A second roster plays the part of a peer: from the two snapshots alone it must arrive at the
    // same nine records and the same team 1 places.
    BotRoster peer;
    peer.NumberOfBots = 10;
    peer.ApplySnapshot(match.Snapshots[0]);
    peer.ApplySnapshot(match.Snapshots[1]);
    EXPECT_EQ(peer.BotsStatistics.size(), 9u);
    EXPECT_EQ(peer.Team1PlayersSlots, manager.Roster().Team1PlayersSlots);

    match.Spawned.clear();
    // No player is seated this time, yet nothing spawns, because the places were already filled
    // for this match.
    manager.FirstSpawn({});
    EXPECT_TRUE(match.Spawned.empty()) << "once a match";
}

TEST_F(BotManagerTest, ADeadBotComesBackUnderItsNameAfterTheRespawnTime) {
    manager.FirstSpawn({});
    const std::string name = match.Spawned[0].first;
    const Team team = match.Spawned[0].second;
    manager.OnBotDeath(name);
    EXPECT_EQ(match.Kind(0), static_cast<int>(BotStatKind::Death));
    // A second report of the same death must not queue another respawn.
    manager.OnBotDeath(name);
    EXPECT_EQ(manager.SpawningBots().size(), 1u) << "dead once, pending once";
    // The clock stops at 4.9 seconds, just short of the respawn, and then at 5.1, just past it.
    // The spawn count goes from 10 to 11 between the two.
    match.Advance(4.9);
    EXPECT_EQ(match.Spawned.size(), 10u);
    match.Advance(0.2);
    ASSERT_EQ(match.Spawned.size(), 11u);
    EXPECT_EQ(match.Spawned.back(), std::pair(name, team));
    EXPECT_EQ(match.Destroyed, std::vector<std::string>{name});
    EXPECT_EQ(match.Kind(0), static_cast<int>(BotStatKind::View));
    // Peers must learn the new body's number: the eleventh spawn has view 100011, no longer the
    // one from the first spawn.
    EXPECT_EQ(match.Stats.back().ReadInt32("value", 0), match.Bodies[name]);
    // Returns a copy of the record, or a default one when the roster doesn't know the name.
    auto record = [&](const std::string& bot) {
        for (const ZORVBotProperties& entry : manager.Roster().BotsStatistics)
            if (entry.Name == bot) return entry;
        return ZORVBotProperties{};
    };
    EXPECT_EQ(record(name).Deaths, 1);
    EXPECT_EQ(record(name).GameState, BotGameState::Playing);
    EXPECT_EQ(record(name).ViewID, match.Bodies[name]);
}

TEST_F(BotManagerTest, ABotsKillCountsOnEveryPeerAndScoresForItsTeam) {
    EXPECT_EQ(manager.GetBotWithMoreKills().Name, "None");
    manager.FirstSpawn({});
    const auto [first, firstTeam] = match.Spawned[0];
    const auto [second, secondTeam] = match.Spawned[6];
    EXPECT_EQ(manager.GetBotWithMoreKills().Name, first) << "the earliest when nobody has a kill";
    manager.SetBotKill(second);
    // An unknown name sends no message and scores no point, so the last message below is still the
    // second bot's kill.
    manager.SetBotKill("A stranger");
    ASSERT_EQ(match.Kind(0), static_cast<int>(BotStatKind::Kill));
    EXPECT_EQ(match.Stats.back().ReadString("data"), second);
    // One kill is reported twice, for FFA without a team and for TDM with the bot's own team; the
    // manager leaves the choice by mode to the receiver.
    EXPECT_EQ(match.Points, (std::vector<std::tuple<int32_t, GameMode, Team>>{{1, GameMode::FFA, Team::All},
                                                                              {1, GameMode::TDM, secondTeam}}));
    EXPECT_EQ(manager.GetBotWithMoreKills().Name, second);
    EXPECT_EQ(manager.GetBotWithMoreKills().Kills, 1);
    // Both bots now have one kill, and the tie goes to the one recorded earlier.
    manager.SetBotKill(first);
    EXPECT_EQ(manager.GetBotWithMoreKills().Name, first) << "the earliest of those with most";
}

TEST_F(BotManagerTest, AJoinerTakesABotsPlaceAndALeaversPlaceGetsANewBot) {
    manager.FirstSpawn({});
    const std::string first = manager.Roster().Team2PlayersSlots[0].Bot;
    // The bot dies first, so a respawn is pending when Sara takes its place.
    manager.OnBotDeath(first);
    manager.OnPlayerEnter("Sara", Team::Team2);
    // Two messages go out in this order: the bot's removal, then the player's place.
    EXPECT_EQ(match.Kind(1), static_cast<int>(BotStatKind::Remove));
    EXPECT_EQ(match.Stats[match.Stats.size() - 2].ReadString("data"), first);
    EXPECT_EQ(match.Kind(0), static_cast<int>(BotStatKind::PlayerTookSlot));
    // The fallback of -1 keeps a missing value from passing as place 0.
    EXPECT_EQ(match.Stats.back().ReadInt32("value", -1), 0);
    EXPECT_EQ(match.Destroyed, std::vector<std::string>{first});
    EXPECT_EQ(BotsOf(Team::Team2), 4);
    // The replaced bot, dead when its place went, does not come back.
    match.Advance(10);
    EXPECT_EQ(match.Spawned.size(), 10u);

    manager.OnPlayerLeft("Sara", Team::Team2);
    ASSERT_EQ(match.Spawned.size(), 11u);
    const std::string stand = match.Spawned.back().first;
    EXPECT_EQ(manager.Roster().Team2PlayersSlots[0], (PlayersSlots{"", stand}));
    EXPECT_EQ(match.Kind(0), static_cast<int>(BotStatKind::BotTookSlot));
    EXPECT_EQ(match.Stats.back().ReadInt32("value", -1), 0);
    EXPECT_EQ(match.Stats.back().ReadInt32("view", -1), match.Bodies[stand]);
    EXPECT_EQ(match.Feed, std::vector<std::string>{stand + " has joined to Blue"});

    // A leaver who held no place: nothing sent, no bot.
    const size_t sent = match.Stats.size();
    manager.OnPlayerLeft("Nobody", Team::Team1);
    EXPECT_EQ(match.Stats.size(), sent);
    EXPECT_EQ(match.Spawned.size(), 11u);
}

TEST_F(BotManagerTest, JoinsAndLeavesPastTheNamePoolKeepOneBotAPlace) {
    manager.FirstSpawn({});
    std::set<std::string> names;
    for (int i = 0; i < 300; ++i) {
        // Even rounds use team 2 and odd rounds team 1. In each round the guest pushes out one bot
        // and leaves room for a new one, so the count goes from 10 to 9 and back.
        Team team = i % 2 ? Team::Team1 : Team::Team2;
        manager.OnPlayerEnter("Guest", team);
        EXPECT_EQ(BotsOf(Team::Team1) + BotsOf(Team::Team2), 9);
        manager.OnPlayerLeft("Guest", team);
        EXPECT_EQ(BotsOf(Team::Team1) + BotsOf(Team::Team2), 10);
        match.Advance(2);
    }
    for (const auto& [name, team] : match.Spawned) names.insert(name);
    EXPECT_EQ(names.size(), match.Spawned.size()) << "every new bot has a name of its own";
    // Ten bots at the start and one for each of the 300 leaves make 310. With 310 different names
    // the pool runs dry, and numbered names such as BOT 1 must follow.
    EXPECT_EQ(match.Spawned.size(), 310u);
    EXPECT_TRUE(names.count("BOT 1"));
    // Replaced bots lose their records; otherwise the list would have grown to 310.
    EXPECT_EQ(manager.Roster().BotsStatistics.size(), 10u);
}

}  // namespace
}  // namespace pelmix::shooter
