// What travels between the code-breaker server and its tables. Two players race to break one hidden code of four
// different colours out of eight; each guess is answered with four pins.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::codebreaker {

inline constexpr char GameKey[] = "fekr";
inline constexpr int GameIndex = 8;
inline constexpr int Rows = 12;
inline constexpr int CodeLength = 4;
inline constexpr char Draw[] = "draw";

// The palette, in its order: blue, violet, orange, yellow, red, pink, green, grey.
inline constexpr const char* AllColors[] = {"a", "b", "n", "z", "g", "p", "s", "k"};

// Right colour in the right place, right colour in another place, neither.
inline constexpr char BlackPin[] = "B";
inline constexpr char WhitePin[] = "W";
inline constexpr char NoPin[] = "N";

using Code = std::vector<std::string>;

// One row. Absent until played; a viewer who may not see a guess gets its pins alone.
struct house {
    std::optional<Code> color;
    std::optional<Code> pins_state;
    bool operator==(const house&) const = default;
};
PELMIX_RECORD(house, "house", color, pins_state);

struct fekrbekr_move {
    Text RoomId;
    Text UserID;
    std::optional<Code> colors;
};
PELMIX_RECORD(fekrbekr_move, "fekrbekr_move", RoomId, UserID, colors);

struct Net_FekrBekrMove {
    fekrbekr_move fekrbekr_Move;
};
PELMIX_RECORD(Net_FekrBekrMove, "Net_FekrBekrMove", fekrbekr_Move);

enum class Phase { Start = 0, Playing = 1, Ended = 2 };

struct fekrbekr_Game {
    Text RoomId;
    Text player1;  // Guesses first in every round.
    Text player2;
    Text nobat;  // Empty after the end.
    std::vector<house> player1_houses;
    std::vector<house> player2_houses;
    std::optional<Code> currect_color;  // The hidden code; in views only once the game has ended.
    int active_house = 0;               // The round, 0 to 11; 12 after the last.
    int state = 0;
    bool currect_info = true;  // False when the state answers a guess that was refused.
    Text win_player;           // A player's id or "draw"; null until the end.
    bool game_ended = false;
};
PELMIX_RECORD(fekrbekr_Game, "fekrbekr_Game", RoomId, player1, player2, nobat, player1_houses, player2_houses,
              currect_color, active_house, state, currect_info, win_player, game_ended);

// What is left of the turn that runs, for one who comes in during it: a spectator who joins, a player who returns.
// The state says only that a turn begins, so his clock would otherwise start from full.
struct fekrbekr_TurnLeft {
    Text RoomId;
    Text nobat;
    float SecondsLeft = 0;
};
PELMIX_RECORD(fekrbekr_TurnLeft, "fekrbekr_TurnLeft", RoomId, nobat, SecondsLeft);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::codebreaker
