// What travels between the carrom server and its tables. A player's strike rides in Net_CaromData; the server's
// records go out on their own, one per player with his own id, and one copy for all spectators.
#pragma once

#include <optional>
#include <vector>

#include "games/physics/vector/records.h"
#include "platform/json/json.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::carrom {

inline constexpr char GameKey[] = "carom";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 23;

enum class CaromClientAction { Strike = 0 };
PELMIX_ENUM(CaromClientAction, "Carrom.CaromClientAction", Strike);

enum class CaromServerAction { SetTurn = 0, GameEnded = 1, Strike = 2, UpdateCoins = 3, HighlightHole = 4 };
PELMIX_ENUM(CaromServerAction, "Carrom.CaromServerAction", SetTurn, GameEnded, Strike, UpdateCoins, HighlightHole);

enum class CarromGameMode { Classic = 0, Pool = 1, Freestyle = 2 };
PELMIX_ENUM(CarromGameMode, "Carrom.CarromGameMode", Classic, Pool, Freestyle);

// A seated player's strike, in the terms of his own view.
struct ClientActionData {
    Text RoomId;
    Text ClientId;
    CaromClientAction ClientAction = CaromClientAction::Strike;
    // The striker's x along his own baseline, in board units.
    float StrikePos = 0;
    // View degrees: 0 up his screen, counter-clockwise positive.
    float StrikeAngle = 0;
    float StrikePower = 0;
    // Never filled, never read.
    std::optional<std::vector<simphys::FloatVector2>> CoinPositions;
};
PELMIX_RECORD(ClientActionData, "Carrom.ClientActionData", RoomId, ClientId, ClientAction, StrikePos, StrikeAngle,
              StrikePower, CoinPositions);

struct CaromClientData {
    Text id;
    Text name;  // The user id too; tables look the name up by it.
    int team = 0;
    // How far that player's view is turned, in degrees.
    float rotation = 0;
    int score = 0;
};
PELMIX_RECORD(CaromClientData, "Carrom.CaromClientData", id, name, team, rotation, score);

struct CoinData {
    simphys::Vector2 position;
    bool pocketed = false;
};
PELMIX_RECORD(CoinData, "Carrom.CoinData", position, pocketed);

struct ServerActionData {
    Text RoomId;
    // The receiver; the spectators' copy carries seat 0's id.
    Text ClientId;
    Text Turn;
    CarromGameMode GameMode = CarromGameMode::Classic;
    CaromServerAction ServerAction = CaromServerAction::SetTurn;
    std::vector<CaromClientData> Clients;
    // Strike: board degrees and power.
    float StrikeAngle = 0;
    float StrikePower = 0;
    // Strike: the striker's board position; SetTurn: the turn holder's base point.
    simphys::FloatVector2 StrikePosition;
    // UpdateCoins: the striker, then the nineteen coins in board order.
    std::optional<std::vector<CoinData>> Coins;
    // GameEnded: the winning team; HighlightHole: the queen's pocket as the receiver sees the board.
    int intData = 0;
    bool IsSpectatorData = false;
};
PELMIX_RECORD(ServerActionData, "Carrom.ServerActionData", RoomId, ClientId, Turn, GameMode, ServerAction, Clients,
              StrikeAngle, StrikePower, StrikePosition, Coins, intData, IsSpectatorData);

struct Net_CaromData {
    ClientActionData clientActionData;
    ServerActionData serverActionData;
};
PELMIX_RECORD(Net_CaromData, "Net_CaromData", clientActionData, serverActionData);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::carrom
