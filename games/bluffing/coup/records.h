// What travels between the Coup server and its tables.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::coup {

inline constexpr char GameKey[] = "coup";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 25;

enum class RequestType {
    Encome = 0,
    ForeignAid = 1,
    Tax = 2,
    Ransom = 3,
    Assault = 4,
    HaveF = 5,
    HaveB = 6,
    HaveS = 7,
    HaveD = 8,
    ChangeMyFaction = 9,
    ChangeOtherFactions = 10,
    Coup = 11,
    Confirm = 12,
    Challenge = 13,
    DestroyCard = 14,
    SelectChangedCard = 15,
    ChangeCard = 16,
    Anarshist = 17,
    TransferBomb = 18,
    NeutralizeBomb = 19,
    Bazras = 20,
    SelectSendedToBazrasCard = 21,
    BazrasReply = 22,
};

enum class GameState {
    Normal = 0,
    WaitForConfirm = 1,
    Callenge = 2,
    WaitForSelectDestroyedCard = 3,
    EndNobat = 4,
    ChangeCard = 5,  // Only the tables know it.
    WaitForSelectCards = 6,
    WaitForSelectCardToSendBazras = 7,
    WaitForBazras = 8,
};

// One decision of a player.
struct CoupClientSendedData {
    Text Name;    // The server puts the sender here.
    Text RoomID;  // The server puts its own room here.
    RequestType Request = RequestType::Encome;
    Text TargetPlayer;
    std::vector<std::string> SelectedCard;
    int CardID = 0;
};
PELMIX_RECORD(CoupClientSendedData, "CoupClientSendedData", Name, RoomID, Request, TargetPlayer, SelectedCard, CardID);

struct CoupPlayer;

// The whole game, or a copy of it prepared for one viewer.
struct CoupGame {
    CoupGame();

    std::vector<CoupPlayer> Players;
    Text RoomID;
    bool Plus = false;
    bool Bazras = false;
    bool Anarshist = false;
    Text Nobat;
    GameState State = GameState::Normal;
    bool NewTime = false;            // A new timed wait begins.
    std::vector<std::string> Cards;  // The deck; a copy holds the full deck as dealt from.
    Text ActivePlayer;
    Text UsedRole1;
    Text UsedRole2;
    bool LastActionResult = false;
    int ActionState = 0;  // 1 announced, 2 outcome, 3 the window closed before a private question.
    bool Challenge = false;
    Text ChallengeStarter;
    Text ChallengeTarget;
    Text ChallengeWinner;
    Text TargetPlayer;
    Text ChallngeWinnerShowedCard;
    Text BazrasSendedCard;
    std::vector<std::vector<std::string>> WinnerOfChallenge;
    std::vector<std::string> ServerSendedCards;
    std::vector<std::string> laqv;
    std::vector<std::string> AnarshistUsedPlayers;  // The last holds the bomb.
    Text NextAnarshistTarget;
    bool EndGame = false;
    Text WinnerPlayer;
};

struct CoupPlayer {
    Text Name;
    std::vector<std::string> Cards;
    std::vector<std::string> DestryedCards;
    int Coin = 2;
    bool Confirm = false;
    int Faction = 0;
    bool Alive = true;
    bool ExitInGame = false;
    int ChangedCardId = -1;
    CoupGame LastSendedData;
};

PELMIX_RECORD(CoupPlayer, "CoupPlayer", Name, Cards, DestryedCards, Coin, Confirm, Faction, Alive, ExitInGame,
              ChangedCardId, LastSendedData);
PELMIX_RECORD(CoupGame, "CoupGame", Players, RoomID, Plus, Bazras, Anarshist, Nobat, State, NewTime, Cards,
              ActivePlayer, UsedRole1, UsedRole2, LastActionResult, ActionState, Challenge, ChallengeStarter,
              ChallengeTarget, ChallengeWinner, TargetPlayer, ChallngeWinnerShowedCard, BazrasSendedCard,
              WinnerOfChallenge, ServerSendedCards, laqv, AnarshistUsedPlayers, NextAnarshistTarget, EndGame,
              WinnerPlayer);

// A player's request as his phone sends it; `serverData` is never read.
struct Net_CoupGameData {
    CoupClientSendedData clientData;
    CoupGame serverData;
};
PELMIX_RECORD(Net_CoupGameData, "Net_CoupGameData", clientData, serverData);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::coup
