#include "shooter/hud/levels.h"

#include <algorithm>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/core/properties.h"
#include "shooter/engine/scene.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {

float LevelInfo::GetProgressTo(const LevelInfo& next, int32_t score) const {
    const int32_t span = next.ScoreNeeded - ScoreNeeded;
    return span == 0 ? 0.f : static_cast<float>(score - ScoreNeeded) / static_cast<float>(span);
}

zv_LevelManager::zv_LevelManager(World& world) {
    const JsonValue* asset = world.Service<Resources>().Json(std::string(AssetName));
    if (!asset) return;
    UpdateLevelsInMidGame = (*asset)["UpdateLevelsInMidGame"].AsBool(true);
    int32_t id = 0;
    for (const JsonValue& entry : (*asset)["Levels"].AsList()) {
        Levels.push_back({entry["Name"].AsString("Level"), static_cast<int32_t>(entry["ScoreNeeded"].AsInt(0)),
                          entry["Icon"].AsString(), ++id});
    }
}

size_t zv_LevelManager::IndexOf(int32_t score) const {
    // The last threshold first: a table out of order gives its last level to every score that reaches it.
    if (score >= Levels.back().ScoreNeeded) return Levels.size() - 1;
    for (size_t i = 0; i < Levels.size(); ++i) {
        if (score < Levels[i].ScoreNeeded) return i == 0 ? 0 : i - 1;
    }
    return 0;
}

int32_t zv_LevelManager::GetLevelID(int32_t score) const {
    if (Levels.empty()) {
        Log::Warning("There is not levels setup yet!");
        return 0;
    }
    return static_cast<int32_t>(IndexOf(score));
}

std::optional<LevelInfo> zv_LevelManager::GetLevel(int32_t score) const {
    if (Levels.empty()) return std::nullopt;
    return Levels[IndexOf(score)];
}

std::optional<LevelInfo> zv_LevelManager::GetNextLevel(int32_t score) const {
    if (Levels.empty()) return std::nullopt;
    return Levels[std::min(IndexOf(score) + 1, Levels.size() - 1)];
}

std::optional<LevelInfo> zv_LevelManager::GetLevelByID(int32_t index) const {
    if (Levels.empty()) return std::nullopt;
    return Levels[std::clamp<int32_t>(index, 0, static_cast<int32_t>(Levels.size()) - 1)];
}

std::optional<LevelInfo> zv_LevelManager::GetPlayerLevelInfo(const PropertyTable* properties) const {
    if (Levels.empty()) return std::nullopt;
    if (!properties) return Levels.front();
    int32_t score = properties->ReadInt32(PropertiesKeys::PlayerTotalScore, 0);
    if (UpdateLevelsInMidGame) score += properties->ReadInt32(Keys::ScoreKey, 0);
    return Levels[IndexOf(score)];
}

float zv_LevelManager::GetRelaviteScorePercentage(int32_t score) const {
    if (Levels.empty()) return 0;
    const size_t index = IndexOf(score);
    const LevelInfo& level = Levels[index];
    const LevelInfo& next = Levels[std::min(index + 1, Levels.size() - 1)];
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

void zv_LevelManager::OnDataUpdate(int32_t savedScore) {
    SavedScore = savedScore;
    Check(savedScore);
}

void zv_LevelManager::Check(int32_t score) {
    if (!Levels.empty() && GetLevelID(score) > LastLevel) isNewLevel = true;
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
