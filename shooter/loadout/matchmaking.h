// The Play panel's rules: each mode card's extra information ("QuorlenSettings"), the room that matchmaking creates
// when it finds none to join, and the random choice of a mode over a map's allowed modes. The panel's flow asks the
// master's quick play for the chosen mode first; these pieces build what it creates.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/async/random.h"
#include "platform/json/json_value.h"
#include "shooter/core/game_data.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

struct GameModeExtraInfo {
    std::string GameMode;
    shooter::GameMode Identifier = shooter::GameMode::TDM;
    bool IsSoloMode = false;
    std::string Description;
    std::string BackgroundImage;
};

struct zv_QuorlenSettings {
    enum class CreatedRoomBehave { JoinDirectly = 0, WaitForAnotherPlayer = 1 };
    std::vector<GameModeExtraInfo> gameModes;
    CreatedRoomBehave onCreatedRoomBehave = CreatedRoomBehave::JoinDirectly;
    // The interface's sounds: a search starting, a card under the finger.
    std::string gameModeSelectedSound = "start";
    std::string onHoverSound = "tick";

    const GameModeExtraInfo* Find(GameMode mode) const;
    static zv_QuorlenSettings FromJson(const JsonValue& value);
    // "QuorlenSettings.json" of the content folder; empty settings when it cannot be read.
    static zv_QuorlenSettings Load(const std::string& folder);
};

// The two letters of a nick that name a matchmaking room: "Guest"'s for an empty or blank nick, a short nick padded
// with "0"; the cut keeps whole UTF-8 letters.
std::string MatchmakingNamePrefix(std::string_view nick);

// The room matchmaking creates for a mode, on the map given or a random one that allows it; or the warning that
// stopped it.
struct MatchmakingRoomRequest {
    GameMode Mode = GameMode::TDM;
    const MapInfo* Map = nullptr;
    std::string Nick;
    bool PrivateRoom = false;
};
std::variant<ZORVRoomInfo, std::string> BuildMatchmakingRoom(const zv_GameData& data,
                                                             const MatchmakingRoomRequest& request, Random& chance);

// A random map and one of the modes that it allows, or the warning when it allows none.
std::variant<std::pair<const MapInfo*, GameMode>, std::string> PickRandomMatch(const zv_GameData& data, Random& chance);

// The searching window's clock: "mm:ss".
std::string MatchmakingTimeText(int seconds);

}  // namespace pelmix::shooter
