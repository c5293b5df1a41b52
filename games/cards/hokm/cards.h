// Hokm's card names and trump keys, and which card may follow or beat which. The rules themselves are the kit's;
// these speak the names that travel.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "games/cards/hokm/records.h"
#include "games/kit/cards/tricks.h"

namespace pelmix::hokm {

// Hearts, diamonds, spades and clubs.
inline constexpr std::array<std::string_view, 4> Suits = {"del", "khesht", "pik", "geshniz"};
inline constexpr int LowestRank = cards::LowestRank;
inline constexpr int AceRank = cards::Ace;

// "The middle": the hakem leaves the trump to the first card that his partner was dealt.
inline constexpr std::string_view Vasat = "vasat";

// A way of playing without trumps.
struct NoTrump {
    std::string_view Key;
    bool LowestWins;
    bool AceIsOne;
};
inline constexpr std::array<NoTrump, 4> NoTrumps = {{
    {.Key = "saras", .LowestWins = false, .AceIsOne = true},
    {.Key = "assaras", .LowestWins = false, .AceIsOne = false},
    {.Key = "naras", .LowestWins = true, .AceIsOne = false},
    {.Key = "asnaras", .LowestWins = true, .AceIsOne = true},
}};

bool IsSuit(std::string_view key);
// The no-trump variant of this key, or null.
const NoTrump* FindNoTrump(std::string_view key);

// The typed cards of these names, leaving out any that is no card; and back.
cards::Hand Typed(const Cards& names);
Cards NamesOf(const cards::Hand& hand);

// "del" for "del10"; empty for a name that is no card.
std::string_view SuitOf(std::string_view card);
// 10 for "del10"; 0 for a name that is no card.
int RankOf(std::string_view card);

// The 52 cards, suit by suit from 2 to the ace.
const Cards& FullDeck();

Cards CardsOfSuit(const Cards& cards, std::string_view suit);
// The cards of the led suit if the hand has any, else the whole hand; in hand order.
Cards GetLegalMoves(const Cards& hand, const Cards& onTable);
// Whether `card` is among those, found without naming them.
bool IsLegalMove(const Cards& hand, const Cards& onTable, std::string_view card);
// The position of the card that takes a trick of at least one card, under a suit word, a no-trump key or none.
std::size_t WinningPosition(const Cards& onTable, std::string_view trump);

}  // namespace pelmix::hokm
