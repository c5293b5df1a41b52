// Decks and dealing. Every draw comes from the room's `Random`, so a seed deals the same hands again.
#pragma once

#include <utility>
#include <vector>

#include "games/kit/cards/card.h"
#include "platform/async/random.h"

namespace pelmix::cards {

struct DeckOrder {
    std::array<CardSuit, 4> Suits = AllSuits;
    // Each suit from the ace up to the king, instead of from 2 up to the ace.
    bool AceFirst = false;
    // The small and then the big joker after the 52 cards, as "s15" and "h16".
    bool Jokers = false;
};

// 52 cards suit by suit, and the jokers if asked for.
Hand MakeDeck(const DeckOrder& order = {});

// Takes one card out of the undealt ones, each as likely as the others. They must not be empty.
template <class Item>
Item DrawRandom(std::vector<Item>& undealt, Random& random) {
    const auto drawn = undealt.begin() + random.Next(static_cast<int>(undealt.size()));
    Item card = std::move(*drawn);
    undealt.erase(drawn);
    return card;
}

// Gives each hand in turn one card drawn from the undealt ones, while any are left.
template <class Item, class Hands>
void DealRound(std::vector<Item>& undealt, Hands& hands, Random& random) {
    for (auto& hand : hands) {
        if (undealt.empty()) return;
        hand.push_back(DrawRandom(undealt, random));
    }
}

// Gives one hand `count` cards at once, or as many as are left.
template <class Item>
void DealTo(std::vector<Item>& undealt, std::vector<Item>& hand, int count, Random& random) {
    for (int i = 0; i < count && !undealt.empty(); ++i) hand.push_back(DrawRandom(undealt, random));
}

}  // namespace pelmix::cards
