// RoreZared's rules as plain functions of the game, shared by the server and the tables: the box and its takes, the
// floor, accusations and who wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/bluffing/rorezared/records.h"
#include "platform/async/clock.h"

namespace pelmix {
class Random;
}

namespace pelmix::rorezared {

using UserIds = std::vector<std::string>;

inline constexpr int FewestPlayers = 5;
inline constexpr int MostPlayers = 10;
// Every game's box holds as many; the godfather wins once he has them all back.
inline constexpr int AllDiamonds = 15;
// What the godfather may take for himself while the box is his.
inline constexpr int GodfatherMostDiamonds = 5;
inline constexpr int StickerCount = 12;

// The steps' lengths.
inline constexpr Duration ShowBoxToGodfatherTime = 5s;
inline constexpr Duration ShowBoxTime = 5s;
inline constexpr Duration MoveBoxTime = 10s;
inline constexpr Duration KillerTime = 10s;
inline constexpr Duration SearchTime = 1s;
// A godfather who accuses nobody for this long has walked away from the game.
inline constexpr Duration QuestioningLimit = 180s;
// A player's stickers come at least this far apart.
inline constexpr Duration StickerSpacing = 1s;

struct RoreZaredPlayer {
    int DiamondCount = 0;
    CubaRolls Roll = CubaRolls::None;
    std::string UserId;
    bool IsGettedItemInBox = false;  // His step with the box is over.
    bool ExitedInGame = false;
    bool IsOpenedMic = false;
    bool IsKilled = false;                     // Out of the game.
    bool ShowThisRollForOtherPlayers = false;  // Everybody sees his role and diamonds.
};
PELMIX_RECORD(RoreZaredPlayer, "RoreZaredPlayer", DiamondCount, Roll, UserId, IsGettedItemInBox, ExitedInGame,
              IsOpenedMic, IsKilled, ShowThisRollForOtherPlayers);

struct KillerInfo {
    std::string KillerUserId;
    std::string TargetOfKillerUserId;
};
PELMIX_RECORD(KillerInfo, "KillerInfo", KillerUserId, TargetOfKillerUserId);

// Where the game stands.
enum class Step {
    ShowingToGodfather = 0,  // The godfather may take diamonds.
    ShowingBox = 1,
    Passing = 2,      // `BoxHolder` takes.
    Questioning = 3,  // The godfather gives the floor and accuses.
};

struct RoreZaredRoom {
    Text TargetOfGodfather;  // The last accused.
    std::string RoomId;
    std::vector<RoreZaredPlayer> Players;  // In passing order, the godfather last.
    std::vector<std::string> WeKnowRollsThisPlayers_UserId;
    bool IsStartedGame = false;  // The box is back.
    bool IsWakeupKillerTime = false;
    int MaxtDiamondCount = 0, MaxDriverRollCount = 0, MaxKillerRollCount = 0, MaxFBIRollCount = 0, MaxCIARollCount = 0,
        MaxLoyalCount = 0;
    int CurrentSmoke = 0;
    int CurrentDiamond = 0, CurrentDriverRollCount = 0, CurrentKillerRollCount = 0, CurrentFBIRollCount = 0,
        CurrentCIARollCount = 0, CurrentLoyalCount = 0;
    int MaxSmoke = 0;
    CubaRolls HidedGetone = CubaRolls::None;  // The token that the first player took out of the game.
    std::vector<KillerInfo> killerInfos;      // In the killer window that runs or ran last.
    Step Stage = Step::ShowingToGodfather;
    std::string BoxHolder;  // Who takes in the running step; empty when nobody may.
};
PELMIX_RECORD(RoreZaredRoom, "RoreZaredRoom", TargetOfGodfather, RoomId, Players, WeKnowRollsThisPlayers_UserId,
              IsStartedGame, IsWakeupKillerTime, MaxtDiamondCount, MaxDriverRollCount, MaxKillerRollCount,
              MaxFBIRollCount, MaxCIARollCount, MaxLoyalCount, CurrentSmoke, CurrentDiamond, CurrentDriverRollCount,
              CurrentKillerRollCount, CurrentFBIRollCount, CurrentCIARollCount, CurrentLoyalCount, MaxSmoke,
              HidedGetone, killerInfos, Stage, BoxHolder);

// The game of `passers` in passing order and their godfather; none for fewer than 5 or more than 10 players in all.
std::optional<RoreZaredRoom> NewRoom(const UserIds& passers, const std::string& godfather, const std::string& roomId);

// The role's name, as texts carry it; "None" for `None`.
std::string_view RollName(CubaRolls roll);
// The first role whose name the text contains, in the order "Loyal", "Killer", "FBI", "CIA", "Driver", "Tramp",
// "Godfather", "Thief"; `None` for none.
CubaRolls GetRollByName(std::string_view text);

// The box's counts now, "/", and at the start: diamonds, drivers, killers, FBI, CIA, loyals joined by ";".
std::string BoxText(const RoreZaredRoom& room);
std::string SmokeText(const RoreZaredRoom& room);
// Each user id followed by ";".
std::string WinnersText(const UserIds& winners);

// What a box text says: by item name ("Diamond", "Driver", "Killer", "FBI", "CIA", "Loyal"), now and at the start.
struct BoxCounts {
    std::vector<std::pair<std::string, int>> Current, Total;
};
std::optional<BoxCounts> GetBoxItems(std::string_view text);

RoreZaredPlayer* FindPlayer(RoreZaredRoom& room, std::string_view userId);
const RoreZaredPlayer* FindPlayer(const RoreZaredRoom& room, std::string_view userId);
const RoreZaredPlayer& Godfather(const RoreZaredRoom& room);
// In order, the killed too.
UserIds GetRollsUserId(const RoreZaredRoom& room, CubaRolls roll);
UserIds GetAlivePlayers(const RoreZaredRoom& room, CubaRolls roll);
bool IsFirstPlayer(const RoreZaredRoom& room, std::string_view userId);
// The last before the godfather.
bool IsLastPlayer(const RoreZaredRoom& room, std::string_view userId);

// A take or a removal of the box's holder, or of the godfather while the box is his; false, with nothing changed, for
// one that the rules refuse.
bool ApplyTake(RoreZaredRoom& room, std::string_view sender, Actions action);

// What a passer who took nothing is given: "FBI", "CIA", "Driver", "Killer", "Diamond" with a count, or nothing
// (empty) for a tramp. Never a Loyal token; the last passer is always a tramp.
struct ForcedItem {
    std::string Name;
    int Count = 0;
};
ForcedItem GetRandomRoll(RoreZaredRoom& room, RoreZaredPlayer& player, Random& chance);

// The godfather gives the floor to `target`, or takes it back: true when the target's microphone is now open;
// nothing for a request that the rules refuse.
std::optional<bool> ToggleFloor(RoreZaredRoom& room, std::string_view sender, std::string_view target);
// Whether `sender` may accuse `target` now: the godfather, another living player.
bool MayAccuse(const RoreZaredRoom& room, std::string_view sender, std::string_view target);
// Closes every microphone and names the accused. True when the killers get their window first.
bool Accuse(RoreZaredRoom& room, const std::string& target);
// A killer kills the accused; each killer once for each accused.
bool RecordKill(RoreZaredRoom& room, std::string_view sender);
// The killers who killed an agent, in order of their kills.
UserIds AgentKillers(const RoreZaredRoom& room);

// The accused's pockets, by his role.
enum class Search {
    Nothing,        // The godfather, or nobody.
    LoyalForgiven,  // A smoke token makes up for it; his role is shown.
    LoyalLost,      // No smoke left: the thieves win.
    AgentWins,
    Out,          // A driver, killer or tramp leaves the game, shown.
    ThiefCaught,  // `CatchThief` has run.
};
Search SearchPockets(RoreZaredRoom& room, const std::string& target);
// The thief's diamonds go to the godfather, and he is out, shown.
void CatchThief(RoreZaredRoom& room, RoreZaredPlayer& thief);
bool GodfatherHasAllDiamonds(const RoreZaredRoom& room);

UserIds ThievesAndTramps(const RoreZaredRoom& room);
UserIds LoyalsAndGodfather(const RoreZaredRoom& room);
// The winners, and each driver seated just before one of them.
UserIds WithDrivers(const RoreZaredRoom& room, const UserIds& winners);

// A take out of the box.
bool IsTake(Actions action);
// The next passer who has not had the box, or null once all have.
const RoreZaredPlayer* NextPasser(const RoreZaredRoom& room);
// The sticker that a client names, or null for none of them.
std::optional<int> ReadSticker(std::string_view index);
// Of the winners with their drivers, the people credited with a win, and the people who lose; robots are neither.
std::pair<UserIds, UserIds> PeopleResult(const RoreZaredRoom& room, const UserIds& winners);

// The first in seat order is the godfather; the passers take the box in an order drawn by lot.
std::optional<RoreZaredRoom> SeatRoom(const UserIds& bySeat, const std::string& roomId, Random& chance);
// The box goes to the next passer who has not had it, or back to the godfather for the questioning; true while a
// passer holds it.
bool PassBox(RoreZaredRoom& room);
// The holder's step with the box is over: one who took nothing is given an item by lot, which is returned.
std::optional<ForcedItem> EndBoxStep(RoreZaredRoom& room, Random& chance);

}  // namespace pelmix::rorezared
