// What travels between the Atallo server and its tables. Atallo is the disc-flipping game on an 8 x 8 board.
#pragma once

#include <optional>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::atallo {

inline constexpr char GameKey[] = "atallo";
inline constexpr int GameIndex = 6;
inline constexpr char White[] = "W";
inline constexpr char Black[] = "B";

// The owner ("saheb") of a house.
enum Owner { Nobody = 0, WhiteDisc = 1, BlackDisc = 2 };

struct Places {
    int bound = 0;  // The row, 1-8.
    int index = 0;  // The column, 1-8.
    int saheb = Nobody;
    bool operator==(const Places&) const = default;
};
PELMIX_RECORD(Places, "Places", bound, index, saheb);

enum class State { Start = 0, TurnChanged = 1, TimeOut = 2, Ended = 3 };

// The server's game. `Player1` plays "B" and moves first; `Player2` plays "W".
struct Atallo_Game {
    Text Player1;
    Text Player2;
    Text Room_Id;
    Text Nobat;
    int state = 0;
    std::vector<Places> all_place;  // The 64 houses, row by row.
    std::optional<Places> moved;    // The disc placed by the move this state reports.
    std::vector<Places> changed;    // The discs it flipped, in flipping order.
    bool info_curret = false;       // A new turn begins: the tables restart their turn bar.
    Text win_player;
    bool game_is_ended = false;
    std::vector<std::string> AllClients;
    int havent_count = 0;  // Passes in a row.
};
PELMIX_RECORD(Atallo_Game, "Atallo_Game", Player1, Player2, Room_Id, Nobat, state, all_place, moved, changed,
              info_curret, win_player, game_is_ended, AllClients, havent_count);

// The state as the tables see it.
struct Net_AtalloComplate {
    Text Player1;
    Text Player2;
    Text Room_Id;
    Text Nobat;
    int state = 0;
    std::vector<Places> all_place;
    std::optional<Places> moved;
    std::vector<Places> changed;
    bool info_curret = false;
    Text win_player;
    bool game_is_ended = false;
    bool IsSpectatorData = false;
    std::vector<std::string> AllClients;
};
PELMIX_RECORD(Net_AtalloComplate, "Net_AtalloComplate", Player1, Player2, Room_Id, Nobat, state, all_place, moved,
              changed, info_curret, win_player, game_is_ended, IsSpectatorData, AllClients);

enum class MoveKind { Place = 0, Pass = 1 };

// A player's placement on (`bound`, `index`), or his pass when he has no house.
struct move {
    int index = 0;
    int bound = 0;
    Text Team;
    Text UserID;
    Text Room_Id;
    int state = 0;
};
PELMIX_RECORD(move, "move", index, bound, Team, UserID, Room_Id, state);

struct Net_AtalloMove {
    move AtalloMoveData;
};
PELMIX_RECORD(Net_AtalloMove, "Net_AtalloMove", AtalloMoveData);

Net_AtalloComplate ViewOf(const Atallo_Game& game, bool forSpectators);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::atallo
