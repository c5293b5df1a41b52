#include "protocol/game_types.h"

#include <algorithm>
#include <utility>

namespace pelmix {
namespace {

constexpr GameTypeInfo Types[] = {
    {"hokm", 0},        {"pasur4barg", 1}, {"photo", 2},          {"uno", 3},
    {"ludu", 4},        {"checkers", 5},   {"atallo", 6},         {"dot", 7},
    {"fekr", 8},        {"backgammon", 9}, {"hokm2n", 10},        {"chess", 11},
    {"domino", 12},     {"debarna", 13},   {"shelem", 14},        {"mafia", 15},
    {"ironwarden", 16}, {"rorezared", 17}, {"shadowcouncil", 18}, {"godfather", 19},
    {"zodyak", 20},     {"billiard", 21},  {"quiz", 22},          {"carom", 23},
    {"airsoccer", 24},  {"coup", 25},      {"arrowfell", 26},     {"monopoly", 27},
    {"hearts", 28},     {"vurovur", 29},   {"zorv", 31},
};

// Games whose players are ranked by another game's level.
constexpr std::pair<std::string_view, std::string_view> LevelsOfOtherGames[] = {{"tank", "vurovur"}};

int EntryOrZero(const std::vector<int>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

std::span<const GameTypeInfo> GameTypes() {
    return Types;
}

bool IsRobotId(std::string_view userId) {
    return userId.find("robot") != std::string_view::npos;
}

int StaticProfileManager::GetGameIndex(std::string_view type) {
    const auto* found = std::ranges::find(Types, type, &GameTypeInfo::Key);
    return found == std::end(Types) ? 0 : found->Index;
}

int StaticProfileManager::GetLevelIndex(std::string_view type) {
    const auto* other =
        std::ranges::find(LevelsOfOtherGames, type, &std::pair<std::string_view, std::string_view>::first);
    return GetGameIndex(other == std::end(LevelsOfOtherGames) ? type : other->second);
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
