// What travels between the backgammon server and its tables.
#pragma once

#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::backgammon {

inline constexpr char GameKey[] = "backgammon";
inline constexpr int GameIndex = 9;

// A checker's place: a point 0-23, or one of these.
inline constexpr int Bar = -1;
inline constexpr int BorneOff = 24;
inline constexpr int Checkers = 15;

enum class ClientColor { White = 0, Black = 1 };
enum class ClientAction { ThrowDice = 0, MoveChecker = 1, Surrender = 2 };
enum class ServerAction { SetTurn = 0, DiceThrown = 1, MoveChecker = 2, RoundEnded = 3, GameEnded = 4 };

struct ClientActionData {
    Text RoomId;
    Text ClientId;
    ClientAction ClientAction = ClientAction::ThrowDice;
    int CheckerIndex = 0;  // 0-14 in the mover's own checkers.
    int Dice = 0;          // The die that the move uses.
};
PELMIX_RECORD(ClientActionData, "Backgammon.ClientActionData", RoomId, ClientId, ClientAction, CheckerIndex, Dice);

struct Net_BackgammonMove {
    ClientActionData BackgammonMove;
};
PELMIX_RECORD(Net_BackgammonMove, "Net_BackgammonMove", BackgammonMove);

struct ClientData {
    Text id;
    std::vector<int> checkers;  // By checker index.
    ClientColor color = ClientColor::White;
    int score = 0;
};
PELMIX_RECORD(ClientData, "Backgammon.ClientData", id, checkers, color, score);

// One recipient's view. The Black player's is mirrored (`FakeColor`), so that every player sees himself as White,
// moving from 0 toward 23.
struct ServerActionData {
    Text RoomId;
    Text ClientId;
    Text Turn;  // In `GameEnded`, the winner.
    ServerAction ServerAction = ServerAction::SetTurn;
    std::vector<ClientData> Clients;  // White, then Black.
    std::vector<int> RemainingDices;
    std::vector<int> AttackedInBase;  // In the recipient's frame.
    bool FakeColor = false;
    int Goal = 1;
    float SurrenderUnlockRemainingSec = 0;
};
PELMIX_RECORD(ServerActionData, "Backgammon.ServerActionData", RoomId, ClientId, Turn, ServerAction, Clients,
              RemainingDices, AttackedInBase, FakeColor, Goal, SurrenderUnlockRemainingSec);

struct Net_BackgammonData {
    ServerActionData BackgammonData;
};
PELMIX_RECORD(Net_BackgammonData, "Net_BackgammonData", BackgammonData);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::backgammon
