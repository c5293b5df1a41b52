#include "shooter/hud/levels.h"

#include <algorithm>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/properties.h"
#include "shooter/engine/scene.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {

float LevelInfo::GetProgressTo(const LevelInfo& next, int32_t score) const {
    const int32_t span = next.ScoreNeeded - ScoreNeeded;
    return span == 0 ? 0.f : static_cast<float>(score - ScoreNeeded) / static_cast<float>(span);
}

LevelBar LevelBar::Build(const LevelInfo& current, const LevelInfo& next, int32_t score, bool relative) {
    const int32_t base = relative ? current.ScoreNeeded : 0;
    const int32_t span = next.ScoreNeeded - current.ScoreNeeded;
    LevelBar bar;
    bar.Fill = span <= 0 ? 1.f : std::clamp(static_cast<float>(score - current.ScoreNeeded) / span, 0.f, 1.f);
    bar.RequiredText =
        FormatText(RequiredFormat, {std::to_string(score - base), std::to_string(next.ScoreNeeded - base)});
    bar.ScoreText = FormatText(ScoreFormat, {std::to_string(score)});
    return bar;
}

zv_LevelManager::zv_LevelManager(World& world) {
    const JsonValue* asset = world.Service<Resources>().Json(std::string(AssetName));
    if (!asset) return;
    // The shop's catalogue, for what each level opens.
    if (const JsonValue* gameData = world.Service<Resources>().Json("GameData")) {
        _economy = zv_EconomyCatalogue::FromJson(*gameData, JsonValue(), JsonValue());
    }
    UpdateLevelsInMidGame = (*asset)["UpdateLevelsInMidGame"].AsBool(true);
    std::vector<LevelInfo> levels;
    int32_t id = 0;
    for (const JsonValue& entry : (*asset)["Levels"].AsList()) {
        levels.push_back({entry["Name"].AsString("Level"), static_cast<int32_t>(entry["ScoreNeeded"].AsInt(0)),
                          entry["Icon"].AsString(), ++id});
    }
    SetLevels(std::move(levels));
}

void zv_LevelManager::SetLevels(std::vector<LevelInfo> levels) {
    _levels = std::move(levels);
    _economy.Levels.clear();
    for (const LevelInfo& level : _levels) _economy.Levels.push_back({level.Name, level.ScoreNeeded});
}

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

std::optional<LevelInfo> zv_LevelManager::GetLevelByID(int32_t index) const {
    if (_levels.empty()) return std::nullopt;
    return _levels[std::clamp<int32_t>(index, 0, static_cast<int32_t>(_levels.size()) - 1)];
}

std::optional<LevelInfo> zv_LevelManager::GetPlayerLevelInfo(const PropertyTable* properties) const {
    if (_levels.empty()) return std::nullopt;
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
    return span < 1 ? 0.f : static_cast<float>(score - level.ScoreNeeded) / static_cast<float>(span);
}

int32_t zv_LevelManager::GetRelativeScoreNeeded(const LevelInfo& level) const {
    if (level.LevelID <= 1) return level.ScoreNeeded;
    const auto before = GetLevelByID(level.LevelID - 1), earlier = GetLevelByID(level.LevelID - 2);
    return before && earlier ? before->ScoreNeeded - earlier->ScoreNeeded : level.ScoreNeeded;
}

std::vector<UnlockInfo> zv_LevelManager::SortedUnlocks(std::vector<UnlockInfo> unlocks, bool sortAsc) {
    // Only what a level opens at all.
    std::erase_if(unlocks, [](const UnlockInfo& unlock) { return unlock.UnlockLevel <= 0; });
    if (sortAsc) {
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
        if (unlock.UnlockLevel >= levelId) list.push_back(unlock);
    }
    if (count > 0 && count < static_cast<int>(list.size())) list.resize(count);
    return list;
}

std::vector<UnlockInfo> zv_LevelManager::GetFullUnlockList(bool sortAsc) const {
    std::vector<UnlockInfo> unlocks;
    for (const CatalogueItem& item : _economy.Items) {
        if (item.Unlockability.CanBeUnlockedByLevel() && item.Unlockability.UnlockMethod != UnlockMethod::Hidden) {
            unlocks.push_back({item.Name, item.Unlockability.UnlockAtLevel, item.Name});
        }
    }
    return SortedUnlocks(std::move(unlocks), sortAsc);
}

void zv_LevelManager::OnDataUpdate(int32_t savedScore) {
    SavedScore = savedScore;
    Check(savedScore);
}

void zv_LevelManager::Check(int32_t score) {
    if (!_levels.empty() && GetLevelID(score) > LastLevel) isNewLevel = true;
}

bool zv_LevelChecker::OnLocalKill(const zv_LevelManager& levels, double now) {
    const int32_t level = levels.GetRuntimeLevelID();
    if (level <= actualLevel) return false;
    actualLevel = level;
    // The level's number, as the shop and the unlock rows count it.
    levelText = std::to_string(level + 1);
    shownUntil = now + showTime;
    return true;
}

}  // namespace pelmix::shooter
