#include "games/cards/shelem/robot.h"

#include <algorithm>

namespace pelmix::shelem {
namespace {

bool IsTrump(Card card, CardSuit hokm) {
    return card.IsJoker() || (hokm != CardSuit::None && card.Suit == hokm);
}

int CountOf(const Hand& hand, CardSuit suit) {
    return static_cast<int>(
        std::ranges::count_if(hand, [&](Card card) { return !card.IsJoker() && card.Suit == suit; }));
}

// What a hand is worth in card points that it may take, with `hokm` as trump.
int Strength(const Hand& hand, CardSuit hokm) {
    int strength = 0;
    for (Card card : hand) {
        if (card.IsJoker())
            strength += 25;
        else if (card.Rank == cards::Ace)
            strength += 14;
        else if (card.Rank == cards::King)
            strength += 7;
        else if (card.Rank == cards::Queen && card.Suit == hokm)
            strength += 5;
        if (!card.IsJoker() && card.Suit == hokm) strength += 5;
    }
    return strength;
}

}  // namespace

CardSuit PreferredHokm(const Hand& hand) {
    return std::ranges::max(SuitOrder, [&](CardSuit a, CardSuit b) {
        return std::pair(CountOf(hand, a), Strength(hand, a)) < std::pair(CountOf(hand, b), Strength(hand, b));
    });
}

int RobotBid(const ShelemGameState& game, int position) {
    const Numbers numbers = NumbersOf(game.Jokers);
    const Hand& hand = game.Clients[position].Cards;
    const CardSuit hokm = PreferredHokm(hand);
    // A long trump suit takes the tricks of the others; a widow and a partner bring the rest.
    const int worth = Strength(hand, hokm) + 8 * CountOf(hand, hokm) + (game.Jokers ? 45 : 30);
    int bid = std::max(numbers.LowestBid, game.Target + BidStep);
    bid += (BidStep - bid % BidStep) % BidStep;
    const bool affordable = bid <= std::min(worth, numbers.HighestBid - BidStep);
    return affordable ? bid : Pass;
}

std::vector<std::string> RobotDiscard(const ShelemGameState& game, int position) {
    const Hand& hand = game.Clients[position].Cards;
    const CardSuit hokm = PreferredHokm(hand);
    Hand order = hand;
    // Short side suits go first, to be void in them; points, trumps and jokers stay as long as they can.
    std::ranges::stable_sort(order, {}, [&](Card card) {
        return std::tuple(IsTrump(card, hokm) ? 2 : Pts(card) > 0 ? 1 : 0, CountOf(hand, card.Suit), card.Rank);
    });
    order.resize(NumbersOf(game.Jokers).Widow);
    return NamesOf(order);
}

}  // namespace pelmix::shelem
