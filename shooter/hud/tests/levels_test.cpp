// The levels: a score's level over the thresholds as the content gives them and out of order, another player's from
// what he publishes, the progress, the unlock lists and the one rule by which a level opens an item.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/json/json_value.h"
#include "platform/log/log_capture.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/levels.h"

namespace pelmix::shooter::testing {
namespace {

class Levels : public ::testing::Test {
protected:
    Levels() : world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}) {}
    zv_LevelManager& WithThresholds(std::vector<int32_t> thresholds) {
        auto& levels = world.Service<zv_LevelManager>();
        std::vector<LevelInfo> table;
        for (int32_t score : thresholds) table.push_back({"L", score, "", static_cast<int32_t>(table.size()) + 1});
        levels.SetLevels(std::move(table));
        return levels;
    }
    VirtualLoop loop;
    World world;
};

TEST_F(Levels, TheContentHasTenLevelsFromNothingTo4500WithBadges) {
    const auto& levels = world.Service<zv_LevelManager>();
    ASSERT_EQ(levels.Levels().size(), 10u);
    EXPECT_EQ(levels.Levels().front().ScoreNeeded, 0);
    EXPECT_EQ(levels.Levels().back().ScoreNeeded, 4500);
    for (size_t i = 0; i < levels.Levels().size(); ++i) {
        EXPECT_EQ(levels.Levels()[i].LevelID, static_cast<int32_t>(i) + 1);
        EXPECT_FALSE(levels.Levels()[i].Icon.empty());
        if (i > 0) EXPECT_GT(levels.Levels()[i].ScoreNeeded, levels.Levels()[i - 1].ScoreNeeded);
    }
}

TEST_F(Levels, AScoresLevelAndItsProgress) {
    auto& levels = WithThresholds({0, 100, 300});
    for (const auto& [score, index] :
         std::vector<std::pair<int32_t, int32_t>>{{99, 0}, {100, 1}, {299, 1}, {300, 2}, {-5, 0}, {100000, 2}}) {
        EXPECT_EQ(levels.GetLevelID(score), index) << score;
    }
    EXPECT_EQ(levels.GetNextLevel(300)->LevelID, 3) << "the last level is its own next";
    EXPECT_FLOAT_EQ(levels.GetRelaviteScorePercentage(300), 0);
    EXPECT_FLOAT_EQ(levels.GetRelaviteScorePercentage(200), 0.5f);
    EXPECT_EQ(levels.GetRelativeScoreNeeded(*levels.GetLevelByID(2)), 200) << "from the second level to the third";
    EXPECT_EQ(levels.GetLevelByID(-3)->LevelID, 1);
    EXPECT_TRUE(levels.IsCurrentLevel(*levels.GetLevelByID(1), 150));
    // Out of order, the last threshold is asked first.
    EXPECT_EQ(WithThresholds({0, 300, 100}).GetLevelID(200), 2);
    // Without levels: a warning and the first index.
    LogCapture log;
    EXPECT_EQ(WithThresholds({}).GetLevelID(50), 0);
    EXPECT_FALSE(levels.GetLevel(50));
    EXPECT_TRUE(log.Contains("There is not levels setup yet!"));
}

TEST_F(Levels, AnotherPlayersLevelCountsHisMatchWhileLevelsMoveMidGame) {
    auto& levels = WithThresholds({0, 100, 300});
    PropertyTable player;
    player.Set("TotalScore", int32_t{250});
    player.Set("Score", int32_t{60});
    EXPECT_EQ(levels.GetPlayerLevelInfo(&player)->LevelID, 3);
    levels.UpdateLevelsInMidGame = false;
    EXPECT_EQ(levels.GetPlayerLevelInfo(&player)->LevelID, 2);
    EXPECT_EQ(levels.GetPlayerLevelInfo(nullptr)->LevelID, 1);
}

TEST_F(Levels, ALevelOpensItsItemsAlikeInTheShopTheUnlockRowsAndTheNotice) {
    auto& levels = world.Service<zv_LevelManager>();
    // 1000 is the fifth level.
    levels.SavedScore = 999;
    const int32_t below = levels.GetLevelID() + 1;
    levels.SavedScore = 1000;
    const int32_t reached = levels.GetLevelID() + 1;
    EXPECT_FALSE(IsUnlockedAtLevel(below, 5));
    EXPECT_TRUE(IsUnlockedAtLevel(reached, 5));
    // The shop's catalogue counts the same level of every score, and locks by the same rule.
    const zv_EconomyCatalogue shop = zv_EconomyCatalogue::Load(PELMIX_SHOOTER_CONTENT);
    for (int32_t score = -50; score <= 5000; score += 25) {
        ASSERT_EQ(levels.GetLevelID(score) + 1, shop.LevelID(score)) << score;
    }
    const ZORVItemUnlockability levelFive{.UnlockMethod = UnlockMethod::LevelUpOnly, .UnlockAtLevel = 5};
    EXPECT_FALSE(levelFive.IsUnlocked(shop.LevelID(999), false));
    EXPECT_TRUE(levelFive.IsUnlocked(shop.LevelID(1000), false));
    // The notice writes the number the rows and the shop compare.
    levels.SavedScore = 900;
    zv_LevelChecker notice;
    notice.Enable(levels);
    levels.MatchScore = 50;
    EXPECT_FALSE(notice.OnLocalKill(levels, 0));
    levels.MatchScore = 100;
    EXPECT_TRUE(notice.OnLocalKill(levels, 10));
    EXPECT_EQ(notice.levelText, "5");
    EXPECT_TRUE(notice.Shown(14.9));
    EXPECT_FALSE(notice.Shown(15));
    // The unlock lists: sorted by level, from the current level on, at most as many as asked.
    std::vector<UnlockInfo> items;
    for (int32_t level : {9, 2, 5, 0, 7, 5, 3, 10, 6, 8, 4}) items.push_back({"item", level, ""});
    levels.SavedScore = 0;
    EXPECT_EQ(levels.GetUnlocksList(items, 0, 3).size(), 3u);
    EXPECT_EQ(levels.GetUnlocksList(items, 0, 0).size(), 10u) << "the one at level 0 opens by no level";
    const auto fromFifth = levels.GetUnlocksList(items, 1000, 0);
    ASSERT_FALSE(fromFifth.empty());
    EXPECT_EQ(fromFifth.front().UnlockLevel, 5);
    // The level-up tracking.
    levels.SavedScore = 100;
    levels.GetInfo();
    levels.OnDataUpdate(90);
    EXPECT_FALSE(levels.isNewLevel);
    levels.OnDataUpdate(350);
    EXPECT_TRUE(levels.isNewLevel);
    levels.Refresh();
    EXPECT_FALSE(levels.isNewLevel);
}

TEST_F(Levels, TheBarTowardTheNextLevelAndWhatTheShopsLevelsOpen) {
    auto& levels = WithThresholds({0, 100, 300});
    const LevelBar bar = LevelBar::Build(*levels.GetLevel(250), *levels.GetNextLevel(250), 250);
    EXPECT_FLOAT_EQ(bar.Fill, 0.75f);
    EXPECT_EQ(bar.RequiredText, "250 / 300 XP Required to Rank Up");
    EXPECT_EQ(bar.ScoreText, "250 XP");
    EXPECT_EQ(LevelBar::Build(*levels.GetLevel(250), *levels.GetNextLevel(250), 250, true).RequiredText,
              "150 / 200 XP Required to Rank Up");
    EXPECT_FLOAT_EQ(LevelBar::Build(*levels.GetLevel(900), *levels.GetNextLevel(900), 900).Fill, 1) << "the last";
    // The content's catalogue: the launcher opens at level 5, nothing else by level.
    const auto unlocks = world.Service<zv_LevelManager>().GetFullUnlockList(true);
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].Name, "Launcher");
    EXPECT_EQ(unlocks[0].UnlockLevel, 5);
}

}  // namespace
}  // namespace pelmix::shooter::testing
