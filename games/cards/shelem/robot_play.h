// How a robot chooses its card: what it can know of the unseen cards, the voids that the robots of a table have
// seen in this hand, and the tactics of leading and following.
#pragma once

#include <array>
#include <optional>
#include <set>

#include "games/cards/shelem/rules.h"

namespace pelmix::shelem {

// What the robots of one table remember of the hand: the suits in which each position has shown a void.
struct RoundMemory {
    int LastHandsPlayed = -1;
    int LastPileTotal = -1;
    std::array<std::set<CardSuit>, SeatCount> Voids;

    void Reset() { *this = {}; }
};

// A legal card for the position that is to play, and the hokm that it names when it opens the hand with a joker.
struct RobotPlay {
    Card Chosen;
    CardSuit Hokm = CardSuit::None;
};
RobotPlay ChooseCard(const ShelemGameState& game, int position, RoundMemory& memory);

// The move of the robot whose turn it is: a bid (never a double), a card or the hakem's discard.
std::optional<ClientActionDataShelem> RobotChoice(const ShelemGameState& game, RoundMemory& memory);
// The move made for an idler: he passes, plays a random legal card, or discards the lowest.
std::optional<ClientActionDataShelem> IdleChoice(const ShelemGameState& game, Random& random);

}  // namespace pelmix::shelem
