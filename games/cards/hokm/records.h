// What travels between the Hokm server and its tables.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::hokm {

inline constexpr char GameKey[] = "hokm";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 0;

// Card names: a suit word and the rank, as in "del10".
using Cards = std::vector<std::string>;

// One player's remaining hand, revealed when a team takes its seventh trick.
struct VaraMonde {
    Text UserID;
    Cards pv;
};
PELMIX_RECORD(VaraMonde, "VaraMonde", UserID, pv);

// The table as one viewer may see it.
struct Net_HokmCompleteGir {
    bool ShowVM = false;
    int forceSpwan = 0;  // 1: rebuild the whole hand from `playervaraqlist`.
    Text Modir = GameKey;
    Text roomType = GameKey;
    int numdast = 0;               // Hand points that win the game; 0 in the views that do not carry it.
    bool selectHokmPanel = false;  // The receiver is to name the trump.
    bool SN = false;               // The no-trump keys are allowed.
    bool endGame = false;
    bool IsSpectatorData = false;
    int numkoltem1 = 0;  // Hand points of seats 0 and 2.
    int numkoltem2 = 0;  // Hand points of seats 1 and 3.
    int numtem1 = 0;     // Tricks of seats 0 and 2 in this hand.
    int numtem2 = 0;     // Tricks of seats 1 and 3 in this hand.
    int sath = 0;
    Text capacity;
    Text hokmnobat;  // Whose turn it is; null once the game is decided.
    Text roomname;
    Text hokmroomid;
    Text hokmhakem;                         // Who names the trump and leads the first trick.
    Text hokmvaraq;                         // The trump key; empty until it is named.
    std::vector<std::string> TartibPlayer;  // Who played each card of `bargrozamin`.
    std::vector<std::string> PlayerGame;    // The players in seat order.
    Cards bargrozamin;                      // The current trick, in playing order.
    Cards playervaraqlist;                  // The receiver's own hand.
    std::vector<VaraMonde> vm;
};
PELMIX_RECORD(Net_HokmCompleteGir, "Net_HokmCompleteGir", ShowVM, forceSpwan, Modir, roomType, numdast, selectHokmPanel,
              SN, endGame, IsSpectatorData, numkoltem1, numkoltem2, numtem1, numtem2, sath, capacity, hokmnobat,
              roomname, hokmroomid, hokmhakem, hokmvaraq, TartibPlayer, PlayerGame, bargrozamin, playervaraqlist, vm);

// The hakem names the trump: a suit word, "vasat" or a no-trump key.
struct Net_activehokmselect {
    Text UserID;
    Text roomid;
    Text hokm;
};
PELMIX_RECORD(Net_activehokmselect, "Net_activehokmselect", UserID, roomid, hokm);

// A player plays a card.
struct Net_hokmremovevaraq {
    Text userid;
    Text varaqname;
    Text roomid;
};
PELMIX_RECORD(Net_hokmremovevaraq, "Net_hokmremovevaraq", userid, varaqname, roomid);

// A player asks for his own hand.
struct Net_hokmvaraqlistbefrest {
    Text roomid;
    Text userid;
};
PELMIX_RECORD(Net_hokmvaraqlistbefrest, "Net_hokmvaraqlistbefrest", roomid, userid);

// The answer to `Net_hokmvaraqlistbefrest`.
struct Net_sendtouservaraqlist {
    Text userid;
    Text roomid;
    Cards varaqlist;
};
PELMIX_RECORD(Net_sendtouservaraqlist, "Net_sendtouservaraqlist", userid, roomid, varaqlist);

// Makes the records above readable by their type names.
void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::hokm
