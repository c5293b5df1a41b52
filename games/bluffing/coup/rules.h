// Coup's rules as plain functions of the game, shared by the server, its robots and the tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/bluffing/coup/records.h"
#include "platform/async/date_time.h"
#include "platform/async/random.h"

namespace pelmix::coup {

using Cards = std::vector<std::string>;

// How long each wait lasts beside the timed ones (`WaitTime`).
inline constexpr Duration CoupSeconds = std::chrono::seconds(7);
inline constexpr Duration RevealSeconds = std::chrono::seconds(5);
inline constexpr Duration InspectorExtraSeconds = std::chrono::seconds(15);
// One request a player every half second.
inline constexpr Duration MinActionInterval = std::chrono::milliseconds(500);

// 25 cards: "B", "F", "S", "A", "D" five times over.
Cards FullDeck();
// The card that proves a claim, none for one that no card proves.
std::optional<std::string> ProvingCard(std::string_view role);
// The claim that confirmations and challenges concern.
const Text& ClaimInForce(const CoupGame& game);

CoupPlayer* FindPlayer(CoupGame& game, std::string_view name);
const CoupPlayer* FindPlayer(const CoupGame& game, std::string_view name);
bool BombIsLive(const CoupGame& game);

// How long each timed wait lasts: a turn, a claim's answers, a challenge; longer while a live bomb waits on its
// confirmations.
inline constexpr Duration TimerSeconds = std::chrono::seconds(10);
inline constexpr Duration BombSeconds = std::chrono::seconds(15);
// The wait that the game's state times.
Duration WaitTime(const CoupGame& game);

// A request that only the turn player makes while he chooses: what it costs and whether it names a player.
struct TurnActionRule {
    RequestType Request;
    int Coins = 0;
    bool Target = false;
};
// Null for a request that is no turn action.
const TurnActionRule* TurnAction(RequestType request);

// Coins change hands: the turn player gains, a player pays, a ransom moves 2 from the target (never below 0) while
// the turn player gains 2 even from a poorer one.
void Gain(CoupGame& game, int coins);
void Pay(CoupGame& game, std::string_view from, int coins);
void PayRansom(CoupGame& game);

void ResetConfirms(CoupGame& game);
// Everyone but the claimer, the dead, the departed and those left without a card has let the claim pass; then the
// confirmations start afresh.
bool AllPlayerConfirmed(CoupGame& game);
// The player's first card goes face up.
void LoseFirstCard(CoupPlayer& player);

// Another living player still in the game; in rooms with factions, a ransom or assault may not hit one's own faction
// while another faction is still in play.
bool IsValidTarget(const CoupGame& game, std::string_view actor, std::string_view target, RequestType request);

// Whether `kept` can be taken from the pool of the hand and the drawn cards, as many as the hand holds.
bool IsValidExchange(const Cards& hand, const Cards& drawn, const Cards& kept);
// The hand becomes `kept`; what is left of the pool goes to the back of the deck, in pool order.
void Exchange(CoupGame& game, CoupPlayer& player, const Cards& kept);

// Recounts who is alive; true when at most one is.
bool CheckEndGame(CoupGame& game);

// The next seat, after the turn player's, of a player who can still play; empty when none can.
std::string NextTurn(const CoupGame& game);

// A random card out of the deck, or none from an empty one.
std::string DrawCard(Cards& deck, Random& random);
// The players in their order, each dealt two cards, the factions alternating; the first has the first turn.
void SeatPlayers(CoupGame& game, const std::vector<std::string>& order, Random& random);
// A player still in play votes to cancel, once; anybody else may not.
bool VoteToCancel(CoupGame& game, const std::string& voter);
// A card's name; "S" is the inspector in rooms with him.
const char* CardName(std::string_view card, bool inspector);

}  // namespace pelmix::coup
