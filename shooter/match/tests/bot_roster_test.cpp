/*
 * Checks the roster by itself, without a manager or a match: how places are shared out, how bots
 * get names, and how snapshots and single messages change the state. The roster keeps two things
 * that have to agree, the places of each team and the bots' records. Tests of messages build
 * tables with the roster's own functions, or by hand where the input must be malformed, and apply
 * them to a roster. The fixture's small room of four makes full teams and out-of-range places easy
 * to reach.
 */
#include "shooter/match/bot_roster.h"

#include <gtest/gtest.h>

#include <set>

#include "shooter/core/game_texts.h"

namespace pelmix::shooter {
namespace {

TEST(BotRosterTest, SetsUpSlotsFromTheRoomsSizeWithTheSeatedPlayersFirst) {
    // The order mixes the teams on purpose: within a team the players keep this order, so Ali
    // comes before Reza although Sara stands first.
    const std::vector<BotRoster::Seated> seated = {
        {"Sara", Team::Team2}, {"Ali", Team::Team1}, {"Mina", Team::All}, {"Reza", Team::Team1}};
    struct Case {
        int places;
        bool oneTeam;
        std::vector<std::string> first, second;
    };
    // Two teams get half the places each, so 5 gives 2 and 2, and 1 gives none, which leaves
    // everybody unseated. With one team all 3 places are in the first list, and only Mina, whose
    // team is All, gets a seat.
    const Case cases[] = {
        {10, false, {"Ali", "Reza", "", "", ""}, {"Sara", "", "", "", ""}},
        {5, false, {"Ali", "Reza"}, {"Sara", ""}},  // an odd room rounds down
        {1, false, {}, {}},
        {3, true, {"Mina", "", ""}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.places);
        BotRoster roster;
        roster.NumberOfBots = test.places;
        roster.OneTeamMode = test.oneTeam;
        roster.SetUpSlots(seated);
        // Keeps only the players' names; an empty string stands for a place without a player.
        auto players = [](const std::vector<PlayersSlots>& slots) {
            std::vector<std::string> nicks;
            for (const PlayersSlots& slot : slots) nicks.push_back(slot.Player);
            return nicks;
        };
        EXPECT_EQ(players(roster.Team1PlayersSlots), test.first);
        EXPECT_EQ(players(roster.Team2PlayersSlots), test.second);
    }
}

TEST(BotRosterTest, NamesComeFromThePoolOnceEachAndThenByNumber) {
    BotRoster roster;
    Random chance(3);
    std::set<std::string> names;
    const size_t pool = zv_GameTexts::RandomNames().size();
    ASSERT_EQ(pool, 114u);
    // Three draws more than the pool holds: 114 come from the pool and the last three are BOT 1,
    // BOT 2 and BOT 3.
    for (size_t i = 0; i < pool + 3; ++i) names.insert(roster.DrawName(chance));
    EXPECT_EQ(names.size(), pool + 3);
    EXPECT_TRUE(roster.BotsNames.empty());
    EXPECT_TRUE(names.count("BOT 1") && names.count("BOT 3"));
    // Names from the pool also get the BOT prefix.
    EXPECT_TRUE(names.count("BOT " + std::string(zv_GameTexts::RandomNames()[0])));

    // The same chance draws the same names.
    BotRoster one, two;
    // Two generators with one seed, each used by its own roster, so the draws can't disturb each
    // other.
    Random first(3), second(3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one.DrawName(first), two.DrawName(second));
}

class BotSlotsTest : public ::testing::Test {
protected:
    // Four places make two a team. BOT A and BOT B fill team 1, while BOT C takes place 0 of team
    // 2 and leaves place 1 free.
    BotSlotsTest() {
        roster.NumberOfBots = 4;
        roster.SetUpSlots();
        // The first element spells out the pair's type, and the braced ones after it are converted
        // to that type.
        for (auto [name, team] : {std::pair{"BOT A", Team::Team1}, {"BOT B", Team::Team1}, {"BOT C", Team::Team2}}) {
            // More than a check: the call also gives the bot a free place in the team when it has
            // none yet.
            EXPECT_TRUE(roster.VerifyTeamAffiliation(name, team));
            roster.AddRecord({name, BotGameState::Playing, 0, 0, 0, team, 100});
        }
    }
    BotRoster roster;
};

TEST_F(BotSlotsTest, APlayerTakesABotsSlotAndALeaverWithoutOneGetsNoBot) {
    EXPECT_TRUE(roster.VerifyTeamAffiliation("BOT A", Team::Team1)) << "a bot keeps its own place";
    EXPECT_FALSE(roster.VerifyTeamAffiliation("BOT D", Team::Team1)) << "team 1 is full";
    // Counts places without a player, so the one BOT C holds is counted too.
    EXPECT_EQ(roster.EmptySlotsCount(Team::Team2), 2);
    EXPECT_TRUE(roster.hasSpaceInTeamForBot(Team::Team2));

    auto taken = roster.ReplaceBotWithPlayer("Ali", Team::Team1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Index, 0);
    EXPECT_EQ(taken->ReplacedBot, "BOT A");
    EXPECT_FALSE(roster.ReplaceBotWithPlayer("Ali", Team::Team1)) << "he holds one already";
    // Reza gets BOT B's place, and with that team 1 has no bot left for Sara to replace.
    ASSERT_TRUE(roster.ReplaceBotWithPlayer("Reza", Team::Team1));
    EXPECT_FALSE(roster.ReplaceBotWithPlayer("Sara", Team::Team1)) << "every place has a player";
    // On team 2 a free place comes after the bots' ones.
    taken = roster.ReplaceBotWithPlayer("Mina", Team::Team2);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->ReplacedBot, "BOT C");

    // Sara was refused above and holds no place, so her leaving reports false and must not bring
    // in a bot.
    EXPECT_FALSE(roster.PlayerLeft("Sara", Team::Team1));
    EXPECT_TRUE(roster.PlayerLeft("Ali", Team::Team1));
    // Ali's leaving emptied place 0, and the next bot without a place moves in there.
    EXPECT_TRUE(roster.VerifyTeamAffiliation("BOT D", Team::Team1));
    EXPECT_EQ(roster.Team1PlayersSlots[0], (PlayersSlots{"", "BOT D"}));
}

TEST_F(BotSlotsTest, SnapshotsCarryAnyNameWholeAndSkipMalformedEntries) {
    // The name is full of characters that a joined text could use as separators; it must arrive
    // unchanged. The player takes the place of BOT C.
    roster.ReplaceBotWithPlayer("a|b,c&d", Team::Team2);
    roster.GetBotStatistics("BOT B")->Kills = 4;
    BotRoster peer;
    peer.NumberOfBots = 4;
    ASSERT_TRUE(peer.ApplySnapshot(roster.RosterSnapshot()));
    ASSERT_TRUE(peer.ApplySnapshot(roster.SlotsSnapshot()));
    EXPECT_EQ(peer.Team1PlayersSlots, roster.Team1PlayersSlots);
    EXPECT_EQ(peer.Team2PlayersSlots, roster.Team2PlayersSlots);
    EXPECT_EQ(peer.Team2PlayersSlots[0].Player, "a|b,c&d");
    // Three records, because taking a bot's place leaves its record alone: BOT C has lost its
    // place but is still listed.
    ASSERT_EQ(peer.BotsStatistics.size(), 3u);
    EXPECT_EQ(peer.GetBotStatistics("BOT B")->Kills, 4);
    EXPECT_EQ(peer.GetBotStatistics("BOT C")->BotTeam, Team::Team2);

    PropertyTable bad;
    bad.Set("cmd", 0);
    // Of the five entries only the first survives: the second has no name, the third repeats BOT
    // X, and the last two fail on their team.
    bad.Set("names", std::vector<std::string>{"BOT X", "", "BOT X", "BOT Y", "BOT Z"});
    for (std::string key : {"kills", "deaths", "scores", "views"}) bad.Set(key, std::vector<int32_t>{1, 1, 1, 1, 1});
    bad.Set("teams", std::vector<int32_t>{1, 1, 2, 7});  // BOT Y's team is out of range, BOT Z has none
    ASSERT_TRUE(peer.ApplySnapshot(bad));
    // A snapshot replaces the list and doesn't add to it, so the three earlier records are gone.
    ASSERT_EQ(peer.BotsStatistics.size(), 1u);
    EXPECT_EQ(peer.BotsStatistics[0].Name, "BOT X");

    PropertyTable slots;
    slots.Set("cmd", 1);
    slots.Set("players1", std::vector<std::string>{"Ali", "Both"});
    // The bots' list is one longer than the players'. Place 1 names both a player and a bot and is
    // emptied, and BOT R lies past the team's two places and is dropped.
    slots.Set("bots1", std::vector<std::string>{"", "BOT Q", "BOT R"});
    ASSERT_TRUE(peer.ApplySnapshot(slots));
    EXPECT_EQ(peer.Team1PlayersSlots, (std::vector<PlayersSlots>{{"Ali", ""}, {"", ""}}));
    // The table says nothing of team 2, whose places end up empty instead of keeping their former
    // holders.
    EXPECT_EQ(peer.Team2PlayersSlots, (std::vector<PlayersSlots>{{"", ""}, {"", ""}}));
}

TEST_F(BotSlotsTest, BotStatsApplyOnlyToKnownBotsAndPlacesInRange) {
    struct Case {
        const char* what;
        PropertyTable table;
        bool applies;
    };
    // Sets the team after the message is built, which lets a case carry a team such as 9 that the
    // Team type doesn't name.
    auto withTeam = [](PropertyTable table, int32_t team) {
        table.Set("team", team);
        return table;
    };
    // The cases run in order on one roster, so later ones meet what earlier ones left.
    const Case cases[] = {
        {"kill", BotRoster::BotStat(BotStatKind::Kill, "BOT A"), true},
        {"kill of a stranger", BotRoster::BotStat(BotStatKind::Kill, "BOT Z"), false},
        {"death", BotRoster::BotStat(BotStatKind::Death, "BOT B"), true},
        {"view", BotRoster::BotStat(BotStatKind::View, "BOT C", 100007), true},
        {"a leaver's place -1", BotRoster::BotStat(BotStatKind::BotTookSlot, "BOT E", -1, Team::Team1, 5), false},
        {"a place past the list", BotRoster::BotStat(BotStatKind::PlayerTookSlot, "Ali", 2, Team::Team2), false},
        {"a team out of range", withTeam(BotRoster::BotStat(BotStatKind::PlayerTookSlot, "Ali", 0), 9), false},
        {"an unknown kind", withTeam(BotRoster::BotStat(static_cast<BotStatKind>(9), "BOT A"), 1), false},
        {"a player's place", BotRoster::BotStat(BotStatKind::PlayerTookSlot, "Ali", 1, Team::Team2), true},
        {"a bot's place", BotRoster::BotStat(BotStatKind::BotTookSlot, "BOT E", 0, Team::Team2, 100009), true},
        {"removal", BotRoster::BotStat(BotStatKind::Remove, "BOT A"), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Copies from before the call: a refused message must leave the places and the number of
        // records as they were.
        auto slots1 = roster.Team1PlayersSlots, slots2 = roster.Team2PlayersSlots;
        size_t records = roster.BotsStatistics.size();
        EXPECT_EQ(roster.ApplyBotStat(test.table), test.applies);
        if (!test.applies) {
            EXPECT_EQ(roster.Team1PlayersSlots, slots1);
            EXPECT_EQ(roster.Team2PlayersSlots, slots2);
            EXPECT_EQ(roster.BotsStatistics.size(), records);
        }
    }
    // Removal deletes the record and notes the name in lastLifeBots.
    EXPECT_FALSE(roster.GetBotStatistics("BOT A"));
    EXPECT_EQ(roster.lastLifeBots, std::vector<std::string>{"BOT A"});
    EXPECT_EQ(roster.GetBotStatistics("BOT B")->Deaths, 1);
    EXPECT_EQ(roster.GetBotStatistics("BOT B")->GameState, BotGameState::Death);
    // BOT E took over place 0 of team 2, but BOT C's record stays and still has the view set
    // earlier.
    EXPECT_EQ(roster.GetBotStatistics("BOT C")->ViewID, 100007);
    EXPECT_EQ(roster.Team2PlayersSlots, (std::vector<PlayersSlots>{{"", "BOT E"}, {"Ali", ""}}));
    EXPECT_EQ(roster.GetBotStatistics("BOT E")->BotTeam, Team::Team2);
    EXPECT_EQ(roster.GetBotStatistics("BOT E")->ViewID, 100009);

    // Without SetUpSlots there are no places at all, so even place 0 is out of range.
    BotRoster fresh;
    EXPECT_FALSE(fresh.ApplyBotStat(BotRoster::BotStat(BotStatKind::PlayerTookSlot, "Ali", 0, Team::Team1)))
        << "no slots yet";
}

}  // namespace
}  // namespace pelmix::shooter
