// What travels between the Uno server and its tables, and how a card is read from its name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::uno {

inline constexpr char GameKey[] = "uno";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 3;

// None is the colour of a wild card until somebody names one.
enum class CardColor : std::int32_t { Red, Green, Blue, Yellow, None };
inline constexpr CardColor NamedColors[] = {CardColor::Red, CardColor::Green, CardColor::Blue, CardColor::Yellow};

// Numbers 1 to 9 are number cards; the rest are these.
inline constexpr int DrawTwo = 10;
inline constexpr int Reverse = 11;
inline constexpr int Skip = 12;
inline constexpr int Wild = 13;
inline constexpr int WildDrawFour = 14;

struct Card {
    std::string cardName;
    CardColor cardColor = CardColor::None;
    int cardNumber = 0;

    bool IsWild() const { return cardNumber > Skip; }
    bool IsNumber() const { return cardNumber >= 1 && cardNumber <= 9; }
    bool IsDraw() const { return cardNumber == DrawTwo || cardNumber == WildDrawFour; }
};

// A colour word, "_" and a face word, as in "red_7" or "blue_skip"; the wilds are "wild1_wild" and
// "wildDraw1_wildDraw". Anything else reads as colour None or number 0; it never fails.
Card StringToCard(std::string_view name);
// The 52 cards, one of each: four colours of 1 to 9, draw, reverse and skip, two wilds and two wild draw fours.
const std::vector<Card>& AllCards();

enum class ClientAction : std::int32_t { PlayCard, SelectColor };

struct ClientActionData {
    Text RoomId;
    Text ClientId;
    uno::ClientAction ClientAction = uno::ClientAction::PlayCard;
    Text PlayedCard;
    CardColor SelectedColor = CardColor::Red;
};
PELMIX_RECORD(ClientActionData, "Uno.ClientActionData", RoomId, ClientId, ClientAction, PlayedCard, SelectedColor);

struct Net_UnoPlay {
    uno::ClientActionData ClientActionData;
};
PELMIX_RECORD(Net_UnoPlay, "Net_UnoPlay", ClientActionData);

enum class ServerAction : std::int32_t {
    SetInHandCards,
    SetTurn,
    CardPlayed,
    AddPenaltyCards,
    ColorChanged,
    GameEnded,
    Resync,
    DisposePlayer,
};

// One seat; a null id with no cards is the seat of a player who has left.
struct OtherClientData {
    Text ClientId;
    int Cards = 0;
};
PELMIX_RECORD(OtherClientData, "Uno.OtherClientData", ClientId, Cards);

using Names = std::vector<std::string>;

struct ServerActionData {
    Text RoomId;
    Text ClientId;  // Whose view this is.
    uno::ServerAction ServerAction = uno::ServerAction::SetInHandCards;
    std::optional<Names> InHandCards;
    std::optional<std::vector<OtherClientData>> OtherClients;
    Text LastPlayedCard;
    Text CardPlayer;
    Text PenaltyReceiver;
    std::optional<Names> PenaltyCards;
    int PenaltyCardsCount = 0;
    int Penalty = 0;  // Drawn by the first who cannot or does not answer with a draw card.
    Text Turn;        // In DisposePlayer: who left.
    CardColor SelectedColor = CardColor::Red;
    Text Winner;
    bool IsRightCycle = false;           // The turn passes to the next higher seat.
    std::optional<Names> PlayableCards;  // Only for the player at turn.
};
PELMIX_RECORD(ServerActionData, "Uno.ServerActionData", RoomId, ClientId, ServerAction, InHandCards, OtherClients,
              LastPlayedCard, CardPlayer, PenaltyReceiver, PenaltyCards, PenaltyCardsCount, Penalty, Turn,
              SelectedColor, Winner, IsRightCycle, PlayableCards);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::uno
