// A playing card as the rules see it, and the ways in which the games write its name.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmix::cards {

enum class CardSuit : std::uint8_t { Hearts, Diamonds, Spades, Clubs, None };
inline constexpr std::array<CardSuit, 4> AllSuits = {CardSuit::Hearts, CardSuit::Diamonds, CardSuit::Spades,
                                                     CardSuit::Clubs};

inline constexpr int LowestRank = 2;
inline constexpr int Jack = 11;
inline constexpr int Queen = 12;
inline constexpr int King = 13;
inline constexpr int Ace = 14;
inline constexpr int SmallJoker = 15;
inline constexpr int BigJoker = 16;

struct Card {
    // A joker keeps the suit of its name ("s15" is the small joker, of spades) but plays in none.
    CardSuit Suit = CardSuit::None;
    // 2 to 13, the ace 14, the jokers 15 and 16; 0 for no card.
    int Rank = 0;

    constexpr bool IsJoker() const { return Rank >= SmallJoker; }
    // The suit that it follows and that follows it.
    constexpr CardSuit PlaysIn() const { return IsJoker() ? CardSuit::None : Suit; }

    auto operator<=>(const Card&) const = default;
};
using Hand = std::vector<Card>;

// Hokm's and Pasur's names: a suit word and the rank with the ace 14, "del10", "geshniz14".
// Null for anything else, jokers included.
std::optional<Card> ReadWordName(std::string_view name);
std::string WordName(Card card);
// "del", "khesht", "pik" or "geshniz"; empty for no suit.
std::string_view SuitWord(CardSuit suit);
std::optional<CardSuit> ReadSuitWord(std::string_view word);

// Shelem's names: a suit letter and the number with the ace 1, "h1", "c13"; the jokers are "s15" and "h16".
// An empty name is no card (suit None, rank 0), an unknown letter gives the suit None; null when the rest is no
// whole number.
std::optional<Card> ReadLetterName(std::string_view name);
std::string LetterName(Card card);

// Two-player Hokm's suit codes: "P" spades, "G" clubs, "D" hearts, "K" diamonds; the rank travels apart as `Index`.
std::optional<CardSuit> ReadKhal(std::string_view khal);
std::string_view KhalOf(CardSuit suit);
// Null unless the code is known and the index is 2 to 14.
std::optional<Card> FromKhal(std::string_view khal, int index);

// A suit as a player names it: "دل"; nothing for none.
std::string_view PersianSuitName(CardSuit suit);
// A card as a player names it: "آس دل", "۱۰ پیک", "جوکر"; several joined with "، ".
std::string PersianName(Card card);
std::string PersianNames(const Hand& cards);

// Reads a whole list of names by one of the readers above, leaving out those that are no card.
template <class Reader, class Names>
Hand ReadNames(const Names& names, Reader read) {
    Hand hand;
    for (const auto& name : names)
        if (const std::optional<Card> card = read(name)) hand.push_back(*card);
    return hand;
}

}  // namespace pelmix::cards
