// The state of a game of Pasur and its rules: what a card captures, when a capture is a sur, how a round is scored
// and what a robot plays. No clock, no network.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/cards/pasur/records.h"
#include "platform/async/date_time.h"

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
// The slot that a robot plays; null with an empty hand.
std::optional<int> RobotSlot(const ServersClient& robot, const Cards& middle);

}  // namespace pelmix::pasur
