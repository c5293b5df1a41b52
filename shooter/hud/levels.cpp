/*
 * Places a score on a ladder of thresholds and prepares what the level widgets show. Building the
 * manager reads first the items that a level may open, then the levels themselves; SetLevels hands
 * their thresholds to the economy, whose count gives a score's level through IndexOf. Indices run
 * from 0 while LevelID and unlock levels run from 1, so code that crosses between them adds or
 * takes one. The widgets copy the results into texts and opacities, while the level-up notice
 * follows the saved and match scores together.
 */
#include "shooter/hud/levels.h"

#include <algorithm>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/properties.h"
#include "shooter/engine/scene.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {

// Not clamped: from 1000 to 3000 a score of 1500 gives 0.25, and one of 4000 gives 1.5. A span of
// 0, as between the last level and itself, gives 0.
float LevelInfo::GetProgressTo(const LevelInfo& next, int32_t score) const {
    const int32_t span = next.ScoreNeeded - ScoreNeeded;
    return span == 0 ? 0.f : static_cast<float>(score - ScoreNeeded) / static_cast<float>(span);
}

void zv_LevelBarProgression::Build(const LevelInfo& current, const LevelInfo& next, int32_t score) {
    // With thresholds 1000 and 3000 and a score of 1500, the relative text counts "500 / 2000" and
    // the absolute one "1500 / 3000"; the bar's fill is 0.25 in both.
    const int32_t base = showRelativeScore ? current.ScoreNeeded : 0;
    const int32_t span = next.ScoreNeeded - current.ScoreNeeded;
    // At the last level there is nothing left to earn: the bar stands full.
    barImage = span <= 0 ? 1.f : std::clamp(static_cast<float>(score - current.ScoreNeeded) / span, 0.f, 1.f);
    requiredScoreText =
        FormatText(RequiredFormat, {std::to_string(score - base), std::to_string(next.ScoreNeeded - base)});
    currentScoreText = FormatText(ScoreFormat, {std::to_string(score)});
}

zv_LevelManager::zv_LevelManager(World& world) {
    Resources& resources = world.Service<Resources>();
    // What a level may open: the weapons, the customiser's camouflages, the operators, the emblems, the cards.
    const auto add = [this](const JsonValue* list, ShopItemType type, const char* kind, auto describe) {
        // A missing asset or a value that is no list costs only its own kind of item; the other
        // lists are still read.
        if (!list || !list->IsList()) return;
        for (const JsonValue& item : list->AsList()) {
            UnlockInfo info = describe(item);
            info.Kind = kind;
            // The unlock level stays in the rule here; GetFullUnlockList copies it into the info
            // it hands out.
            _unlockables.emplace_back(ZORVItemUnlockability::FromJson(item["Unlockability"], type), std::move(info));
        }
    };
    const auto field = [&resources](const char* asset, const char* key) -> const JsonValue* {
        const JsonValue* value = resources.Json(asset);
        return value ? &(*value)[key] : nullptr;
    };
    add(field("GameData", "AllWeapons"), ShopItemType::Weapon, "weapon", [](const JsonValue& gun) {
        return UnlockInfo{.Name = gun["Name"].AsString(), .Preview = gun["Name"].AsString()};
    });
    add(field("CustomizerData", "GlobalCamos"), ShopItemType::WeaponCamo, "camo", [](const JsonValue& camo) {
        return UnlockInfo{.Name = camo["Name"].AsString(), .Preview = camo["Preview"].AsString()};
    });
    add(field("PlayerSelector", "AllPlayers"), ShopItemType::PlayerSkin, "operator", [](const JsonValue& player) {
        return UnlockInfo{.Name = player["Name"].AsString(), .Preview = player["Preview"].AsString()};
    });
    add(field("EmblemsDataBase", "emblems"), ShopItemType::Emblem, "emblem", [](const JsonValue& emblem) {
        return UnlockInfo{.Name = "Emblem",
                          .Preview = emblem["Emblem"].AsString() + "|" + emblem["BackgroundColor"].AsString()};
    });
    add(field("EmblemsDataBase", "callingCards"), ShopItemType::CallingCard, "card",
        [](const JsonValue& card) { return UnlockInfo{.Name = "Card", .Preview = card["Card"].AsString()}; });
    const JsonValue* asset = resources.Json(std::string(AssetName));
    // Without the asset there are no levels and UpdateLevelsInMidGame keeps its default, but the
    // unlockables read above remain.
    if (!asset) return;
    UpdateLevelsInMidGame = (*asset)["UpdateLevelsInMidGame"].AsBool(true);
    std::vector<LevelInfo> levels;
    int32_t id = 0;
    for (const JsonValue& entry : (*asset)["Levels"].AsList()) {
        // Numbers follow the order of the content's list, the first entry getting 1. Nothing here
        // sorts by threshold.
        levels.push_back({entry["Name"].AsString("Level"), static_cast<int32_t>(entry["ScoreNeeded"].AsInt(0)),
                          entry["Icon"].AsString(), ++id});
    }
    SetLevels(std::move(levels));
}

// Both lists must keep the same order and length, since an index counted by the economy picks from
// _levels. LevelID is taken as given, so a caller numbers the levels from 1 for IsCurrentLevel to
// match.
void zv_LevelManager::SetLevels(std::vector<LevelInfo> levels) {
    _levels = std::move(levels);
    _economy.Levels.clear();
    for (const LevelInfo& level : _levels) _economy.Levels.push_back({level.Name, level.ScoreNeeded});
}

// Needs at least one level: with none, the clamp's upper bound would be -1, below its lower one,
// so callers test for empty first. With three levels, an economy count of 3 gives index 2 and a
// count of 0 gives index 0.
size_t zv_LevelManager::IndexOf(int32_t score) const {
    const int level = _economy.LevelID(score);
    return static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(_levels.size()) - 1));
}

int32_t zv_LevelManager::GetLevelID(int32_t score) const {
    if (_levels.empty()) {
        Log::Warning("There is not levels setup yet!");
        return 0;
    }
    return static_cast<int32_t>(IndexOf(score));
}

std::optional<LevelInfo> zv_LevelManager::GetLevel(int32_t score) const {
    if (_levels.empty()) return std::nullopt;
    return _levels[IndexOf(score)];
}

std::optional<LevelInfo> zv_LevelManager::GetNextLevel(int32_t score) const {
    if (_levels.empty()) return std::nullopt;
    return _levels[std::min(IndexOf(score) + 1, _levels.size() - 1)];
}

// Takes an index, not a LevelID, and clamps it: -1 gives the first level, and 99 among ten gives
// the last.
std::optional<LevelInfo> zv_LevelManager::GetLevelByID(int32_t index) const {
    if (_levels.empty()) return std::nullopt;
    return _levels[std::clamp<int32_t>(index, 0, static_cast<int32_t>(_levels.size()) - 1)];
}

std::optional<LevelInfo> zv_LevelManager::GetPlayerLevelInfo(const PropertyTable* properties) const {
    if (_levels.empty()) return std::nullopt;
    // A player without properties counts as being on the first level; an empty result means only
    // that no levels are set.
    if (!properties) return _levels.front();
    int32_t score = properties->ReadInt32(PropertiesKeys::PlayerTotalScore, 0);
    if (UpdateLevelsInMidGame) score += properties->ReadInt32(Keys::ScoreKey, 0);
    return _levels[IndexOf(score)];
}

float zv_LevelManager::GetRelaviteScorePercentage(int32_t score) const {
    if (_levels.empty()) return 0;
    const size_t index = IndexOf(score);
    const LevelInfo& level = _levels[index];
    const LevelInfo& next = _levels[std::min(index + 1, _levels.size() - 1)];
    const int32_t span = next.ScoreNeeded - level.ScoreNeeded;
    // At the last level `next` is the level itself, so the span is 0 and so is the result, unlike
    // the progress bar, which stands full there.
    return span < 1 ? 0.f : static_cast<float>(score - level.ScoreNeeded) / static_cast<float>(span);
}

int32_t zv_LevelManager::GetRelativeScoreNeeded(const LevelInfo& level) const {
    if (level.LevelID <= 1) return level.ScoreNeeded;
    // A level sits at index LevelID - 1, so `before` is the level itself and `earlier` the one
    // below it. With thresholds 0, 1000 and 3000, level 3 needs 3000 - 1000 = 2000.
    const auto before = GetLevelByID(level.LevelID - 1), earlier = GetLevelByID(level.LevelID - 2);
    return before && earlier ? before->ScoreNeeded - earlier->ScoreNeeded : level.ScoreNeeded;
}

std::vector<UnlockInfo> zv_LevelManager::SortedUnlocks(std::vector<UnlockInfo> unlocks, bool sortAsc) {
    // Only what a level opens at all.
    std::erase_if(unlocks, [](const UnlockInfo& unlock) { return unlock.UnlockLevel <= 0; });
    if (sortAsc) {
        // Stable, so items that open at the same level keep the order in which they came.
        std::ranges::stable_sort(unlocks, {}, &UnlockInfo::UnlockLevel);
    }
    return unlocks;
}

std::vector<UnlockInfo> zv_LevelManager::GetUnlocksList(const std::vector<UnlockInfo>& all, int32_t fromScore,
                                                        int count) const {
    // From the score's level on, by its number as every unlock compares it.
    const int32_t levelId = GetLevelID(fromScore) + 1;
    std::vector<UnlockInfo> list;
    for (const UnlockInfo& unlock : SortedUnlocks(all, true)) {
        // Keeps what the score's own level opens as well: at index 2 the number is 3, so unlocks
        // at 3 and 5 stay and one at 2 goes.
        if (unlock.UnlockLevel >= levelId) list.push_back(unlock);
    }
    // The list is sorted by now, so the cut drops the highest levels. A negative count also means
    // all.
    if (count > 0 && count < static_cast<int>(list.size())) list.resize(count);
    return list;
}

std::vector<UnlockInfo> zv_LevelManager::GetFullUnlockList(bool sortAsc) const {
    std::vector<UnlockInfo> unlocks;
    for (const auto& [rule, info] : _unlockables) {
        if (!rule.AllowUnlockByLevel()) continue;
        UnlockInfo unlock = info;
        unlock.UnlockLevel = rule.UnlockAtLevel;
        unlocks.push_back(std::move(unlock));
    }
    return SortedUnlocks(std::move(unlocks), sortAsc);
}

void zv_LevelManager::OnDataUpdate(int32_t savedScore) {
    SavedScore = savedScore;
    Check(savedScore);
}

void zv_LevelManager::Check(int32_t score) {
    // Only raises the flag; Refresh lowers it and GetInfo moves LastLevel. Until GetInfo has run,
    // another check at the same higher level raises it again.
    if (!_levels.empty() && GetLevelID(score) > LastLevel) isNewLevel = true;
}

// Needs Enable first, or actualLevel is still 0 and the first kill announces a level the player
// already had. A jump over several levels gives one notice: from index 3 to 5 it reads "6".
bool zv_LevelChecker::OnLocalKill(const zv_LevelManager& levels, double now) {
    const int32_t level = levels.GetRuntimeLevelID();
    if (level <= actualLevel) return false;
    actualLevel = level;
    // The level's number, as the shop and the unlock rows count it.
    levelText = std::to_string(level + 1);
    // With the default times, a notice at 100 ends at 100 + 0.4 + 5 + 0.4 = 105.8.
    shownUntil = now + showClip + showTime + hideClip;
    return true;
}

float zv_LevelChecker::Visibility(double now) const {
    if (!Shown(now)) return 0;
    // The start is worked back from the end, so the three times must not change while a notice
    // shows. For one from 100 to 105.8, visibility is 0.25 at 100.1 and 0.5 at 105.6.
    const double shownAt = shownUntil - showClip - showTime - hideClip;
    if (now < shownAt + showClip) return static_cast<float>(std::max(0.0, now - shownAt) / showClip);
    if (now > shownUntil - hideClip) return static_cast<float>((shownUntil - now) / hideClip);
    return 1;
}

void zv_LevelRender::Render(const LevelInfo& level) {
    levelIcon = level.Icon;
    levelNameText = level.Name;
    levelNumberText = std::to_string(level.LevelID);
}

void zv_LevelRender::OnEnable(const zv_LevelManager& levels) {
    if (!AutoFetchLocal) return;
    if (const auto level = levels.GetLevel()) Render(*level);
}

void zv_LevelProgression::OnEnable(const zv_LevelManager& levels) {
    const int32_t score = levels.GetAllTimeScore();
    const auto current = levels.GetLevel(score), next = levels.GetNextLevel(score);
    // Without levels the widgets keep what they showed before.
    if (!current || !next) return;
    currentLevelRender.Render(*current);
    nextLevelRender.Render(*next);
    barProgression.Build(*current, *next, score);
    last = current->LevelID == next->LevelID;
}

void zv_LevelListRender::Set(const LevelInfo& level, int32_t score, const zv_LevelManager& levels) {
    Icon = level.Icon;
    NameText = ToUpper(level.Name);
    XpText = std::to_string(level.ScoreNeeded) + "XP";
    // A score equal to the threshold has reached the level, so its row is not faded.
    canvasGroup = level.ScoreNeeded > score ? 0.3f : 1.f;
    CurrentMarkUI = levels.IsCurrentLevel(level, score);
    LevelID = level.LevelID;
}

void zv_LevelList::Build(const zv_LevelManager& levels, bool force) {
    // Rows keep the score they were built with, so a changed score shows only after a forced
    // build. An empty list does not count as built and is tried again.
    if (!cachedUI.empty() && !force) return;
    cachedUI.clear();
    const int32_t score = levels.GetAllTimeScore();
    std::optional<size_t> current;
    for (const LevelInfo& level : levels.Levels()) {
        zv_LevelListRender& row = cachedUI.emplace_back();
        row.Set(level, score, levels);
        // Kept as an index because the vector may move its rows as it grows.
        if (row.CurrentMarkUI) current = cachedUI.size() - 1;
    }
    if (current) SnapTo(*current);
}

void zv_LevelList::SnapTo(size_t row) {
    if (cachedUI.empty()) return;
    // The row's place over the count of rows, four rows on.
    const auto count = static_cast<float>(cachedUI.size());
    // Of 20 rows, row 5 gives 5/20 + 4/20 = 0.45, and row 18 would give 1.1 and is held at 1.
    scrollRect = std::clamp(static_cast<float>(row) / count + 4 / count, 0.f, 1.f);
}

void zv_LevelUnlockRender::SetUp(const UnlockInfo& unlock, int32_t playerLevel) {
    levelIconImg = unlock.Preview;
    kind = unlock.Kind;
    nameText = unlock.Name;
    levelText = FormatText(zv_LevelManager::UnlockLevelFormat, {std::to_string(unlock.UnlockLevel)});
    lockUI = !IsUnlockedAtLevel(playerLevel, unlock.UnlockLevel);
    canvasGroup = lockUI ? 0.33f : 1.f;
}

void zv_LevelUnlockList::Build(const zv_LevelManager& levels, bool force) {
    if (!listHandler.empty() && !force) return;
    listHandler.clear();
    // The lock rule compares level numbers, hence the one added to the index. It is read once per
    // build, so rows unlock on screen only after a forced build.
    const int32_t playerLevel = levels.GetLevelID(levels.GetAllTimeScore()) + 1;
    for (const UnlockInfo& unlock : levels.GetFullUnlockList(true))
        listHandler.emplace_back().SetUp(unlock, playerLevel);
}

}  // namespace pelmix::shooter
