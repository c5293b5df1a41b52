/*
 * Builds the 52-card deck once, on first use, and registers the two messages of the game.
 */
#include "games/cards/pasur/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::pasur {

const std::vector<Card>& AllCards() {
    static const std::vector<Card> deck = [] {
        // In the order of CardTypes, because the index into this list is also cast to the suit.
        constexpr const char* Words[] = {"geshniz", "khesht", "del", "pik"};
        std::vector<Card> cards;
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 2; value <= Ace; ++value) {
                cards.push_back({Words[suit] + std::to_string(value), static_cast<CardTypes>(suit), value});
            }
        }
        return cards;
    }();
    return deck;
}

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_ComplatePasur4Barg, Net_PlayPasur4Barg>();
}

}  // namespace pelmix::pasur
