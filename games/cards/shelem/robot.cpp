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

Card Lowest(const Hand& cards) {
    return *std::ranges::min_element(cards, {}, [](Card card) { return std::pair(Pts(card), card.Rank); });
}
Card Highest(const Hand& cards) {
    return *std::ranges::max_element(cards, {}, &Card::Rank);
}

// The card that now takes the trick on the table.
const PlayedCard& Winning(const ShelemGameState& game) {
    const CardSuit led = LedSuit(game);
    const PlayedCard* best = &game.PlayedCards.front();
    for (const PlayedCard& played : game.PlayedCards)
        if (Beats(played.card, best->card, led, game.Hokm)) best = &played;
    return *best;
}

Card Lead(const ShelemGameState& game, const Hand& legal, const Hand& hand) {
    if (game.Hokm == CardSuit::None) {
        const CardSuit hokm = PreferredHokm(hand);
        Hand ofHokm;
        std::ranges::copy_if(legal, std::back_inserter(ofHokm),
                             [&](Card card) { return card.Suit == hokm && !card.IsJoker(); });
        return ofHokm.empty() ? Highest(legal) : Highest(ofHokm);
    }
    // Aces of side suits are cashed first, then the lowest side card.
    Hand side;
    std::ranges::copy_if(legal, std::back_inserter(side), [&](Card card) { return !IsTrump(card, game.Hokm); });
    for (Card card : side)
        if (card.Rank == cards::Ace) return card;
    return side.empty() ? Highest(legal) : Lowest(side);
}

Card Follow(const ShelemGameState& game, int position, const Hand& legal) {
    const PlayedCard& winning = Winning(game);
    const int winner = PositionOf(game, winning.player).value();
    const bool partnerWins = game.Clients[winner].TeamIndex == game.Clients[position].TeamIndex;
    if (partnerWins) {
        // Gives the partner the most points that it can spare.
        Hand plain;
        std::ranges::copy_if(legal, std::back_inserter(plain), [&](Card card) { return !IsTrump(card, game.Hokm); });
        const Hand& pool = plain.empty() ? legal : plain;
        return *std::ranges::max_element(pool, {}, [](Card card) { return std::pair(Pts(card), -card.Rank); });
    }
    Hand beating;
    const CardSuit led = LedSuit(game);
    std::ranges::copy_if(legal, std::back_inserter(beating),
                         [&](Card card) { return Beats(card, winning.card, led, game.Hokm); });
    if (!beating.empty()) return *std::ranges::min_element(beating, {}, &Card::Rank);
    return Lowest(legal);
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

std::string RobotCard(const ShelemGameState& game, int position) {
    const Hand& hand = game.Clients[position].Cards;
    const Hand legal = LegalCards(game, hand);
    const Card card = legal.size() == 1          ? legal.front()
                      : game.PlayedCards.empty() ? Lead(game, legal, hand)
                                                 : Follow(game, position, legal);
    std::string data = NameOf(card);
    if (NeedsDeclaredSuit(game, card)) data += "," + std::string(SuitName(PreferredHokm(hand)));
    return data;
}

}  // namespace pelmix::shelem
