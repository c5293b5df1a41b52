/*
 * Translates between card names as text and the kit's typed cards, so that the kit's trick rules
 * can be used on named hands. A question about a hand or a trick reads the names, asks the kit
 * and, where cards are the answer, writes names again. Nothing here keeps game state.
 */
#include "games/cards/hokm/cards.h"

#include <algorithm>
#include <iterator>

#include "games/kit/cards/deck.h"

namespace pelmix::hokm {

bool IsSuit(std::string_view key) {
    return cards::ReadSuitWord(key).has_value();
}

const NoTrump* FindNoTrump(std::string_view key) {
    // The pointer leads into the constant NoTrumps table, so it stays valid for the whole run and
    // nobody has to free it.
    const auto found = std::ranges::find(NoTrumps, key, &NoTrump::Key);
    return found == NoTrumps.end() ? nullptr : &*found;
}

cards::Hand Typed(const Cards& names) {
    return cards::ReadNames(names, cards::ReadWordName);
}

Cards NamesOf(const cards::Hand& hand) {
    Cards names;
    std::ranges::transform(hand, std::back_inserter(names), cards::WordName);
    return names;
}

std::string_view SuitOf(std::string_view card) {
    const auto typed = cards::ReadWordName(card);
    return typed ? cards::SuitWord(typed->Suit) : std::string_view();
}

int RankOf(std::string_view card) {
    const auto typed = cards::ReadWordName(card);
    return typed ? typed->Rank : 0;
}

const Cards& FullDeck() {
    static const Cards deck = NamesOf(cards::MakeDeck());
    return deck;
}

Cards CardsOfSuit(const Cards& cards, std::string_view suit) {
    Cards found;
    // An unreadable name has an empty suit, so it is left out for any real suit word.
    std::ranges::copy_if(cards, std::back_inserter(found),
                         [&](const std::string& card) { return SuitOf(card) == suit; });
    return found;
}

Cards GetLegalMoves(const Cards& hand, const Cards& onTable) {
    return NamesOf(cards::LegalFollows(Typed(hand), cards::LedSuit(Typed(onTable))));
}

bool IsLegalMove(const Cards& hand, const Cards& onTable, std::string_view card) {
    // Only a card's own name is among the names of the legal cards.
    const std::optional<cards::Card> typed = cards::ReadWordName(card);
    // A text may read as a card and still differ from the name that WordName writes. Refusing it
    // keeps this answer equal to a search through GetLegalMoves.
    if (!typed || cards::WordName(*typed) != card) return false;
    const cards::Hand legal = cards::LegalFollows(Typed(hand), cards::LedSuit(Typed(onTable)));
    return std::ranges::find(legal, *typed) != legal.end();
}

std::size_t WinningPosition(const Cards& onTable, std::string_view trump) {
    const NoTrump* variant = FindNoTrump(trump);
    // A key such as "naras" makes the lowest card win with no trump suit, while a suit word keeps
    // the default ranking. The position counts typed cards, so it fits onTable only when every
    // name there is a card.
    const cards::Ranking ranking =
        variant ? cards::Ranking{.LowestWins = variant->LowestWins, .AceIsOne = variant->AceIsOne} : cards::Ranking{};
    return cards::TrickWinner(Typed(onTable), cards::ReadSuitWord(trump).value_or(cards::CardSuit::None), ranking);
}

}  // namespace pelmix::hokm
