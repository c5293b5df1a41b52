/*
 * Joins the built and unbuilt game types into one table sorted by index, and answers every key
 * lookup from it. The index found that way then selects a player's entry in the profile's level
 * and medal lists.
 */
#include "protocol/game_types.h"

#include <algorithm>
#include <vector>

namespace pelmix {
namespace {

std::span<const GameTypeInfo> AllTypes() {
    // Built on the first call and never changed afterwards, so the spans handed out stay valid
    // while the program runs.
    static const std::vector<GameTypeInfo> types = [] {
        const std::span<const GameTypeInfo> unbuilt = UnbuiltGameTypes();
        std::vector<GameTypeInfo> all(unbuilt.begin(), unbuilt.end());
        all.insert(all.end(), BuiltGameTypes().begin(), BuiltGameTypes().end());
        std::ranges::sort(all, {}, &GameTypeInfo::Index);
        return all;
    }();
    return types;
}

// A profile's list may be shorter than the table: with 3 entries, index 2 reads the last one and
// index 3 gives 0.
int EntryOrZero(const std::vector<int>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

std::span<const GameTypeInfo> GameTypes() {
    return AllTypes();
}

bool IsRobotId(std::string_view userId) {
    return userId.find("robot") != std::string_view::npos;
}

int StaticProfileManager::GetGameIndex(std::string_view type) {
    const std::span<const GameTypeInfo> types = AllTypes();
    const auto found = std::ranges::find(types, type, &GameTypeInfo::Key);
    return found == types.end() ? 0 : found->Index;
}

int StaticProfileManager::GetLevelIndex(std::string_view type) {
    const std::span<const GameTypeInfo> others = RankedByOtherGames();
    const auto other = std::ranges::find(others, type, &GameTypeInfo::Key);
    // Only the key is swapped; the index still comes from the full table, so a `LevelOf` key
    // absent there gives 0 too.
    return GetGameIndex(other == others.end() ? type : other->LevelOf);
}

int StaticProfileManager::GetLevel(const Net_Profile& profile, int gameIndex) {
    return EntryOrZero(profile.Sath, gameIndex);
}

MiniProfile StaticProfileManager::CreateMiniProfile(const Net_Profile& profile, std::string_view type) {
    const int index = GetGameIndex(type);
    return {.Name = profile.Name,
            .UserId = profile.UserId,
            .Level = GetLevel(profile, index),
            .Medal = EntryOrZero(profile.Medal, index),
            .accountType = profile.accountType};
}

}  // namespace pelmix
