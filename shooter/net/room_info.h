// The description of a shooter room, its wire form in a create request, and the defaults that every room's
// property table is completed with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/net/interest.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

enum class GameMode : int32_t { TDM = 0, FFA = 1, CTF = 2, SND = 3, CP = 4, GR = 5, BR = 6, ELIM = 7, DM = 8, KC = 9 };
enum class RoundStyle : int32_t { Rounds = 0, OneMacht = 1, RoundsOneMatch = 2 };

// The enumeration name of a mode, or its number in decimal when it has none.
std::string GameModeName(GameMode mode);
// A mode's name as written ("TDM"), or its number in decimal.
std::optional<GameMode> ParseGameMode(std::string_view text, bool ignoreCase = false);
// A room's mode from its properties ("rGm", a name or a number); TDM when absent or unreadable.
GameMode RoomGameMode(const PropertyTable* properties);
// The modes in which everyone plays for himself, on the one side "All".
bool IsOneTeamRoomMode(GameMode mode);
// A player's "Team" property as the team's number: Team1 1, Team2 2, All 3, anything else 0.
int32_t TeamNumberOf(const PropertyTable& playerProperties);

// The part of the shooter's settings asset that rooms read.
struct ShooterGameData {
    struct ModeSettings {
        GameMode Mode = GameMode::TDM;
        std::vector<int32_t> TimeLimits;  // Seconds.
        // The players that the mode's match waits for before it starts.
        int32_t RequiredPlayers = 1;
    };
    // The real scene names of the maps, in order: those of the game data that ships. A room names no other.
    std::vector<std::string> SceneNames = {"Sangar", "VehicleYard"};
    std::vector<ModeSettings> GameModes;
    bool UsingWaitingRoom = true;
    int32_t AfterMatchCountdown = 10;  // Seconds.
    // The rates at which the server forwards the others' poses to each player.
    InterestSettings Interest;
};

struct ZORVRoomInfo {
    std::string roomName;
    std::string mapName;
    std::string sceneName;
    std::string password;
    GameMode gameMode = GameMode::TDM;
    int32_t goal = 100;
    int32_t time = 10;
    int32_t maxPing = 500;
    int32_t maxPlayers = 16;
    bool friendlyFire = false;
    bool withBots = false;
    bool autoTeamSelection = false;
    RoundStyle roundStyle = RoundStyle::OneMacht;

    bool isPrivate() const { return !password.empty(); }
};

// The thirteen keys of a create request.
PropertyTable SerializeRoomInfo(const ZORVRoomInfo& info);
// With the defaults for what is missing or unreadable.
ZORVRoomInfo DeserializeRoomInfo(const PropertyTable* data);
// A room's description read back from its name, maximum and property table.
ZORVRoomInfo RoomInfoFromRoom(const std::string& name, int32_t maxPlayers, const PropertyTable* properties);

// Whether a room's "rLn" names a scene that may load: one of the maps' real scene names when the list is known, and
// never a path.
bool IsPlayableScene(const ShooterGameData& data, std::string_view sceneName);

int32_t ResolveDefaultMatchTime(const ShooterGameData& data, const PropertyTable& properties);
// Fills the room defaults into a room property table, in place.
void EnsureWaitingRoomProperties(const ShooterGameData& data, PropertyTable* properties);

}  // namespace pelmix::shooter
