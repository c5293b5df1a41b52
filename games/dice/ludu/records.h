// What travels between the Ludu server and its tables.
#pragma once

#include <optional>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::ludu {

inline constexpr char GameKey[] = "ludu";
inline constexpr int GameIndex = 4;
// Pawn indices therefore run from 0 to 3.
inline constexpr int Pawns = 4;
inline constexpr int Base = -1;  // A pawn not on the board.

enum class ClientColor { Blue = 0, Yellow = 1, Green = 2, Red = 3 };
enum class ClientAction { RollDice = 0, SelectPawn = 1 };
enum class ServerAction { SetTurn = 0, TurnPlayed = 1, TurnPlayedNoMove = 2, DisposePlayer = 3, GameEnded = 4 };

struct ClientActionData {
    Text RoomId;
    Text ClientId;
    ClientAction ClientAction = ClientAction::RollDice;
    // Counts for SelectPawn; a roll leaves it at its default.
    int SelectedPawn = 0;
    // Tells whether the index means the sender's own pawn or his teammate's, as both are numbered
    // alike.
    bool IsTeammatePawn = false;
};
// Repeats the fields of the struct, so a field added above has to be added here too.
PELMIX_RECORD(ClientActionData, "Ludu.ClientActionData", RoomId, ClientId, ClientAction, SelectedPawn, IsTeammatePawn);

struct Net_LuduMove {
    ClientActionData data;
};
PELMIX_RECORD(Net_LuduMove, "Net_LuduMove", data);

struct ClientData {
    Text id;
    ClientColor color = ClientColor::Blue;
    // The place in the list is the pawn's index and the value its square, or Base.
    std::vector<int> pawns;
};
PELMIX_RECORD(ClientData, "Ludu.ClientData", id, color, pawns);

// Names the owner as well, because an index is unique just within one player's pawns.
struct KilledPawnInfo {
    Text ClientId;
    int PawnIndex = 0;
};
PELMIX_RECORD(KilledPawnInfo, "Ludu.KilledPawnInfo", ClientId, PawnIndex);

// One recipient's view; `AllClients` lists him first.
struct ServerActionData {
    Text RoomId;
    Text ClientId;
    Text Turn;  // The leaver in `DisposePlayer`, the finisher in `GameEnded`.
    ServerAction ServerAction = ServerAction::SetTurn;
    int Dice = 0;
    int PlayedPawn = 0;
    std::vector<ClientData> AllClients;
    bool NoRoll = false;  // The die was shown already: the table rolls nothing.
    bool SnL = false;
    // Optional, so that a missing list can be told from an empty one.
    std::optional<std::vector<int>> SelectablePawns;
    std::optional<std::vector<Text>> WinnerIds;
    bool IsTeamMode = false;
    // Kept apart from SelectablePawns, since the same index can occur in both.
    std::optional<std::vector<int>> SelectableTeammatePawns;
    std::optional<std::vector<KilledPawnInfo>> KilledPawns;
    bool IsTeammatePawnMove = false;
    std::optional<Text> TeammateClientId;
};
PELMIX_RECORD(ServerActionData, "Ludu.ServerActionData", RoomId, ClientId, Turn, ServerAction, Dice, PlayedPawn,
              AllClients, NoRoll, SnL, SelectablePawns, WinnerIds, IsTeamMode, SelectableTeammatePawns, KilledPawns,
              IsTeammatePawnMove, TeammateClientId);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::ludu
