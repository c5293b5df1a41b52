/*
 * Translates cards and suits to and from the spellings of the games, and into Persian for display.
 * Each spelling has a table in suit order; `Find` goes from a name to the suit and `NameIn` back.
 * The word and khal readers refuse whatever is not a full card from 2 to the ace, while the letter
 * reader also lets through jokers, the empty name and unknown suits.
 */
#include "games/kit/cards/card.h"

#include <algorithm>
#include <charconv>

namespace pelmix::cards {
namespace {

constexpr std::array<std::string_view, 4> Words = {"del", "khesht", "pik", "geshniz"};
constexpr std::array<std::string_view, 4> Letters = {"h", "d", "s", "c"};
constexpr std::array<std::string_view, 4> Khals = {"D", "K", "P", "G"};

// The same order as `CardSuit`.
template <class Names>
std::optional<CardSuit> Find(const Names& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return static_cast<CardSuit>(found - names.begin());
}

template <class Names>
std::string_view NameIn(const Names& names, CardSuit suit) {
    // `None` is numbered one past the last name, so it has to be caught before the table is
    // indexed.
    return suit == CardSuit::None ? std::string_view() : names[static_cast<int>(suit)];
}

// The whole text as a number without sign, or null.
std::optional<int> ReadNumber(std::string_view text) {
    int number = 0;
    // `from_chars` stops at the first character that is no digit, so "10x" is refused by comparing
    // `end` with the end of the text. It would accept a minus, hence the separate test; a number
    // too large for an int comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

}  // namespace

std::string_view PersianSuitName(CardSuit suit) {
    static constexpr const char* Suits[] = {"دل", "خشت", "پیک", "گشنیز"};
    return suit == CardSuit::None ? std::string_view() : Suits[static_cast<int>(suit)];
}

std::string PersianName(Card card) {
    // Has to come first: a joker's rank is above the ace and would otherwise give an empty name.
    if (card.IsJoker()) return "جوکر";
    static constexpr const char* Ranks[] = {"۲", "۳",  "۴",     "۵",           "۶",   "۷", "۸",
                                            "۹", "۱۰", "سرباز", "بی‌بی", "شاه", "آس"};
    if (card.Rank < LowestRank || card.Rank > Ace || card.Suit == CardSuit::None) return {};
    // The table starts at rank 2, so the ace is entry 14 - 2 = 12, the last.
    return std::string(Ranks[card.Rank - LowestRank]) + " " + std::string(PersianSuitName(card.Suit));
}

std::string PersianNames(const Hand& cards) {
    std::string names;
    for (const Card card : cards) {
        if (!names.empty()) names += "، ";
        names += PersianName(card);
    }
    return names;
}

std::string_view SuitWord(CardSuit suit) {
    return NameIn(Words, suit);
}

std::optional<CardSuit> ReadSuitWord(std::string_view word) {
    return Find(Words, word);
}

std::optional<Card> ReadWordName(std::string_view name) {
    // The first digit parts word from rank: "del10" gives "del" and "10". In "del-3" the minus
    // stays with the word, which then matches no suit.
    const std::size_t digits = name.find_first_of("0123456789");
    if (digits == std::string_view::npos) return std::nullopt;
    const std::optional<CardSuit> suit = ReadSuitWord(name.substr(0, digits));
    const std::optional<int> rank = ReadNumber(name.substr(digits));
    if (!suit || !rank || *rank < LowestRank || *rank > Ace) return std::nullopt;
    return Card{*suit, *rank};
}

std::string WordName(Card card) {
    return std::string(SuitWord(card.Suit)) + std::to_string(card.Rank);
}

std::optional<Card> ReadLetterName(std::string_view name) {
    // Also guards the next line, since `substr(1)` throws on an empty view.
    if (name.empty()) return Card{};
    const std::optional<int> number = ReadNumber(name.substr(1));
    if (!number) return std::nullopt;
    const CardSuit suit = Find(Letters, name.substr(0, 1)).value_or(CardSuit::None);
    // Only 1 is changed, to 14; 15 and 16 pass as they are and so become the jokers.
    return Card{suit, *number == 1 ? Ace : *number};
}

std::string LetterName(Card card) {
    return std::string(NameIn(Letters, card.Suit)) + std::to_string(card.Rank == Ace ? 1 : card.Rank);
}

std::optional<CardSuit> ReadKhal(std::string_view khal) {
    return Find(Khals, khal);
}

std::string_view KhalOf(CardSuit suit) {
    return NameIn(Khals, suit);
}

std::optional<Card> FromKhal(std::string_view khal, int index) {
    const std::optional<CardSuit> suit = ReadKhal(khal);
    // The index already has the ace as 14, so unlike in letter names a 1 is refused.
    if (!suit || index < LowestRank || index > Ace) return std::nullopt;
    return Card{*suit, index};
}

}  // namespace pelmix::cards
