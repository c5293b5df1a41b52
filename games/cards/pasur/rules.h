// The state of a game of Pasur and its rules: what a card captures, when a capture is a sur, how a round is scored
// and what a robot plays. No clock, no network.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/cards/pasur/records.h"
#include "platform/async/date_time.h"
#include "platform/async/random.h"

namespace pelmix::pasur {

// A player's time for each card; the server then plays for him.
inline constexpr Duration TurnTime = std::chrono::seconds(10);

using Cards = std::vector<Card>;

struct ServersClient {
    std::string clientId;
    Slots ClientCards = Slots(4);
    Cards WonCards;
    int sours = 0;
    bool isClientTurn = false;
    bool hasPlayedTurn = false;
    bool wonCardsLast = false;  // Made the latest capture of the round.
    int score = 0;              // Of the rounds scored so far.
};

struct Table {
    ServersClient client1, client2;
    Cards Middle;  // Oldest first.
};

// A number card its value, an ace 1; the faces never make a sum.
int SumValue(const Card& card);
int CalculateMixScore(const Cards& mix);
int GetSingleCardPointValue(const Card& card);
// Of the cards that score: clubs, the ten of diamonds, the two of clubs, aces and jacks.
int GetCardValues(const Cards& cards);
// A side's points of the round so far, from what it has taken and its surs: seven clubs already win the clubs.
int PointsTaken(const Cards& won, int sours);
// What the card takes from the middle; empty for nothing.
Cards CheckPossibleMixes(const Card& card, const Cards& middle);

struct Capture {
    Cards Captured;
    bool Sour = false;
};
// Applies the play of `card` by `player`, already out of his hand.
Capture ApplyPlay(Table& table, ServersClient& player, ServersClient& opponent, const Card& card);
// Gives the middle to the last capturer, scores both seats and adds to their totals.
std::pair<ClientRoundData, ClientRoundData> ScoreRound(Table& table);
// The seat of the player, or null.
const ServersClient* ClientOf(const Table& table, std::string_view id);
ServersClient* ClientOf(Table& table, std::string_view id);
const ServersClient& OpponentOf(const Table& table, const ServersClient& client);
// Four cards to each seat in turn, drawn from the deck by lot.
void DealOutCards(Table& table, Cards& deck, Random& random);
// Four cards drawn from the deck by lot to the middle; no jack opens the table.
void AddCardsToMiddle(Table& table, Cards& deck, Random& random);
// The seat to move may play, the other waits.
void GiveTurn(Table& table, bool second);
// A new round: a full deck, an empty middle, and each seat keeps only its total.
void ClearForRound(Table& table, Cards& deck);
// The player's card of that name leaves his hand and is played; null, with nothing changed, unless it is his turn
// and he holds it.
std::optional<PlayedCardData> PlayCard(Table& table, ServersClient& player, std::string_view name);

// The slot that a robot plays; null with an empty hand.
std::optional<int> RobotSlot(const ServersClient& robot, const Cards& middle);

}  // namespace pelmix::pasur
