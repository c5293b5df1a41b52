/*
 * Checks what CreditMatch pays for a line and what Parse accepts, bounds or refuses, ending with a
 * report that goes through ToJson and back.
 */
#include "shooter/economy/match_report.h"

#include <gtest/gtest.h>

namespace pelmix::shooter {
namespace {

TEST(MatchCredit, ALineEarnsItsScoreTheWinTimePlayedCoinsAndPassExperience) {
    // A win adds 500, each second adds 1, and 100 score buy one coin.
    const zv_MatchRewardRules rules{.ScoreForWinMatch = 500, .ScorePerTimePlayed = 1, .Coin = {0, 100}};
    struct Case {
        const char* Name;
        zv_MatchLine Line;
        bool BotKillsCount;
        zv_MatchCredit Expected;
    };
    // First case: 189 + 61 seconds = 250 score, so 2 coins and 25 experience. Second: 40 + 500 +
    // 60 = 600 score, so 6 coins and 60 experience, with 3 - 2 = 1 kill.
    const Case cases[] = {
        {"61 s are two minutes",
         {.Kills = 3, .BotKills = 1, .Deaths = 2, .Score = 189, .Seconds = 61},
         true,
         {.Kills = 3, .Deaths = 2, .ScoreGained = 250, .Minutes = 2, .Coins = 2, .PassXP = 25}},
        {"a minute or less is none; bot kills left out",
         {.Kills = 3, .BotKills = 2, .Score = 40, .Seconds = 60, .Win = true},
         false,
         {.Kills = 1, .ScoreGained = 600, .Minutes = 0, .Coins = 6, .PassXP = 60}},
        {"nothing earns nothing", {}, true, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // A fresh copy for each case, so that one case's BotKillsCount does not reach the next.
        zv_MatchRewardRules with = rules;
        with.BotKillsCount = test.BotKillsCount;
        const zv_MatchCredit credit = CreditMatch(test.Line, with);
        EXPECT_EQ(credit.Kills, test.Expected.Kills);
        EXPECT_EQ(credit.Deaths, test.Expected.Deaths);
        EXPECT_EQ(credit.ScoreGained, test.Expected.ScoreGained);
        EXPECT_EQ(credit.Minutes, test.Expected.Minutes);
        EXPECT_EQ(credit.Coins, test.Expected.Coins);
        EXPECT_EQ(credit.PassXP, test.Expected.PassXP);
    }
}

TEST(MatchCredit, AReportIsReadWithinWhatAMatchHolds) {
    // The line mixes a numeric id, a negative count, counts above their ceilings and a number
    // where a boolean belongs; the report is still accepted, with each value brought into range.
    const auto report = zv_MatchReport::Parse(
        R"({"matchId":"m1","players":[{"userId":7,"kills":-5,"botKills":3,"score":1e12,"seconds":99999999,"win":1}]})");
    ASSERT_TRUE(report);
    const zv_MatchLine& line = report->Players.at(0);
    EXPECT_EQ(line.UserId, "7");
    EXPECT_EQ(line.Kills, 0);
    EXPECT_EQ(line.BotKills, 0) << "never more bot kills than kills";
    EXPECT_EQ(line.Score, 1'000'000);
    EXPECT_EQ(line.Seconds, 6 * 3600);
    EXPECT_FALSE(line.Win) << "only a boolean wins";
    // In order: not an object, no match id, players that are not a list, and text that is not
    // JSON.
    for (const char* bad : {"[]", R"({"players":[]})", R"({"matchId":"m","players":{}})", "{"}) {
        EXPECT_FALSE(zv_MatchReport::Parse(bad)) << bad;
    }
    EXPECT_EQ(zv_MatchReport::Parse(zv_MatchReport{.MatchId = "m", .Players = {{.UserId = "u", .Kills = 2}}}.ToJson())
                  ->Players.at(0)
                  .Kills,
              2);
}

}  // namespace
}  // namespace pelmix::shooter
