// What travels between the Shelem server and its tables.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::shelem {

inline constexpr char GameKey[] = "shelem";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 14;

enum class ClientActionShelem { PlayCard = 0, SelectTarget = 1, DisposeCards = 2 };

// One move. `Data` is a card name (with ",Suit" for a joker that opens the hand), a bid in decimal ("-1" passes,
// "-3" doubles a shelem), or the discarded card names joined by ",".
struct ClientActionDataShelem {
    Text RoomId;
    Text ClientId;
    ClientActionShelem ClientAction = ClientActionShelem::PlayCard;
    Text Data;
};
PELMIX_RECORD(ClientActionDataShelem, "ClientActionDataShelem", RoomId, ClientId, ClientAction, Data);

// The carrier that a table sends.
struct Net_ShelemMove {
    ClientActionDataShelem SheleMoveData;
};
PELMIX_RECORD(Net_ShelemMove, "Net_ShelemMove", SheleMoveData);

enum class ServerActionShelem {
    DealCards = 0,
    SetHokm = 1,
    SetTurn = 2,
    SetTarget = 3,
    SetHakem = 4,
    GameEnded = 5,
    CardPlayed = 6,
    CardsWon = 7,
    Resync = 8,
    RoundEnded = 9,
};

struct OtherClientsData {
    Text clientId;
    int cards = 0;  // How many cards that player holds.
};
PELMIX_RECORD(OtherClientsData, "OtherClientsData", clientId, cards);

struct ScoreboardField {
    std::vector<int> data;  // One entry per scored hand.
};
PELMIX_RECORD(ScoreboardField, "ScoreboardField", data);

// The scored hands of a game. Each pair is team 1 (positions 0 and 2) first.
struct Scoreboard {
    std::vector<ScoreboardField> targets =
        std::vector<ScoreboardField>(2);                                    // The hakem team's target, 0 for the other.
    std::vector<ScoreboardField> scores = std::vector<ScoreboardField>(2);  // Card points of the hand.
    std::vector<ScoreboardField> totals = std::vector<ScoreboardField>(2);  // Game totals after the hand.
    std::vector<std::string> hakems;                                        // Empty when the hand had none.
    std::vector<bool> succeeded;
};
PELMIX_RECORD(Scoreboard, "ScoreboardData", targets, scores, totals, hakems, succeeded);

// The table as one player or spectator may see it.
struct ServerActionDataShelem {
    Text RoomId;
    Text ClientId;  // The receiver; empty for spectators.
    ServerActionShelem ServerAction = ServerActionShelem::SetTurn;
    int GameState = 0;  // 0 before trick play, 2 during it.
    std::vector<std::string> ClientCards;
    // "card|userId" for each card of the trick; the widow's names alone in the hakem's `SetHakem`.
    std::vector<std::string> PlayedCards;
    // A player's partner, right-hand and left-hand rival; for spectators the four positions.
    std::vector<OtherClientsData> OtherClients;
    Text Turn;  // In `GameEnded` the winners joined by ",".
    int TeamIndex = -1;
    Text Hokm = "None";
    Text Hakem;
    Text CurrentPlaySuit = "None";
    int Target = -1;
    bool Jokers = false;
    bool AllowJokerLead = false;
    Scoreboard ScoreboardData;
    int thisTeamWonCards = 0;
    int otherTeamWonCards = 0;
    int thisTeamCurrentScore = 0;
    int otherTeamCurrentScore = 0;
    bool IsSpectatorData = false;
    bool IsSurShelemHakem = false;  // The hakem doubled a shelem and plays without the widow.
};
PELMIX_RECORD(ServerActionDataShelem, "ServerActionDataShelem", RoomId, ClientId, ServerAction, GameState, ClientCards,
              PlayedCards, OtherClients, Turn, TeamIndex, Hokm, Hakem, CurrentPlaySuit, Target, Jokers, AllowJokerLead,
              ScoreboardData, thisTeamWonCards, otherTeamWonCards, thisTeamCurrentScore, otherTeamCurrentScore,
              IsSpectatorData, IsSurShelemHakem);

// Makes the records above readable by their type names.
void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::shelem
