/*
 * Filters, ranks and sorts cards by the suit that `PlaysIn()` gives. The trick's winner and the
 * order of a hand each come from a key whose fields are compared in turn. Nothing is kept between
 * calls.
 */
#include "games/kit/cards/tricks.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace pelmix::cards {

CardSuit LedSuit(std::span<const Card> trick) {
    return trick.empty() ? CardSuit::None : trick.front().PlaysIn();
}

Hand LegalFollows(const Hand& hand, CardSuit led) {
    Hand following;
    if (led != CardSuit::None)
        std::ranges::copy_if(hand, std::back_inserter(following), [&](Card card) { return card.PlaysIn() == led; });
    return following.empty() ? hand : following;
}

std::size_t TrickWinner(std::span<const Card> trick, CardSuit trump, Ranking ranking, std::optional<CardSuit> led) {
    const CardSuit ledSuit = led.value_or(LedSuit(trick));
    const auto strength = [&](Card card) {
        const int counted = ranking.AceIsOne && card.Rank == Ace ? 1 : card.Rank;
        const bool counts = card.PlaysIn() != CardSuit::None && (card.PlaysIn() == trump || card.PlaysIn() == ledSuit);
        // Fields compare left to right, so `counts` must stand before the rank: under `LowestWins`
        // a 3 scores -3, and a discard's 0 would otherwise beat it.
        return std::tuple(card.IsJoker() ? card.Rank : 0, card.PlaysIn() == trump && trump != CardSuit::None, counts,
                          counts ? (ranking.LowestWins ? -counted : counted) : 0);
    };
    // The first of equals stands: only a stronger card takes the trick from the one before it.
    return static_cast<std::size_t>(std::ranges::max_element(trick, {}, strength) - trick.begin());
}

void SortHand(Hand& hand, std::span<const CardSuit> suitOrder) {
    const auto place = [&](Card card) {
        const auto found = std::ranges::find(suitOrder, card.PlaysIn());
        // With four suits listed they place at 0 to 3, a suit left out at 4 and jokers at 5.
        return std::pair(card.IsJoker() ? std::ssize(suitOrder) + 1 : found - suitOrder.begin(), card.Rank);
    };
    std::ranges::stable_sort(hand, {}, place);
}

}  // namespace pelmix::cards
