/*
 * Converts between card names and cards, and hands the Uno message records to the registry.
 * StringToCard splits a name at the underscore and looks both halves up in the word tables;
 * AllCards builds the deck from those tables, so each deck name reads back as the same colour and
 * number. Changing a word in a table therefore changes both the names dealt and the names
 * understood.
 */
#include "games/cards/uno/records.h"

#include "platform/json/record_registry.h"
#include "platform/text/strings.h"

namespace pelmix::uno {
namespace {

// Indexed by the value of CardColor, so the order must follow the enum: "blue" at 2 is
// CardColor::Blue.
constexpr std::string_view ColorWords[] = {"red", "green", "blue", "yellow"};
// Indexed by face number less DrawTwo: "skip" at 2 is 10 + 2 = 12, Skip.
constexpr std::string_view FaceWords[] = {"draw", "reverse", "skip", "wild", "wildDraw"};

CardColor ReadColor(std::string_view word) {
    for (int color = 0; color < 4; ++color) {
        if (word == ColorWords[color]) return static_cast<CardColor>(color);
    }
    return CardColor::None;
}

int ReadFace(std::string_view word) {
    // Only a single digit from 1 to 9 counts as a number; "0" and "10" match no face word either
    // and give 0.
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '9') return word[0] - '0';
    for (int face = 0; face < std::ssize(FaceWords); ++face) {
        if (word == FaceWords[face]) return DrawTwo + face;
    }
    return 0;
}

}  // namespace

Card StringToCard(std::string_view name) {
    Card card{.cardName = std::string(name)};
    const std::vector<std::string> parts = Split(name, "_");
    // The full name is kept even when it cannot be read, with colour None and number 0.
    if (name.empty() || parts.size() < 2) return card;
    card.cardColor = ReadColor(parts[0]);
    card.cardNumber = ReadFace(parts[1]);
    return card;
}

const std::vector<Card>& AllCards() {
    // Built on the first call and shared by reference afterwards; callers that remove cards need
    // their own copy, as StartGame takes.
    static const std::vector<Card> deck = [] {
        std::vector<Card> cards;
        for (const CardColor color : {CardColor::Blue, CardColor::Green, CardColor::Red, CardColor::Yellow}) {
            const std::string word(ColorWords[static_cast<int>(color)]);
            for (int number = 1; number <= 9; ++number) {
                cards.push_back({word + "_" + std::to_string(number), color, number});
            }
            for (int face = DrawTwo; face <= Skip; ++face) {
                cards.push_back({word + "_" + std::string(FaceWords[face - DrawTwo]), color, face});
            }
        }
        for (const char* name : {"wild1_wild", "wild2_wild"}) cards.push_back({name, CardColor::None, Wild});
        for (const char* name : {"wildDraw1_wildDraw", "wildDraw2_wildDraw"}) {
            cards.push_back({name, CardColor::None, WildDrawFour});
        }
        return cards;
    }();
    return deck;
}

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Net_UnoPlay, ClientActionData, ServerActionData, OtherClientData>();
}

}  // namespace pelmix::uno
