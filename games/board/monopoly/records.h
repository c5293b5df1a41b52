// What travels between the monopoly server and its tables: one carrier both ways.
#pragma once

#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::monopoly {

inline constexpr char GameKey[] = "monopoly";
inline constexpr int GameIndex = 27;

enum class ClientActionMonopoly : int {
    RollDice = 0,
    BuyPlace = 1,
    Skip = 2,
    SellPlace = 3,
    ProceedSellPlace = 4,
    PayFine = 5,
    Build = 6,
    ProceedBuild = 7,
    BuildAccept = 8,
    TradeGetPlayerProperties = 9,
    TradeSendOffer = 10,
    TradeAccept = 11,
    CheatGoToTrade = 12,  // Never served: it took the turn holder past any rent to the trade square.
};

enum class ServerActionMonopoly : int {
    ShowMessage = 0,
    ShowSellPanel = 1,
    SetTurn = 2,
    DiceRoll = 3,
    MoveImmediately = 4,
    GameEnded = 5,
    OfferTile = 6,
    UpdateTile = 7,
    OfferPayFine = 8,
    Temporary = 9,
    Jailed = 10,
    UpdateRents = 11,
    PlayerBankrupt = 12,
    ProceedBuild = 13,
    BuildAccept = 14,
    TradeStart = 15,
    TradePlayerProperties = 16,
    TradeOffer = 17,
    TradeSuccess = 18,
    TradeEnd = 19,
};

struct ClientActionDataMonopoly {
    Text RoomId;
    Text ClientId;
    int ClientAction = 0;  // A `ClientActionMonopoly`.
    int intData = 0;
    Array<int> ints;  // The trade offer.
};
PELMIX_RECORD(ClientActionDataMonopoly, "ClientActionDataMonopoly", RoomId, ClientId, ClientAction, intData, ints);

struct ClientDataMonopoly {
    Text id;
    Text name;
    int pawn = 0;  // -1 once bankrupt.
    int balance = 0;
    int jail = 0;  // Jail turns left.
    int net = 0;   // Net worth.
};
PELMIX_RECORD(ClientDataMonopoly, "ClientDataMonopoly", id, name, pawn, balance, jail, net);

struct ServerActionDataMonopoly {
    Text RoomId;
    Text ClientId;  // Whom this copy was packed for.
    Text Turn;
    int ServerAction = 0;  // A `ServerActionMonopoly`.
    std::vector<ClientDataMonopoly> Clients;
    Array<int> ints;
    std::vector<Text> strings;
    Text text;
    Text sfx;       // "b" bought or sold, "r" rent or jail, "f" fine.
    int round = 0;  // Rounds left, -1 without a limit.
    int net = 0;    // The net worth that wins.
    // With every `SetTurn`, and in the state of a table that comes late or back: the owner (empty for none) and level
    // of each of the 30 squares, so that the table is whole.
    std::vector<Text> owners;
    Array<int> levels;
};
PELMIX_RECORD(ServerActionDataMonopoly, "ServerActionDataMonopoly", RoomId, ClientId, Turn, ServerAction, Clients, ints,
              strings, text, sfx, round, net, owners, levels);

struct Net_MonopolyData {
    ClientActionDataMonopoly clientActionData;
    ServerActionDataMonopoly serverActionData;
};
PELMIX_RECORD(Net_MonopolyData, "Net_MonopolyData", clientActionData, serverActionData);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::monopoly
