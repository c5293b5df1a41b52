// The monopoly board and the state of a game: rents, net worth, building, selling and the checks on a trade offer.
// No clock and no network.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async/date_time.h"

namespace pelmix::monopoly {

inline constexpr int BoardSize = 30;
inline constexpr int ChanceTile = 8;
inline constexpr int JailTile = 15;
inline constexpr int TradeTile = 23;
inline constexpr int StartBonus = 200;
inline constexpr int JailFine = 150;
inline constexpr int JailTurns = 3;
inline constexpr int TopLevel = 3;
inline constexpr int MinPlayers = 2;
inline constexpr int MaxPlayers = 4;
inline constexpr int MaxTradeTiles = 3;  // A side of an offer.
inline constexpr int LeftBalance = -100000;

// A player's time for his turn, for a square's offer, for paying his way out of jail and for making a trade's offer;
// when it runs out the server answers for him.
inline constexpr Duration TurnWait = std::chrono::seconds(30);
inline constexpr Duration OfferWait = std::chrono::seconds(10);
inline constexpr Duration FineWait = std::chrono::seconds(10);
inline constexpr Duration TradeWait = std::chrono::seconds(30);

namespace TurnState {
inline constexpr int Idle = 0;
inline constexpr int Choosing = 1;
inline constexpr int Offered = 2;
inline constexpr int FineOffered = 4;
inline constexpr int Trading = 5;
inline constexpr int Answering = 6;
}  // namespace TurnState

struct MonopolyTile {
    std::string Name;
    int Price = 0;
    int Rent = 0;
    std::array<int, 4> LevelRents{};
    std::string Owner;  // Empty while the bank holds it.
    bool IsPublicProperty = false;
    int Group = -1;
    int UpgradeCost = 0;
    int Level = 0;
};

// Squares 0, 8, 15 and 23 hold no tile.
using Board = std::array<std::optional<MonopolyTile>, BoardSize>;

struct Client {
    std::string Id;
    std::string Name;
    int Index = 0;
    int PawnPosition = 0;
    bool Bankrupt = false;
    int TurnState = TurnState::Idle;
    int Balance = 0;
    int PunishmentTurns = 0;
    bool Rolled6 = false;
    bool ExitInGame = false;
    int ConsecutiveMissedTurns = 0;

    bool InPlay() const { return !Bankrupt && !ExitInGame; }
};

struct Offer {
    int GiveCoins = 0;
    int ReceiveCoins = 0;
    std::vector<int> GiveTiles;
    std::vector<int> ReceiveTiles;
};

struct Game {
    Board Tiles;
    std::vector<Client> clients;
    int clientTurn = 0;
    int targetNetWorth = 10000;
    int rounds = -1;
    int passedRounds = 0;
    int tradeSelectedPlayer = -1;
    // The offer that waits for an answer.
    int tradeOfferGiveAwayBalance = 0;
    int tradeOfferReceiveBalance = 0;
    std::vector<int> tradeOfferGiveAwayTiles;
    std::vector<int> tradeOfferReceiveTiles;

    Client& Current() { return clients[clientTurn]; }
    const Client& Current() const { return clients[clientTurn]; }
    const Client* Find(std::string_view id) const;
    Client* Find(std::string_view id) { return const_cast<Client*>(std::as_const(*this).Find(id)); }
    Offer StoredOffer() const {
        return {tradeOfferGiveAwayBalance, tradeOfferReceiveBalance, tradeOfferGiveAwayTiles, tradeOfferReceiveTiles};
    }
    void StoreOffer(const Offer& offer) {
        tradeOfferGiveAwayBalance = offer.GiveCoins;
        tradeOfferReceiveBalance = offer.ReceiveCoins;
        tradeOfferGiveAwayTiles = offer.GiveTiles;
        tradeOfferReceiveTiles = offer.ReceiveTiles;
    }
    int InPlayCount() const;
};

Board CreateNewTiles();
// A square on the board that holds a tile.
bool HasTile(const Board& board, int index);
// The rent now (`nextLevel` 0) or after one more house (1). The square holds a tile.
int CalculateRent(const Board& board, int index, int nextLevel);
// The tiles of the square's colour group, or all public tiles, in board order.
std::vector<int> GroupOf(const Board& board, int index);
std::vector<int> TilesOwnedBy(const Board& board, std::string_view owner);
int GetNetWorth(const Board& board, const Client& client);
// Tiles of groups he owns whole, at the group's lowest level below the top, in board order.
std::vector<int> GetUpgradableTiles(const Board& board, std::string_view owner);
// 80 % of the price and of the houses, each cut separately.
int SalePrice(const MonopolyTile& tile);
int SellPanelPrice(const MonopolyTile& tile);

// Moves the pawn, wrapping; true when it passed or reached the start.
bool MovePawn(Client& client, int count);

// The active players by net worth, highest first, equal ones in seat order.
std::vector<int> RankByNetWorth(const Game& game);
// His place in that ranking, -1 when he is not in play.
int GetPlayerRank(const Game& game, const Client& client);

// The offer of `ints`: [coins given, coins asked, g, r, g tiles, r tiles], with 0 ≤ g, r ≤ 3, exactly that many
// entries, coins not negative and not both nothing. None for anything else.
std::optional<Offer> ReadOffer(const std::vector<int>& ints);
// The offer still holds between these two: both in play and different, coins within both balances, tile squares
// distinct and each owned by its giver.
bool OfferHolds(const Game& game, const Offer& offer, int opener, int partner);
std::vector<int> OfferInts(const Offer& offer);

}  // namespace pelmix::monopoly
