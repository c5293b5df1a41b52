// The DivOruzi battle as plain state, and the rules that change it: a player's requests, one tick of the loop, and
// what each team is shown. Times are seconds on the room's clock; nothing here reads a clock or the network.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "games/action/divoruzi/catalogue.h"
#include "platform/async/random.h"

namespace pelmix::divoruzi {

// Everybody is marked ready this long after the game was made.
inline constexpr double SelectionSeconds = 60;
// Slack for the network in the rebuild time of a card.
inline constexpr double RebuildSlack = 0.2;
// How far past its zone a trap or point attack may still be laid, for the table's rounding.
inline constexpr double ZoneSlack = 0.03;

struct PendingDamage {
    int TargetCharacterID = 0;
    double Damage = 0;
    double ApplyTime = 0;
};

struct Battle {
    std::string RoomID;
    std::vector<DivOruziPlayer> Players;
    std::map<int, DivOruziCharacter> Units;
    std::map<int, DivOruziPotion> Potions;
    std::map<int, DivOruziTrap> Traps;
    std::map<int, Worker> Workers;
    std::vector<PointAttackData> PointAttacks;  // Launched since the last broadcast.
    double CastleOneHealth = 0;
    double CastleTwoHealth = 0;
    bool EndGmae = false;
    int WinnerTeam = -1;
    bool GameStarted = false;
    bool ControllSoldier = false;
    bool WorkerMode = false;
    std::array<uint8_t, 2> WorkerState = {1, 1};  // Of team 0 and team 1: 1 working, 0 called home.

    int ActiveIDForAttachToCharacters = 0;
    bool informationUpdated = false;
    std::vector<PendingDamage> PendingDamages;
    // Each player's last use of each card, by card number.
    std::map<std::pair<std::string, int>, double> LastUse;
    // The wire's dates: the room's UTC time at `CreatedAt`.
    double CreatedAt = 0;
    DateTime CreatedUtc;
};

struct BattleSetup {
    std::string RoomId;
    std::vector<std::string> Seats;  // In seat order.
    double CastleHealth = 0;
    bool ControllSoldier = false;
    bool WorkerMode = false;
};

// Index i of n seats plays for team 1 from n / 2 on. Robots start ready; the battle starts when all are.
Battle NewBattle(const BattleSetup& setup, double now, DateTime utcNow);

DivOruziPlayer* FindPlayer(Battle& battle, const std::string& userId);
const DivOruziPlayer* FindPlayer(const Battle& battle, const std::string& userId);
int WorkerCount(const Battle& battle, int team);

// Takes the request of `sender`; false, and nothing changed, when it is refused.
bool ProcessClientData(Battle& battle, const Catalogue& catalogue, const DivOruziClientSendedData& info,
                       const std::string& sender, double now);

// Ends the card selection: everybody is ready and the battle runs.
void MarkEverybodyReady(Battle& battle);

// One tick of `dt` seconds. Sets `informationUpdated` when something must be broadcast.
void UpdateGame(Battle& battle, const Catalogue& catalogue, double dt, double now);

// Every unit walks again from where it stands.
void EndUnits(Battle& battle, double now);
// Moves what the other side hides from `team` (its unseen units and its traps not yet sprung) a little, for a check
// that nothing of them shows; false when nothing is hidden.
bool ShiftHidden(Battle& battle, int team);

// What a team is sent: the other team's armed traps are left out, and its hidden units show where that team last saw
// them. `team` -1 shows everything.
DivOruziGame ViewFor(const Battle& battle, int team);

DateTime WireTime(const Battle& battle, double seconds);

// A player's request to lay the card of `row`, as his table sends it, in a lane and at a place along it chosen at
// random within his own part of the field: nearer his castle for traps and point attacks. With `camps`, where
// soldiers are controlled, a unit is now and then sent to a camp. The request names neither player nor room.
DivOruziClientSendedData CardRequest(const DivOruziCharacterInformation& row, int team, Random& chance,
                                     bool camps = false);

}  // namespace pelmix::divoruzi
