// What travels between the Hearts server and its tables. A payload travels as JSON text inside its message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::hearts {

inline constexpr char GameKey[] = "hearts";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 28;
inline constexpr int SeatCount = 4;

enum class Suit : std::int32_t { Club, Diamond, Heart, Spade };

// The empty card, all zero, marks a seat that has not played on the trick.
struct Card {
    hearts::Suit Suit = hearts::Suit::Club;
    int Pip = 0;  // 1 the ace, 11 to 13 the faces.

    bool IsEmpty() const { return Pip == 0; }
    // Aces are high.
    int GetValue() const { return Pip == 1 ? 14 : Pip; }
    bool operator==(const Card&) const = default;
};
PELMIX_RECORD(Card, "Hearts.Card", Suit, Pip);

inline constexpr Card QueenOfSpades{Suit::Spade, 12};
inline constexpr Card TwoOfClubs{Suit::Club, 2};

enum class PassDirection : std::int32_t { None, Next, Opposite, Previous };

enum class HeartsServerAction : std::int32_t {
    Initialize,
    StartRound,
    StartCardPassing,
    CardsPassed,
    TurnChanged,
    CardPlayed,
    HeartsBroken,
    TrickWon,
    UpdateLeaderboard,
    GameEnded,
};

enum class HeartsClientAction : std::int32_t { RequestUpdate, PassCards, PlayCard };

struct HeartsClientMessage {
    Text RoomId;
    Text ClientId;
    HeartsClientAction Action = HeartsClientAction::RequestUpdate;
    Text ActionData;  // The payload's JSON text.
};
PELMIX_RECORD(HeartsClientMessage, "Hearts.HeartsClientMessage", RoomId, ClientId, Action, ActionData);

namespace client_data {
struct PassCards {
    std::optional<std::vector<Card>> Cards;
};
PELMIX_RECORD(PassCards, "Hearts.HeartsClientActionData.PassCards", Cards);
struct PlayCard {
    hearts::Card Card;
};
PELMIX_RECORD(PlayCard, "Hearts.HeartsClientActionData.PlayCard", Card);
}  // namespace client_data

// One seat as every message shows it.
struct ClientData {
    Text Name;  // The user id.
    int Index = 0;
    int CardCount = 0;
    int RoundScore = 0;
};
PELMIX_RECORD(ClientData, "Hearts.HeartsServerActionData.ClientData", Name, Index, CardCount, RoundScore);

// The table as spectators see it, on every message to them.
struct HeartsSpectatorExtraData {
    int TargetPoints = 0;
    bool HeartsBroken = false;
    int TrickCount = 0;
    int RoundCount = 0;
    int CurrentTurn = 0;
    std::vector<int> HandCardsCount;
    std::vector<int> TotalPoints;
    std::vector<Card> PlayedCards;
};
PELMIX_RECORD(HeartsSpectatorExtraData, "Hearts.HeartsSpectatorExtraData", TargetPoints, HeartsBroken, TrickCount,
              RoundCount, CurrentTurn, HandCardsCount, TotalPoints, PlayedCards);

struct HeartsServerMessage {
    Text RoomId;
    Text ClientId;        // Empty for spectators.
    int ClientIndex = 0;  // -1 for spectators.
    std::vector<ClientData> Clients;
    int TrackNumber = 0;  // Lets a client notice a lost message.
    HeartsServerAction Action = HeartsServerAction::Initialize;
    Text ActionData;
    bool IsSpectatorMessage = false;
    std::optional<HeartsSpectatorExtraData> SpectatorData;
};
PELMIX_RECORD(HeartsServerMessage, "Hearts.HeartsServerMessage", RoomId, ClientId, ClientIndex, Clients, TrackNumber,
              Action, ActionData, IsSpectatorMessage, SpectatorData);

// The carrier of a client's request.
struct Net_HeartsData {
    std::optional<HeartsClientMessage> clientActionData;
    std::optional<HeartsServerMessage> serverActionData;
};
PELMIX_RECORD(Net_HeartsData, "Net_HeartsData", clientActionData, serverActionData);

// The payloads of the server's messages.
namespace server_data {
struct Initialize {
    std::vector<ClientData> Clients;
    std::vector<Card> PlayedCards;
    std::optional<std::vector<Card>> ClientCards;
    std::vector<int> HandCardsCount;
    int CurrentTurn = 0;
    int TargetPoints = 0;
};
PELMIX_RECORD(Initialize, "Hearts.HeartsServerActionData.Initialize", Clients, PlayedCards, ClientCards, HandCardsCount,
              CurrentTurn, TargetPoints);
struct StartRound {
    std::optional<std::vector<Card>> Cards;
};
PELMIX_RECORD(StartRound, "Hearts.HeartsServerActionData.StartRound", Cards);
struct CardsPassed {
    std::optional<std::vector<Card>> PassedCards;
    std::optional<std::vector<Card>> ReceivedCards;
    hearts::PassDirection PassDirection = hearts::PassDirection::None;
};
PELMIX_RECORD(CardsPassed, "Hearts.HeartsServerActionData.CardsPassed", PassedCards, ReceivedCards, PassDirection);
struct TurnChanged {
    int CurrentTurn = 0;
    std::optional<Suit> LeadingSuit;
    bool HeartsBroken = false;
    int TrickCount = 0;
    float Time = 0;
};
PELMIX_RECORD(TurnChanged, "Hearts.HeartsServerActionData.TurnChanged", CurrentTurn, LeadingSuit, HeartsBroken,
              TrickCount, Time);
struct CardPlayed {
    hearts::Card Card;
    int PlayerIndex = 0;
};
PELMIX_RECORD(CardPlayed, "Hearts.HeartsServerActionData.CardPlayed", Card, PlayerIndex);
struct TrickWon {
    int WinnerIndex = 0;
    int Points = 0;
    int TotalPoints = 0;
};
PELMIX_RECORD(TrickWon, "Hearts.HeartsServerActionData.TrickWon", WinnerIndex, Points, TotalPoints);
struct UpdateLeaderboard {
    std::vector<std::string> Names;
    std::vector<int> Points;
};
PELMIX_RECORD(UpdateLeaderboard, "Hearts.HeartsServerActionData.UpdateLeaderboard", Names, Points);
struct GameEnded {
    int WinnerIndex = 0;
};
PELMIX_RECORD(GameEnded, "Hearts.HeartsServerActionData.GameEnded", WinnerIndex);
}  // namespace server_data

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::hearts
