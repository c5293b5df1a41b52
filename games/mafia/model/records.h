// The two carriers between a Mafia client and its game server.
#pragma once

#include <optional>
#include <string>

#include "games/mafia/model/action.h"
#include "games/mafia/model/view.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::mafia {

inline constexpr const char* MafiaTypeKey = "mafia";
inline constexpr char GameKey[] = "mafia";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 15;

// Client to server.
struct Net_MafiaMove {
    std::string RoomID;
    std::optional<mafia::MiniMafiaAction> MiniMafiaAction;
};
PELMIX_RECORD(Net_MafiaMove, "Net_MafiaMove", RoomID, MiniMafiaAction);

// Server to client: a viewer's state or a single action, never both.
struct Net_MafiaGame {
    static constexpr int StateType = 0;
    static constexpr int ActionType = 1;

    int Type = StateType;
    std::string RoomID;
    std::optional<mafia::MiniMafiaAction> MiniMafiaAction;
    std::optional<MafiaGameDataForClinet> MafiaGameData;
};
PELMIX_RECORD(Net_MafiaGame, "Net_MafiaGame", Type, RoomID, MiniMafiaAction, MafiaGameData);

void RegisterMafiaRecords(RecordRegistry& registry);

}  // namespace pelmix::mafia
