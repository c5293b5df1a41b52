// What travels between the Pasur server and its tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"
#include "protocol/profile_records.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::pasur {

inline constexpr char GameKey[] = "pasur4barg";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 1;

enum class CardTypes : std::int32_t { Club, Diamond, Heart, Spade };

inline constexpr int Jack = 11;
inline constexpr int Queen = 12;
inline constexpr int King = 13;
inline constexpr int Ace = 14;

// Named by a suit word and the value, as in "geshniz2" or "khesht10"; the name is the card's identity.
struct Card {
    std::string CardName;
    CardTypes CardType = CardTypes::Club;
    int CardValue = 0;
};
PELMIX_RECORD(Card, "Pasur.Card", CardName, CardType, CardValue);

// Clubs, diamonds, hearts, spades, each from 2 to the ace.
const std::vector<Card>& AllCards();

enum class ServerAction : std::int32_t {
    UpdateCardsInHand,
    AddMiddleCards,
    ClientPlayedCard,
    ClientPlayedCardAndWon,
    SetTurn,
    ShowRoundScore,
    GameEnded,  // Never sent: the room ends the game.
    ReSync,
};

struct PlayedCardData {
    Text ClientId;
    Text PlayedCard;
    std::optional<std::vector<std::string>> OtherCards;  // What it captured; null for none.
    bool WonSour = false;
};
PELMIX_RECORD(PlayedCardData, "Pasur.PlayedCardData", ClientId, PlayedCard, OtherCards, WonSour);

struct ClientRoundData {
    int RoundScore = 0;
    int TotalScore = 0;
    int Sours = 0;
    int Soldiers = 0;  // Jacks.
    int Aces = 0;
    bool SevenClubs = false;
    bool Diamond10 = false;
    bool Club2 = false;
    bool HasWonMiddleCards = false;
};
PELMIX_RECORD(ClientRoundData, "Pasur.ClientRoundData", RoundScore, TotalScore, Sours, Soldiers, Aces, SevenClubs,
              Diamond10, Club2, HasWonMiddleCards);

// Four slots; an empty one holds null.
using Slots = std::vector<std::optional<Card>>;

// One receiver's view; spectators see the first seat in the viewer's place.
struct ServerData {
    std::vector<Net_Profile> PlayerList;
    std::vector<std::string> MC;
    std::vector<std::string> CC;
    pasur::ServerAction serverAction = pasur::ServerAction::UpdateCardsInHand;
    Text RoomId;
    Text ClientId;
    Text ClientName;
    Text OpponentName;
    Slots ClientCards = Slots(4);
    int OpponentCards = 0;
    std::vector<Card> MiddleCards;
    bool ClientTurn = false;
    float ClientTimer = 0;
    float OpponentTimer = 0;
    int ClientSours = 0;
    int OpponentSours = 0;
    int ClientScore = 0;
    int OpponentScore = 0;
    std::optional<pasur::ClientRoundData> ClientRoundData;
    std::optional<pasur::ClientRoundData> OpponentRoundData;
    std::optional<pasur::PlayedCardData> PlayedCardData;
    bool Winner = false;
    bool IsSpectatorData = false;
    int CurrentRound = 1;
    int TotalRounds = 1;
    Text TurnUserId;
};
PELMIX_RECORD(ServerData, "Pasur.ServerData", PlayerList, MC, CC, serverAction, RoomId, ClientId, ClientName,
              OpponentName, ClientCards, OpponentCards, MiddleCards, ClientTurn, ClientTimer, OpponentTimer,
              ClientSours, OpponentSours, ClientScore, OpponentScore, ClientRoundData, OpponentRoundData,
              PlayedCardData, Winner, IsSpectatorData, CurrentRound, TotalRounds, TurnUserId);

struct Net_ComplatePasur4Barg {
    Text RoomId;
    Text ClientName;  // Empty in the spectators' copy.
    ServerData Data;
};
PELMIX_RECORD(Net_ComplatePasur4Barg, "Net_ComplatePasur4Barg", RoomId, ClientName, Data);

struct Net_PlayPasur4Barg {
    Text RoomId;
    Text ClientName;
    pasur::Card Card;  // Matched by its name alone.
};
PELMIX_RECORD(Net_PlayPasur4Barg, "Net_PlayPasur4Barg", RoomId, ClientName, Card);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::pasur
