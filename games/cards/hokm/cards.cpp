#include "games/cards/hokm/cards.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <tuple>

namespace pelmix::hokm {
namespace {

// The greater of two cards of one suit has the greater strength.
int StrengthInSuit(std::string_view card, const NoTrump* variant) {
    const int rank = RankOf(card);
    if (!variant) return rank;
    const int counted = variant->AceIsOne && rank == AceRank ? 1 : rank;
    return variant->LowestWins ? -counted : counted;
}

}  // namespace

bool IsSuit(std::string_view key) {
    return std::ranges::find(Suits, key) != Suits.end();
}

const NoTrump* FindNoTrump(std::string_view key) {
    const auto found = std::ranges::find(NoTrumps, key, &NoTrump::Key);
    return found == NoTrumps.end() ? nullptr : &*found;
}

std::string_view SuitOf(std::string_view card) {
    return card.substr(0, card.find_first_of("0123456789"));
}

int RankOf(std::string_view card) {
    int rank = 0;
    std::from_chars(card.data() + SuitOf(card).size(), card.data() + card.size(), rank);
    return rank;
}

const Cards& FullDeck() {
    static const Cards deck = [] {
        Cards cards;
        for (const std::string_view suit : Suits)
            for (int rank = LowestRank; rank <= AceRank; ++rank)
                cards.push_back(std::string(suit) + std::to_string(rank));
        return cards;
    }();
    return deck;
}

Cards CardsOfSuit(const Cards& cards, std::string_view suit) {
    Cards found;
    std::ranges::copy_if(cards, std::back_inserter(found),
                         [&](const std::string& card) { return SuitOf(card) == suit; });
    return found;
}

Cards GetLegalMoves(const Cards& hand, const Cards& onTable) {
    if (onTable.empty()) return hand;
    Cards following = CardsOfSuit(hand, SuitOf(onTable.front()));
    return following.empty() ? hand : following;
}

std::size_t WinningPosition(const Cards& onTable, std::string_view trump) {
    const std::string_view led = SuitOf(onTable.front());
    const NoTrump* variant = FindNoTrump(trump);
    const auto strength = [&](const std::string& card) {
        return std::tuple(SuitOf(card) == trump, SuitOf(card) == led, StrengthInSuit(card, variant));
    };
    return static_cast<std::size_t>(std::ranges::max_element(onTable, {}, strength) - onTable.begin());
}

}  // namespace pelmix::hokm
