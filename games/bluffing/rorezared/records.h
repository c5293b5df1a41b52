// What travels between the RoreZared server and its tables.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::rorezared {

inline constexpr char GameKey[] = "rorezared";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 17;

// A player's role. Where a text names one, it is the enumerator's name.
enum class CubaRolls {
    None = 0,  // In a view: a role that the viewer may not see.
    Godfather = 1,
    Loyal = 2,
    FBI = 3,
    CIA = 4,
    Driver = 5,
    Killer = 6,
    Thief = 7,
    Tramp = 8,
};

enum class Actions {
    None = 0,
    StartingGame = 1,
    StartedGame = 2,         // The box is back: questioning begins.
    ShowBoxToGodfather = 3,  // `TargetId`: the box text, in the godfather's view only.
    ShowBox = 4,             // The box stands before the godfather.
    HideBox = 5,             // The box leaves the table.
    SendBox = 6,             // `TargetId`: who holds it now; `SenderId`: the box text, in his view only.
    GetDiamond = 7,
    GetKillerGetone = 8,
    GetDriverGetone = 9,
    GetFBIGetone = 10,
    GetCIAGetone = 11,
    GetLoyalGetone = 12,
    HideKillerGetone = 13,  // The first player takes a token out of the game.
    HideDriverGetone = 14,
    HideFBIGetone = 15,
    HideCIAGetone = 16,
    HideLoyalGetone = 17,
    ForceToSetRoll = 18,  // To one player: `SenderId` the item given, `TargetId` the diamonds.
    Sticker = 19,         // `TargetId`: the sticker's index; `SenderId`: who sent it.
    Mic = 20,             // The godfather gives or takes the floor of `TargetId`.
    OpenMic = 21,
    CloseMic = 22,          // An empty `TargetId`: every microphone, for an accusation.
    GodWantsDiamonds = 23,  // The godfather accuses `TargetId`.
    KillThef = 24,          // A thief was caught: `TargetId` him, `SenderId` his diamonds.
    KilledByKiller = 25,
    WakeupKiller = 26,  // To one killer: `TargetId` the accused.
    ContinueGame = 27,
    EndGame = 28,  // `SenderId`: the winning role; `TargetId`: the winners, each followed by ";".
};

// One player in a view.
struct MiniMafiaCubaPlayer {
    CubaRolls Roll = CubaRolls::None;
    std::string UserId;
    int DiamondCount = 0;  // Only in the viewer's own entry and in revealed ones.
    bool IsKilled = false;
    bool IsFirstPlayer = false;
    bool IsLastPlayer = false;  // The last before the godfather.
    int MyIndex = 0;            // From 1, in passing order; the godfather's is the number of players.
    bool ShowThisRollForOtherPlayers = false;
};
PELMIX_RECORD(MiniMafiaCubaPlayer, "MiniMafiaCubaPlayer", Roll, UserId, DiamondCount, IsKilled, IsFirstPlayer,
              IsLastPlayer, MyIndex, ShowThisRollForOtherPlayers);

// A player's decision, an event of the server, or, with `IsFullData`, a view of the whole table.
struct RoreZaredAction {
    Text RoomId;
    std::vector<MiniMafiaCubaPlayer> Players;  // In a view: in passing order, the godfather last.
    std::string MainPlayerUserId;              // In a view: its viewer, or "spectator".
    bool IsFullData = false;
    Actions Action = Actions::None;
    std::string TargetId;
    std::string SenderId;
    float WaitTime = -1;  // Seconds for the timer bar; -1 for none.
    Text Smoke;           // In a view: smoke tokens left, ";", those at the start. With `KillThef`: "Thief".
};
PELMIX_RECORD(RoreZaredAction, "RoreZaredAction", RoomId, Players, MainPlayerUserId, IsFullData, Action, TargetId,
              SenderId, WaitTime, Smoke);

// The carrier in both directions.
struct Net_RoreZaredGame {
    RoreZaredAction RoreZaredGameData;
};
PELMIX_RECORD(Net_RoreZaredGame, "Net_RoreZaredGame", RoreZaredGameData);

inline constexpr char SpectatorId[] = "spectator";

// Makes the records above readable by their type names.
void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::rorezared
