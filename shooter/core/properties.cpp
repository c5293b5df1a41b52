/*
 * Translates teams to names, names back to teams and game modes, and builds the keys of the local
 * preferences. An unknown team name still gives a team, while an unknown mode name gives no value,
 * so callers of GameModeFromName must handle that case. Boolean preferences are kept as the
 * integers 1 and 0.
 */
#include "shooter/core/properties.h"

#include <array>

#include <fmt/format.h>

namespace pelmix::shooter {

namespace {

// The place in this list is the enum's number: GameModeFromName casts the index, so "CTF" gives 2.
// Reordering the names changes which mode each one selects.
constexpr std::array<std::string_view, 10> ModeNames{"TDM", "FFA", "CTF", "SND", "CP", "GR", "BR", "ELIM", "DM", "KC"};

}  // namespace

std::string_view TeamName(Team team) {
    switch (team) {
        case Team::None: return "None";
        case Team::Team1: return "Team1";
        case Team::Team2: return "Team2";
        case Team::All: return "All";
    }
    return "None";
}

// Not a full reverse of TeamName: "None" comes back as All.
Team TeamFromName(std::string_view name) {
    if (name == "Team1") return Team::Team1;
    if (name == "Team2") return Team::Team2;
    return Team::All;
}

std::optional<GameMode> GameModeFromName(std::string_view name) {
    for (size_t i = 0; i < ModeNames.size(); ++i) {
        if (ModeNames[i] == name) return static_cast<GameMode>(i);
    }
    return std::nullopt;
}

bool IsOneTeamGameMode(GameMode mode) {
    return mode == GameMode::FFA || mode == GameMode::GR || mode == GameMode::BR;
}

std::string PropertiesKeys::GetUniqueKey(std::string_view key) {
    return fmt::format("{}.{}.{}", CompanyName, ProductName, key);
}

std::string PropertiesKeys::GetUniqueKeyForPlayer(std::string_view key, std::string_view player) {
    return fmt::format("{}.{}.{}.{}", CompanyName, ProductName, player, key);
}

bool PropertiesKeys::GetBoolPrefs(Preferences& preferences, std::string_view key, bool defaultValue) {
    return preferences.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PropertiesKeys::SetBoolPrefs(Preferences& preferences, std::string_view key, bool value) {
    preferences.SetInt(key, value ? 1 : 0);
}

}  // namespace pelmix::shooter
