// What travels between the AirSoccer server and its tables. Both directions ride in one carrier, Net_AirSoccerData:
// a client fills `clientData`, the server `serverData`. Positions are decimals written with all their digits, so that
// every phone puts a disc exactly where the server's field has it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/physics/vector/records.h"
#include "platform/json/json.h"
#include "platform/numeric/decimal.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::airsoccer {

inline constexpr char GameKey[] = "airsoccer";
inline constexpr int GameIndex = 24;

enum class AirSoccerClientAction { Strike = 0, UpdateFormations = 1 };
PELMIX_ENUM(AirSoccerClientAction, "AirSoccer.AirSoccerClientAction", Strike, UpdateFormations);

enum class AirSoccerServerAction { Wait = 0, SetTurn = 1, GameEnded = 2, Strike = 3, UpdateDefenders = 4 };
PELMIX_ENUM(AirSoccerServerAction, "AirSoccer.AirSoccerServerAction", Wait, SetTurn, GameEnded, Strike,
            UpdateDefenders);

// A float point, as a client's engine holds one; nobody fills it.
struct FloatPoint {
    float x = 0;
    float y = 0;
};
PELMIX_RECORD(FloatPoint, "Kiln.Vector2", x, y);

struct AirSoccerClientActionData {
    Text RoomId;
    Text ClientId;
    AirSoccerClientAction ClientAction = AirSoccerClientAction::Strike;
    float StrikeAngle = 0;  // Degrees, as the sender's own view shows them.
    float StrikePower = 0;  // Field units a step.
    std::optional<std::vector<FloatPoint>> CoinPositions;
    int strikerIndex = 0;  // A strike's disc 0-9, or the formation 0-4 chosen.
};
PELMIX_RECORD(AirSoccerClientActionData, "AirSoccer.AirSoccerClientActionData", RoomId, ClientId, ClientAction,
              StrikeAngle, StrikePower, CoinPositions, strikerIndex);

struct AirSoccerClientData {
    Text id;
    Text name;
    int team = 0;
    int score = 0;  // The goals of the player's team.
    float rotation = 0;
};
PELMIX_RECORD(AirSoccerClientData, "AirSoccer.AirSoccerClientData", id, name, team, score, rotation);

struct AirSoccerCoinData {
    // A point of the field on the wire: the engine's decimal vector.
    simphys::Vector2 position;
    bool pocketed = false;
};
PELMIX_RECORD(AirSoccerCoinData, "AirSoccer.AirSoccerCoinData", position, pocketed);

struct AirSoccerServerActionData {
    Text RoomId;
    Text ClientId;  // The receiver; empty in the spectators' copy.
    Text Turn;
    AirSoccerServerAction ServerAction = AirSoccerServerAction::Wait;
    std::vector<AirSoccerClientData> Clients;
    float StrikeAngle = 0;  // The field's own angle.
    float StrikePower = 0;
    int strikerIndex = 0;
    std::optional<std::vector<AirSoccerCoinData>> Defenders;
    AirSoccerCoinData Ball;
    int intData = 0;
    float floatData = 0;
    bool boolData = false;
};
PELMIX_RECORD(AirSoccerServerActionData, "AirSoccer.AirSoccerServerActionData", RoomId, ClientId, Turn, ServerAction,
              Clients, StrikeAngle, StrikePower, strikerIndex, Defenders, Ball, intData, floatData, boolData);

struct Net_AirSoccerData {
    AirSoccerClientActionData clientData;
    AirSoccerServerActionData serverData;
};
PELMIX_RECORD(Net_AirSoccerData, "Net_AirSoccerData", clientData, serverData);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::airsoccer
