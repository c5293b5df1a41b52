// The player's level (rank), which follows from the score saved on his account: the thresholds of the content's
// "LevelManager", the level of a score and another player's from what he publishes in the match, the progress
// toward the next level, the level-up tracking, and the one rule by which a level opens an item.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/economy/economy.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

struct LevelInfo {
    std::string Name = "Level";
    int32_t ScoreNeeded = 0;
    // The badge's icon name.
    std::string Icon;
    // The number shown, from 1: the level at index i has i + 1.
    int32_t LevelID = 0;

    bool IsReached(int32_t score) const { return ScoreNeeded <= score; }
    int32_t GetRelativeScore(int32_t score) const { return score - ScoreNeeded; }
    int32_t ScoreDifferenceWith(const LevelInfo& other) const { return other.ScoreNeeded - ScoreNeeded; }
    float GetProgressTo(const LevelInfo& next, int32_t score) const;
};

// An item that a level opens, for the unlock lists.
struct UnlockInfo {
    std::string Name;
    int32_t UnlockLevel = 0;
    // The picture: a weapon's icon, a camouflage's colour, an operator's picture, an emblem's shape and colour
    // ("shield|#1e3a5f"), a calling card's colours.
    std::string Preview;
    // What it is, for its picture: "weapon", "camo", "operator", "emblem", "card".
    std::string Kind;
};

// Whether a player of that level (its number, `LevelID`, from 1) has an item that opens at `unlockAtLevel`: the
// economy's lock rule, which the shop, the unlock rows and the level-up notice all ask.
inline bool IsUnlockedAtLevel(int32_t levelId, int32_t unlockAtLevel) {
    return ZORVItemUnlockability{.UnlockMethod = UnlockMethod::LevelUpOnly, .UnlockAtLevel = unlockAtLevel}.IsUnlocked(
        levelId, false);
}

// The progress bar toward the next level: its fill and its two texts.
struct zv_LevelBarProgression {
    static constexpr std::string_view RequiredFormat = "{0} / {1} XP Required to Rank Up";
    static constexpr std::string_view ScoreFormat = "{0} XP";
    // The required text counts both numbers from the current level's threshold.
    bool showRelativeScore = false;
    float barImage = 0;
    std::string requiredScoreText, currentScoreText;

    void Build(const LevelInfo& current, const LevelInfo& next, int32_t score);
};

class zv_LevelManager {
public:
    static constexpr std::string_view AssetName = "LevelManager";
    // An unlock's row: "LEVEL {0}" with the level that opens it.
    static constexpr std::string_view UnlockLevelFormat = "LEVEL {0}";

    explicit zv_LevelManager(World& world);

    // The levels with their badges; a score's level is counted by the economy's rule over their thresholds.
    const std::vector<LevelInfo>& Levels() const { return _levels; }
    void SetLevels(std::vector<LevelInfo> levels);
    bool UpdateLevelsInMidGame = true;
    bool isNewLevel = false;
    int32_t LastLevel = 0;
    // The account's saved score, which the account layer sets; 0 while nobody is signed in.
    int32_t SavedScore = 0;
    // The local player's score in the running match.
    int32_t MatchScore = 0;

    // The index of a score's level, from 0; 0 without levels.
    int32_t GetLevelID(int32_t score) const;
    int32_t GetLevelID() const { return GetLevelID(SavedScore); }
    std::optional<LevelInfo> GetLevel(int32_t score) const;
    std::optional<LevelInfo> GetLevel() const { return GetLevel(SavedScore); }
    // The level after the score's, or the same one at the last.
    std::optional<LevelInfo> GetNextLevel(int32_t score) const;
    std::optional<LevelInfo> GetLevelByID(int32_t index) const;
    // Another player's level from his published "TotalScore", with his match "Score" while levels move mid-game.
    std::optional<LevelInfo> GetPlayerLevelInfo(const PropertyTable* properties) const;
    int32_t GetSavedScore() const { return SavedScore; }
    int32_t GetRuntimeLocalScore() const { return SavedScore + MatchScore; }
    int32_t GetRuntimeLevelID() const { return GetLevelID(GetRuntimeLocalScore()); }
    // The progress within the score's level toward the next, 0 to 1; 0 at the last level.
    float GetRelaviteScorePercentage(int32_t score) const;
    // The score one needs from the level before a level to reach it.
    int32_t GetRelativeScoreNeeded(const LevelInfo& level) const;
    bool IsCurrentLevel(const LevelInfo& level, int32_t score) const { return GetLevelID(score) + 1 == level.LevelID; }
    // The items whose level opens them, from those given, by level when sorted.
    static std::vector<UnlockInfo> SortedUnlocks(std::vector<UnlockInfo> unlocks, bool sortAsc);
    // The unlocks from a score's level on, at most `count` of them (all for 0).
    std::vector<UnlockInfo> GetUnlocksList(const std::vector<UnlockInfo>& all, int32_t fromScore, int count) const;
    // Everything that a level opens: the weapons, the camouflages, the operators, the emblems and the calling cards,
    // in that order, or by level when sorted.
    std::vector<UnlockInfo> GetFullUnlockList(bool sortAsc) const;
    // The account's saved score, which the level widgets show.
    int32_t GetAllTimeScore() const { return SavedScore; }

    // The level-up tracking: news of the account's score, a score to test, the news seen, the level remembered.
    void OnDataUpdate(int32_t savedScore);
    void Check(int32_t score);
    void Refresh() { isNewLevel = false; }
    void GetInfo() { LastLevel = GetLevelID(); }

private:
    // The economy's level of the score, from 0.
    size_t IndexOf(int32_t score) const;

    std::vector<LevelInfo> _levels;
    zv_EconomyCatalogue _economy;
    // What a level may open, in the order of the full list.
    std::vector<std::pair<ZORVItemUnlockability, UnlockInfo>> _unlockables;
};

// The in-match notice of a new level: shown for its time when a local kill lifts the running level, with its sound.
struct zv_LevelChecker {
    static constexpr std::string_view newLevelSound = "new-level";
    double showTime = 5;
    // The notice's show and hide animations.
    double showClip = 0.4, hideClip = 0.4;
    int32_t actualLevel = 0;
    // The new level as the notice writes it, and until when it shows (the hide animation included).
    std::string levelText;
    double shownUntil = -1;

    void Enable(const zv_LevelManager& levels) { actualLevel = levels.GetRuntimeLevelID(); }
    // A local kill; true when it lifted the level, and the sound is to be heard.
    bool OnLocalKill(const zv_LevelManager& levels, double now);
    bool Shown(double now) const { return now < shownUntil; }
    // From 0 to 1 while it comes in, 1 while it stands, back to 0 as it goes.
    float Visibility(double now) const;
};

// What shows a level.
class zv_LevelRenderBase {
public:
    virtual ~zv_LevelRenderBase() = default;
    virtual void Render(const LevelInfo& level) = 0;
};

// A level's badge, name and number; with `AutoFetchLocal` the account's own level.
struct zv_LevelRender : zv_LevelRenderBase {
    explicit zv_LevelRender(bool autoFetchLocal = true) : AutoFetchLocal(autoFetchLocal) {}
    bool AutoFetchLocal = true;
    std::string levelIcon, levelNameText, levelNumberText;

    void Render(const LevelInfo& level) override;
    void OnEnable(const zv_LevelManager& levels);
};

// The account's level and the next with the bar between them.
struct zv_LevelProgression {
    zv_LevelRender currentLevelRender{false}, nextLevelRender{false};
    zv_LevelBarProgression barProgression;
    // The next level is the current one at the last level.
    bool last = false;

    void OnEnable(const zv_LevelManager& levels);
};

// One row of the list of every level: faded while the score has not reached it, marked when it is the score's.
struct zv_LevelListRender {
    std::string Icon, NameText, XpText;
    // The row's opacity.
    float canvasGroup = 1;
    bool CurrentMarkUI = false;
    int32_t LevelID = 0;

    void Set(const LevelInfo& level, int32_t score, const zv_LevelManager& levels);
};

// Every level in a row, built once (a forced build anew), scrolled to the current one.
struct zv_LevelList {
    std::vector<zv_LevelListRender> cachedUI;
    // The horizontal scroll position, 0 to 1.
    float scrollRect = 0;

    void Build(const zv_LevelManager& levels, bool force = false);
    void SnapTo(size_t row);
};

// One unlock: its picture, name and level, faded and locked until the player's level opens it.
struct zv_LevelUnlockRender {
    std::string levelIconImg, nameText, levelText, kind;
    float canvasGroup = 1;
    bool lockUI = false;

    // `playerLevel` is the player's level number, from 1.
    void SetUp(const UnlockInfo& unlock, int32_t playerLevel);
};

// Everything the levels open, by level, built once (a forced build anew).
struct zv_LevelUnlockList {
    std::vector<zv_LevelUnlockRender> listHandler;

    void Build(const zv_LevelManager& levels, bool force = false);
};

}  // namespace pelmix::shooter
