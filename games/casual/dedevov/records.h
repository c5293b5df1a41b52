// What travels between the Dedevov server and its tables.
#pragma once

#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::dedevov {

inline constexpr char GameKey[] = "debarna";
inline constexpr int GameIndex = 13;
inline constexpr int Houses = 25;
inline constexpr int FreeHouse = 12;  // The centre, marked from the start; it holds 0.
inline constexpr int HighestNumber = 75;

// One marking: the player's house `IndexHouse`, which should hold the called `Number`.
struct DedevovMove {
    Text UserId;
    Text RoomID;
    int Number = 0;
    int IndexHouse = 0;
};
PELMIX_RECORD(DedevovMove, "DedevovMove", UserId, RoomID, Number, IndexHouse);

struct Net_DebarnaMove {
    DedevovMove Data;
};
PELMIX_RECORD(Net_DebarnaMove, "Net_DebarnaMove", Data);

// One player's card. House = 5 × column + row; column c holds numbers from 15c + 1 to 15c + 15.
struct Paper {
    Text UserId;
    std::vector<int> Numbers;
    std::vector<int> GetedHouse;  // Marked houses in the order of marking, the free house first.
};
PELMIX_RECORD(Paper, "Paper", UserId, Numbers, GetedHouse);

// The whole game; every card is public. `Main` is the receiver's own card in what is sent.
struct DedevovGame {
    Text RoomID;
    std::vector<std::string> Players;
    std::vector<Paper> Papers;
    int PieceNumber = 0;  // The last call; 0 before the first.
    std::vector<int> SendedNumbers;
    Paper Main;
    bool NewPiece = false;  // This update announces a call.
    Text WinPlayer;         // Null while nobody has won.
    int Speed = 10;         // Seconds between calls.
};
PELMIX_RECORD(DedevovGame, "DedevovGame", RoomID, Players, Papers, PieceNumber, SendedNumbers, Main, NewPiece,
              WinPlayer, Speed);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::dedevov
