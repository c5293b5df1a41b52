// What travels between the dots-and-boxes server and its tables.
#pragma once

#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::dots {

inline constexpr char GameKey[] = "dot";
inline constexpr int GameIndex = 7;
inline constexpr int TurnSeconds = 11;
inline constexpr char AskForState[] = "Get The Room Update";

struct DotGamePlayerInfo {
    int mistakes = 0;  // Turns the player let run out; at 3 he is out.
    int score = 0;     // Boxes completed.
    int level = 0;     // The move counter at which his current or last turn began.
    Text playerId;
    int color = 0;  // His place in the starting list, 0-4.
};
PELMIX_RECORD(DotGamePlayerInfo, "DotGamePlayerInfo", mistakes, score, level, playerId, color);

struct DotLine {
    int point_1 = 0;
    int point_2 = 0;
    Text UserID;  // Who drew it.
};
PELMIX_RECORD(DotLine, "DotLine", point_1, point_2, UserID);

// The whole game. Dots are numbered row by row from the top left, boxes likewise; `nobat` holds the turn.
struct Net_DotGameMsg_Server {
    int indexnobat = 0;
    int squaresNum = 0;  // Boxes a side, 4-9.
    int turnTime = TurnSeconds;
    float passedTurnTime = 0;
    Text nobat;
    int level = 0;  // Lines accepted so far; -1 once the game is over.
    Text roomId;
    bool endGame = false;
    std::vector<DotGamePlayerInfo> playersInfo;  // In turn order; by score at the end.
    Array<int> verifiedLine = {-1, 0, 0};        // The last line, and its mover's place in `playersInfo`.
    std::vector<DotLine> lines;
    Array<int> squaresLinesNum;  // Sides drawn of each box.
    std::vector<std::string> AllClients;
    std::vector<std::string> laqv;
};
PELMIX_RECORD(Net_DotGameMsg_Server, "Net_DotGameMsg_Server", indexnobat, squaresNum, turnTime, passedTurnTime, nobat,
              level, roomId, endGame, playersInfo, verifiedLine, lines, squaresLinesNum, AllClients, laqv);

// A line drawn by a player, or with `sign` "Get The Room Update" a request for the state.
struct Net_DotGameMsg_Client {
    Text UserID;
    Text roomId;
    Text sign;
    Array<int> playerLine = {-1, 0};
};
PELMIX_RECORD(Net_DotGameMsg_Client, "Net_DotGameMsg_Client", UserID, roomId, sign, playerLine);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::dots
