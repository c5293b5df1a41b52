// The levels: a score's level over the thresholds as the content gives them and out of order, another player's from
// what he publishes, the progress, the unlock lists and the one rule by which a level opens an item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/async/virtual_loop.h"
#include "platform/json/json_value.h"
#include "platform/log/log_capture.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/levels.h"

namespace pelmix::shooter::testing {
namespace {

// Shared ground for the level tests. The framework builds a new fixture for each test, so a table,
// a score or a flag set in one test doesn't reach the next. Tests that call WithThresholds work on
// a table of their own, the others on the levels of the content.
class Levels : public ::testing::Test {
protected:
    Levels() : world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}) {}
    // Replaces the whole table in the world's one level manager and returns that same manager. A
    // later call therefore also changes what an earlier returned reference sees.
    zv_LevelManager& WithThresholds(std::vector<int32_t> thresholds) {
        auto& levels = world.Service<zv_LevelManager>();
        std::vector<LevelInfo> table;
        // The ID is worked out before the push, so it is the position counted from one: {0, 100,
        // 300} gets the IDs 1, 2 and 3.
        for (int32_t score : thresholds) table.push_back({"L", score, "", static_cast<int32_t>(table.size()) + 1});
        levels.SetLevels(std::move(table));
        return levels;
    }
    // The loop must stay declared before the world: members are built in this order and destroyed
    // in reverse, and the world holds the loop's address.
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
        // Strictly rising, so no two levels share a threshold. The first level has none before it
        // to compare with.
        if (i > 0) EXPECT_GT(levels.Levels()[i].ScoreNeeded, levels.Levels()[i - 1].ScoreNeeded);
    }
}

TEST_F(Levels, AScoresLevelAndItsProgress) {
    auto& levels = WithThresholds({0, 100, 300});
    // GetLevelID gives a position counted from zero, while LevelInfo::LevelID counts from one. A
    // threshold belongs to its own level (99 gives 0, 100 gives 1), a negative score falls to the
    // first level and a score past the table stays at the last.
    for (const auto& [score, index] :
         std::vector<std::pair<int32_t, int32_t>>{{99, 0}, {100, 1}, {299, 1}, {300, 2}, {-5, 0}, {100000, 2}}) {
        EXPECT_EQ(levels.GetLevelID(score), index) << score;
    }
    EXPECT_EQ(levels.GetNextLevel(300)->LevelID, 3) << "the last level is its own next";
    EXPECT_FLOAT_EQ(levels.GetRelaviteScorePercentage(300), 0);
    // 200 is halfway through the step from 100 to 300: (200 - 100) / (300 - 100) = 0.5. On the
    // last level, where no step is left, the share is 0 and not 1.
    EXPECT_FLOAT_EQ(levels.GetRelaviteScorePercentage(200), 0.5f);
    // GetLevelByID also takes the position from zero, so 2 is the level at 300 and its step is 300
    // - 100 = 200. A negative position gives the first level.
    EXPECT_EQ(levels.GetRelativeScoreNeeded(*levels.GetLevelByID(2)), 200) << "from the second level to the third";
    EXPECT_EQ(levels.GetLevelByID(-3)->LevelID, 1);
    EXPECT_TRUE(levels.IsCurrentLevel(*levels.GetLevelByID(1), 150));
    // Out of order, the last threshold is asked first.
    EXPECT_EQ(WithThresholds({0, 300, 100}).GetLevelID(200), 2);
    // Without levels: a warning and the first index.
    LogCapture log;
    // This empties the manager that `levels` refers to as well, so the next line asks the same
    // empty table. The index falls back to 0, but GetLevel has no level to return and gives an
    // empty result.
    EXPECT_EQ(WithThresholds({}).GetLevelID(50), 0);
    EXPECT_FALSE(levels.GetLevel(50));
    EXPECT_TRUE(log.Contains("There is not levels setup yet!"));
}

TEST_F(Levels, AnotherPlayersLevelCountsHisMatchWhileLevelsMoveMidGame) {
    auto& levels = WithThresholds({0, 100, 300});
    PropertyTable player;
    player.Set("TotalScore", int32_t{250});
    player.Set("Score", int32_t{60});
    // With mid-game moves on, both scores count: 250 + 60 = 310 passes 300, the third level. With
    // them off only the 250 counts, which is the second. No player at all gives the first level.
    EXPECT_EQ(levels.GetPlayerLevelInfo(&player)->LevelID, 3);
    levels.UpdateLevelsInMidGame = false;
    EXPECT_EQ(levels.GetPlayerLevelInfo(&player)->LevelID, 2);
    EXPECT_EQ(levels.GetPlayerLevelInfo(nullptr)->LevelID, 1);
}

TEST_F(Levels, ALevelOpensItsItemsAlikeInTheShopTheUnlockRowsAndTheNotice) {
    auto& levels = world.Service<zv_LevelManager>();
    // 1000 is the fifth level.
    levels.SavedScore = 999;
    // The +1 turns the position from zero into the number that items name in UnlockAtLevel.
    // Without it an item would open one level late.
    const int32_t below = levels.GetLevelID() + 1;
    levels.SavedScore = 1000;
    const int32_t reached = levels.GetLevelID() + 1;
    EXPECT_FALSE(IsUnlockedAtLevel(below, 5));
    EXPECT_TRUE(IsUnlockedAtLevel(reached, 5));
    // The shop's catalogue counts the same level of every score, and locks by the same rule.
    const zv_EconomyCatalogue shop = zv_EconomyCatalogue::Load(PELMIX_SHOOTER_CONTENT);
    // The sweep runs from below zero to past the last threshold, 4500, so both ends are compared
    // too. The shop's LevelID already counts from one, hence the +1 on the manager's side only.
    for (int32_t score = -50; score <= 5000; score += 25) {
        ASSERT_EQ(levels.GetLevelID(score) + 1, shop.LevelID(score)) << score;
    }
    const ZORVItemUnlockability levelFive{.UnlockMethod = UnlockMethod::LevelUpOnly, .UnlockAtLevel = 5};
    EXPECT_FALSE(levelFive.IsUnlocked(shop.LevelID(999), false));
    EXPECT_TRUE(levelFive.IsUnlocked(shop.LevelID(1000), false));
    // The notice writes the number the rows and the shop compare.
    levels.SavedScore = 900;
    zv_LevelChecker notice;
    // Enable notes the level at 900, the fourth, and later kills are compared with it. A match
    // score of 50 makes 950, still the fourth; 100 makes 1000, which reaches the fifth and raises
    // the notice.
    notice.Enable(levels);
    levels.MatchScore = 50;
    EXPECT_FALSE(notice.OnLocalKill(levels, 0));
    levels.MatchScore = 100;
    EXPECT_TRUE(notice.OnLocalKill(levels, 10));
    EXPECT_EQ(notice.levelText, "5");
    EXPECT_TRUE(notice.Shown(15.7));
    EXPECT_FALSE(notice.Shown(15.8)) << "five seconds between its animations";
    // The unlock lists: sorted by level, from the current level on, at most as many as asked.
    std::vector<UnlockInfo> items;
    // Eleven items, unsorted, with level 5 twice and one at level 0.
    for (int32_t level : {9, 2, 5, 0, 7, 5, 3, 10, 6, 8, 4}) items.push_back({"item", level, ""});
    levels.SavedScore = 0;
    EXPECT_EQ(levels.GetUnlocksList(items, 0, 3).size(), 3u);
    // A limit of 0 means no limit: all but the item at level 0 come back.
    EXPECT_EQ(levels.GetUnlocksList(items, 0, 0).size(), 10u) << "the one at level 0 opens by no level";
    // The second argument is a score, not a level: 1000 is the fifth level, and items of the
    // current level are still listed.
    const auto fromFifth = levels.GetUnlocksList(items, 1000, 0);
    ASSERT_FALSE(fromFifth.empty());
    EXPECT_EQ(fromFifth.front().UnlockLevel, 5);
    // The level-up tracking.
    levels.SavedScore = 100;
    levels.GetInfo();
    // A score that falls raises no flag; the rise to 350 does, and Refresh lowers it again.
    levels.OnDataUpdate(90);
    EXPECT_FALSE(levels.isNewLevel);
    levels.OnDataUpdate(350);
    EXPECT_TRUE(levels.isNewLevel);
    levels.Refresh();
    EXPECT_FALSE(levels.isNewLevel);
}

TEST_F(Levels, TheBarTowardTheNextLevelAndWhatTheLevelsOpen) {
    auto& levels = WithThresholds({0, 100, 300});
    zv_LevelBarProgression bar;
    // The bar fills by the share of the current step, (250 - 100) / (300 - 100) = 0.75, while the
    // text shows whole scores. showRelativeScore changes the text to 150 / 200, counted from the
    // current level's threshold.
    bar.Build(*levels.GetLevel(250), *levels.GetNextLevel(250), 250);
    EXPECT_FLOAT_EQ(bar.barImage, 0.75f);
    EXPECT_EQ(bar.requiredScoreText, "250 / 300 XP Required to Rank Up");
    EXPECT_EQ(bar.currentScoreText, "250 XP");
    bar.showRelativeScore = true;
    bar.Build(*levels.GetLevel(250), *levels.GetNextLevel(250), 250);
    EXPECT_EQ(bar.requiredScoreText, "150 / 200 XP Required to Rank Up");
    // At 900 the current and the next level are the same one. The bar is then full, unlike
    // GetRelaviteScorePercentage, which gives 0 there.
    bar.Build(*levels.GetLevel(900), *levels.GetNextLevel(900), 900);
    EXPECT_FLOAT_EQ(bar.barImage, 1) << "the last level";
    // The content: the shotgun (also sold), a camouflage, an emblem and a calling card open at level 3, the launcher
    // at 5.
    std::vector<std::tuple<std::string, std::string, int32_t>> shown;
    // This is the manager given three levels above, yet the launcher at level 5 is listed: the
    // list goes by the level each item names, not by the length of the table.
    for (const UnlockInfo& unlock : world.Service<zv_LevelManager>().GetFullUnlockList(true)) {
        shown.emplace_back(unlock.Kind, unlock.Name, unlock.UnlockLevel);
    }
    EXPECT_EQ(shown, (std::vector<std::tuple<std::string, std::string, int32_t>>{{"weapon", "Shotgun", 3},
                                                                                 {"camo", "Forest", 3},
                                                                                 {"emblem", "Emblem", 3},
                                                                                 {"card", "Card", 3},
                                                                                 {"weapon", "Launcher", 5}}));
}

TEST_F(Levels, TheFullUnlockListTakesEveryKindThatALevelOpensInItsOrder) {
    // A world whose content gives each kind one item a level opens, one that names no level, and one for coins.
    const auto folder = std::filesystem::temp_directory_path() / "levels-unlocks";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so each file is flushed and closed when its statement ends,
    // before the world below reads the folder.
    const auto write = [&](const char* name, const char* text) { std::ofstream(folder / name) << text; };
    write("LevelManager.json", R"({"Levels": [{"ScoreNeeded": 0}, {"ScoreNeeded": 100}, {"ScoreNeeded": 300}]})");
    // Only Bow may be listed. Free names level 0, and Paid has method 1, which keeps it out
    // although it names level 2. Methods 2, 3 and 4 in these files all count as opened by a level.
    write("GameData.json", R"({"AllWeapons": [
        {"Name": "Bow", "Unlockability": {"UnlockMethod": 2, "UnlockAtLevel": 3}},
        {"Name": "Free", "Unlockability": {"UnlockMethod": 2, "UnlockAtLevel": 0}},
        {"Name": "Paid", "Unlockability": {"UnlockMethod": 1, "UnlockAtLevel": 2}}]})");
    write(
        "CustomizerData.json",
        R"({"GlobalCamos": [{"Name": "Dune", "Preview": "#c8a060", "Unlockability": {"UnlockMethod": 3, "UnlockAtLevel": 2}}]})");
    write(
        "PlayerSelector.json",
        R"({"AllPlayers": [{"Name": "Ava", "Preview": "op-ava", "Unlockability": {"UnlockMethod": 4, "UnlockAtLevel": 2}}]})");
    write("EmblemsDataBase.json", R"({
        "emblems": [{"Emblem": "star", "BackgroundColor": "#102030", "Unlockability": {"UnlockMethod": 2, "UnlockAtLevel": 1}}],
        "callingCards": [{"Name": "Dawn", "Card": "#111,#222", "Unlockability": {"UnlockMethod": 2, "UnlockAtLevel": 2}}]})");
    VirtualLoop own;
    World made({&own, 1, Role::Client, folder.string()});
    const auto& levels = made.Service<zv_LevelManager>();
    const auto names = [](const std::vector<UnlockInfo>& list) {
        std::vector<std::string> shown;
        for (const UnlockInfo& unlock : list) shown.push_back(unlock.Kind + ":" + unlock.Name);
        return shown;
    };
    // Unsorted, the list goes kind by kind: weapons, camouflages, operators, emblems, calling
    // cards. An emblem has no name in its data and is listed as "Emblem".
    EXPECT_EQ(names(levels.GetFullUnlockList(false)),
              (std::vector<std::string>{"weapon:Bow", "camo:Dune", "operator:Ava", "emblem:Emblem", "card:Card"}));
    // Sorted by level, items of the same level keep the order of their kinds: the camouflage, the
    // operator and the card all open at level 2.
    EXPECT_EQ(names(levels.GetFullUnlockList(true)),
              (std::vector<std::string>{"emblem:Emblem", "camo:Dune", "operator:Ava", "card:Card", "weapon:Bow"}));
    EXPECT_EQ(levels.GetFullUnlockList(true)[0].Preview, "star|#102030");
    std::filesystem::remove_all(folder);
}

TEST_F(Levels, TheLevelWidgetsShowTheAccountsLevelTheListAndTheUnlocks) {
    auto& levels = WithThresholds({0, 100, 300, 600, 1000, 1500, 2100});
    levels.SavedScore = 350;
    // His level and the next with the bar between.
    zv_LevelProgression progression;
    progression.OnEnable(levels);
    EXPECT_EQ(progression.currentLevelRender.levelNumberText, "3");
    EXPECT_EQ(progression.nextLevelRender.levelNumberText, "4");
    EXPECT_FALSE(progression.last);
    // 350 is 50 points into the step of 300 from 300 to 600.
    EXPECT_NEAR(progression.barProgression.barImage, 50.f / 300, 1e-6);
    zv_LevelRender own;
    own.OnEnable(levels);
    EXPECT_EQ(own.levelNumberText, "3") << "his own level, fetched";
    // With the flag false, OnEnable doesn't fetch the player's level and the text stays empty.
    zv_LevelRender shown{false};
    shown.OnEnable(levels);
    EXPECT_TRUE(shown.levelNumberText.empty());

    // Every level: reached ones bright, the rest faded, his own marked, the list brought to it.
    zv_LevelList list;
    list.Build(levels);
    ASSERT_EQ(list.cachedUI.size(), 7u);
    EXPECT_EQ(list.cachedUI[1].XpText, "100XP");
    EXPECT_EQ(list.cachedUI[1].NameText, "L");
    EXPECT_FLOAT_EQ(list.cachedUI[2].canvasGroup, 1);
    EXPECT_FLOAT_EQ(list.cachedUI[3].canvasGroup, 0.3f);
    for (size_t i = 0; i < list.cachedUI.size(); ++i) EXPECT_EQ(list.cachedUI[i].CurrentMarkUI, i == 2) << i;
    EXPECT_FLOAT_EQ(list.scrollRect, 6.f / 7);
    list.SnapTo(5);
    EXPECT_FLOAT_EQ(list.scrollRect, 1) << "never past the end";
    // Built once: a new score shows only in a forced build.
    levels.SavedScore = 0;
    list.Build(levels);
    EXPECT_TRUE(list.cachedUI[2].CurrentMarkUI);
    list.Build(levels, true);
    EXPECT_TRUE(list.cachedUI[0].CurrentMarkUI);

    // An unlock row at the player's level number: open at its level, locked below it.
    for (const auto& [playerLevel, locked] : std::vector<std::pair<int32_t, bool>>{{4, true}, {5, false}, {6, false}}) {
        // The lock and the fading go together, and the item's own level already opens it: 5
        // against 5 is unlocked.
        zv_LevelUnlockRender row;
        row.SetUp({"Launcher", 5, "Launcher", "weapon"}, playerLevel);
        EXPECT_EQ(row.levelText, "LEVEL 5");
        EXPECT_EQ(row.lockUI, locked) << playerLevel;
        EXPECT_FLOAT_EQ(row.canvasGroup, locked ? 0.33f : 1.f);
    }
}

TEST_F(Levels, TheNewLevelNoticeComesInStandsAndGoes) {
    auto& levels = WithThresholds({0, 100, 300});
    levels.SavedScore = 50;
    zv_LevelChecker notice;
    notice.Enable(levels);
    // 50 saved and 60 from the match make 110, past the second level's 100.
    levels.MatchScore = 60;
    ASSERT_TRUE(notice.OnLocalKill(levels, 10));
    EXPECT_EQ(notice.levelText, "2");
    EXPECT_FLOAT_EQ(notice.Visibility(10), 0);
    // The times fit 0.4 s of coming in, five seconds standing and 0.4 s of going: half visible at
    // 10.2 and again at 15.6, gone at 15.8.
    EXPECT_FLOAT_EQ(notice.Visibility(10.2), 0.5f);
    EXPECT_FLOAT_EQ(notice.Visibility(13), 1);
    EXPECT_NEAR(notice.Visibility(15.6), 0.5f, 1e-5);
    EXPECT_FALSE(notice.Shown(15.8));
    // The notice remembers the level it last showed, so a further kill on level 2 doesn't raise it
    // again.
    EXPECT_FALSE(notice.OnLocalKill(levels, 16)) << "the same level again";
}

}  // namespace
}  // namespace pelmix::shooter::testing
