// What travels between the two-player Hokm server and its tables.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::hokm2 {

inline constexpr char GameKey[] = "hokm2n";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 10;

// A card: the suit code "P", "G", "D" or "K" and the rank 2 to 14. `ID` names it in its holder's hand; −1 is no card.
struct Card {
    Text Khal;
    int Index = 0;
    int Vaziat = 0;  // In a draw decision: 1 keeps the offered card, 2 takes the hidden one.
    Text Player;
    int ID = -1;

    bool IsCard() const { return ID != -1; }
    bool operator==(const Card&) const = default;
};
PELMIX_RECORD(Card, "Card", Khal, Index, Vaziat, Player, ID);
using Cards = std::vector<Card>;

// The phases (`State`).
enum Phase {
    ChooseTrump = 0,
    Discard = 1,
    Draw = 2,
    PlayBegins = 3,
    Play = 4,
    HandOver = 5,
    GameOver = 6,
    Reveal = 10,  // A view for one player: both cards that he was offered.
};

// The whole game on the server; each viewer is sent a copy with what he may not see left out.
struct Hokm2_Game {
    bool sars_nars = false;  // The hakem may also name a no-trump code.
    Text Win_Player;
    Text last_nobat;
    Text Player1;
    Text Player2;
    Text Nobat;  // Who is to move.
    Text RoomID;
    Text last_dast_Winner;
    int Player1_dast = 0;  // Tricks of this hand.
    int Player2_dast = 0;
    int sended_Cards = 0;  // Cards of the open trick.
    Card Player1_Use_card;
    Card Player2_Use_card;
    int player1_count = 0;
    int player2_count = 0;
    Cards Player1_Cards;
    Cards cards1;  // Offered to `Player1` in this draw round.
    Cards cards2;
    Cards Player2_Cards;
    Cards All_Cards;  // The undealt deck; never sent.
    int State = ChooseTrump;
    int Player1_Rounds = 0;  // Game points.
    int Player2_Rounds = 0;
    Text Hakem;
    Text Hokm;           // A suit code, or "S", "AS", "N", "AN" for the ways without trump.
    bool Start = false;  // A hand has just been dealt.
    Text Khal;           // The suit led in the open trick.
    bool Player1_picked = false;
    bool Player2_picked = false;
    bool IsProcessingNextRound = false;
    int Targe_Round = 7;
    float Server_time = 0;  // Seconds that the player to move has.
    std::vector<std::string> laqv;
    Cards CardsOutOfPlay;
    bool IsSpectatorData = false;
};
PELMIX_RECORD(Hokm2_Game, "Hokm2_Game", sars_nars, Win_Player, last_nobat, Player1, Player2, Nobat, RoomID,
              last_dast_Winner, Player1_dast, Player2_dast, sended_Cards, Player1_Use_card, Player2_Use_card,
              player1_count, player2_count, Player1_Cards, cards1, cards2, Player2_Cards, All_Cards, State,
              Player1_Rounds, Player2_Rounds, Hakem, Hokm, Start, Khal, Player1_picked, Player2_picked,
              IsProcessingNextRound, Targe_Round, Server_time, laqv, CardsOutOfPlay, IsSpectatorData);

// A move: the trump (state 0), two discards (1), a draw decision in `card.Vaziat` (2) or a card (4).
struct MoveHokm2n {
    Text UserID;
    Text RoomID;
    Card card;
    Text Hokm;
    Cards SelectedCard;
    int State = 0;
};
PELMIX_RECORD(MoveHokm2n, "MoveHokm2n", UserID, RoomID, card, Hokm, SelectedCard, State);

struct Net_Hokm2nMove {
    MoveHokm2n moveHokm2N;
};
PELMIX_RECORD(Net_Hokm2nMove, "Net_Hokm2nMove", moveHokm2N);

// Makes the records above readable by their type names.
void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::hokm2
