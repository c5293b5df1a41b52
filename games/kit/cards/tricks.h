// Following suit, taking tricks, partners and the order of a hand.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "games/kit/cards/card.h"

namespace pelmix::cards {

// How the ranks of one suit compare. Trump games leave it as it is; the no-trump ways of Hokm change it.
struct Ranking {
    bool LowestWins = false;
    // The ace counts as 1 instead of 14.
    bool AceIsOne = false;
};

// The suit of a trick's first card, or None while it is empty or when a joker leads.
CardSuit LedSuit(std::span<const Card> trick);

// The cards of the led suit if the hand holds any, else the whole hand; in hand order. Jokers never follow a suit.
Hand LegalFollows(const Hand& hand, CardSuit led);

// The position of the card that takes a trick of at least one card: the big joker, then the small one, then the
// strongest trump, then the strongest card of the led suit. Without `led` the first card's suit is led.
std::size_t TrickWinner(std::span<const Card> trick, CardSuit trump = CardSuit::None, Ranking ranking = {},
                        std::optional<CardSuit> led = std::nullopt);

// Partners sit opposite: seats 0 and 2 are one team, 1 and 3 the other.
enum class Team { First, Second };
constexpr Team TeamOf(int seat) {
    return seat % 2 == 0 ? Team::First : Team::Second;
}
constexpr Team OtherTeam(Team team) {
    return team == Team::First ? Team::Second : Team::First;
}
constexpr int NextSeat(int seat, int seats = 4) {
    return (seat + 1) % seats;
}
constexpr int PreviousSeat(int seat, int seats = 4) {
    return (seat + seats - 1) % seats;
}
constexpr int PartnerSeat(int seat, int seats = 4) {
    return (seat + seats / 2) % seats;
}

// Groups a hand by suit in the order given, each suit rising in rank; a suit left out goes last, jokers at the end.
// Stable: equal cards keep their order.
void SortHand(Hand& hand, std::span<const CardSuit> suitOrder);

}  // namespace pelmix::cards
