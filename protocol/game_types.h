// The games' type keys and indexes, and what client and server both derive from them.
#pragma once

#include <span>
#include <string_view>

#include "protocol/room_records.h"

namespace pelmix {

struct GameTypeInfo {
    std::string_view Key;  // A room's `roomType`.
    int Index = 0;         // The game's position in a profile's `Sath` and `Medal`.
    // Ranked by another game's level: the key of the game whose level its players are shown and held to.
    std::string_view LevelOf = {};
};

// One more than the highest game index.
inline constexpr int GameIndexCount = 32;

// Every type key, in order of index: the built games' and those that profiles know of games still to come.
std::span<const GameTypeInfo> GameTypes();
// The built games' types, each from its own records (made from the list of games).
std::span<const GameTypeInfo> BuiltGameTypes();
// The places that profiles keep for games still to come, and those of them whose players are ranked by a built game's
// level (`LevelOf`), made beside the list of games.
std::span<const GameTypeInfo> UnbuiltGameTypes();
std::span<const GameTypeInfo> RankedByOtherGames();

// The server plays for every user whose id contains "robot".
bool IsRobotId(std::string_view userId);

namespace StaticProfileManager {

// An unknown key gives 0, the index of Hokm.
int GetGameIndex(std::string_view type);
// Where a player's level in the game is read: a game without a level of its own reads another game's.
int GetLevelIndex(std::string_view type);

// 0 when the profile has no entry for the game.
int GetLevel(const Net_Profile& profile, int gameIndex);

MiniProfile CreateMiniProfile(const Net_Profile& profile, std::string_view type);

}  // namespace StaticProfileManager

}  // namespace pelmix
