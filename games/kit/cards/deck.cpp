/*
 * Builds a deck suit by suit; the rank loop stops at the king, so the ace is added on its own,
 * before or after it.
 */
#include "games/kit/cards/deck.h"

namespace pelmix::cards {

Hand MakeDeck(const DeckOrder& order) {
    Hand deck;
    for (const CardSuit suit : order.Suits) {
        if (order.AceFirst) deck.push_back({suit, Ace});
        for (int rank = LowestRank; rank < Ace; ++rank) deck.push_back({suit, rank});
        if (!order.AceFirst) deck.push_back({suit, Ace});
    }
    if (order.Jokers) deck.insert(deck.end(), {{CardSuit::Spades, SmallJoker}, {CardSuit::Hearts, BigJoker}});
    return deck;
}

}  // namespace pelmix::cards
