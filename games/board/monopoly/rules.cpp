/*
 * Builds the board from a fixed table and answers questions about a running game from it. Rents,
 * net worth, upgradable tiles and rankings are worked out afresh from owners, levels and balances
 * on each call, so there is no stored total to update after a change. `CalculateRent` and
 * `GroupOf` read their square without a check, so callers must know it holds a tile, for instance
 * through `HasTile`. A trade offer arrives as plain integers, gets its shape checked by
 * `ReadOffer` and is then held against the game by `OfferHolds`; `OfferInts` writes the same
 * layout back.
 */
#include "games/board/monopoly/rules.h"

#include <algorithm>
#include <set>

namespace pelmix::monopoly {
namespace {

// The fixed part of a tile. Owner and level are missing because they change during play and start
// from the defaults of `MonopolyTile`.
struct TileRow {
    int Index;
    const char* Name;
    bool Public;
    int Group;
    int Price;
    int Rent;
    int UpgradeCost;
    // Indexed by level and added to twice the base rent, hence the 0 at level 0 in the coloured
    // rows.
    std::array<int, 4> LevelRents;
};

// Coloured groups have two or three tiles. Public rows have group -1 and no upgrade cost, so code
// that divides by that cost must leave them out.
constexpr TileRow BoardTable[] = {
    {1, "مولوی", false, 0, 100, 10, 50, {0, 30, 90, 160}},
    {2, "خانی‌آباد", false, 0, 100, 10, 50, {0, 30, 90, 160}},
    {3, "شوش", false, 0, 100, 10, 50, {0, 30, 90, 160}},
    {4, "فرودگاه مهرآباد", true, -1, 100, 35, 0, {}},
    {5, "منیریه", false, 1, 150, 15, 80, {0, 60, 150, 350}},
    {6, "امیریه", false, 1, 150, 15, 80, {0, 60, 150, 350}},
    {7, "میدان انقلاب", false, 1, 150, 15, 80, {0, 60, 150, 350}},
    {9, "پیروزی", false, 2, 180, 20, 90, {0, 60, 160, 360}},
    {10, "نارمک", false, 2, 180, 20, 90, {0, 60, 160, 360}},
    {11, "ایستگاه راه آهن تهران", true, -1, 150, 35, 0, {}},
    {12, "گیشا", false, 3, 200, 30, 120, {0, 80, 190, 570}},
    {13, "امیرآباد", false, 3, 200, 30, 120, {0, 80, 190, 570}},
    {14, "یوسف‌آباد", false, 3, 200, 30, 120, {0, 80, 190, 570}},
    {16, "عباس‌آباد", false, 4, 250, 35, 140, {0, 130, 250, 520}},
    {17, "مطهری", false, 4, 250, 35, 140, {0, 130, 250, 520}},
    {18, "ونک", false, 4, 250, 35, 140, {0, 130, 250, 520}},
    {19, "پایانه اتوبوسرانی بیهقی", true, -1, 200, 35, 0, {}},
    {20, "شهرک غرب", false, 5, 300, 40, 170, {0, 150, 300, 750}},
    {21, "سعادت‌آباد", false, 5, 300, 40, 170, {0, 150, 300, 750}},
    {22, "پونک", false, 5, 300, 40, 170, {0, 150, 300, 750}},
    {24, "پاسداران", false, 6, 350, 45, 200, {0, 140, 350, 650}},
    {25, "فرمانیه", false, 6, 350, 45, 200, {0, 140, 350, 650}},
    {26, "دریاچه چیتگر", true, -1, 250, 35, 0, {}},
    {27, "نیاوران", false, 7, 450, 70, 200, {0, 200, 500, 900}},
    {28, "الهیه", false, 7, 450, 70, 200, {0, 200, 500, 900}},
    {29, "زعفرانیه", false, 7, 450, 80, 200, {0, 200, 500, 900}},
};

// All public tiles form one group whatever their `Group` holds, and none of them ever matches a
// coloured tile.
bool SameGroup(const MonopolyTile& a, const MonopolyTile& b) {
    return a.IsPublicProperty ? b.IsPublicProperty : (!b.IsPublicProperty && a.Group == b.Group);
}

}  // namespace

// An empty id finds nobody. The pointer leads into `clients`, so adding or removing players can
// invalidate it.
const Client* Game::Find(std::string_view id) const {
    for (const Client& client : clients) {
        if (!id.empty() && client.Id == id) return &client;
    }
    return nullptr;
}

int Game::InPlayCount() const {
    return int(std::ranges::count_if(clients, &Client::InPlay));
}

// Squares without a row stay empty optionals; the others start with no owner and at level 0.
Board CreateNewTiles() {
    Board board;
    for (const TileRow& row : BoardTable) {
        board[row.Index] = MonopolyTile{.Name = row.Name,
                                        .Price = row.Price,
                                        .Rent = row.Rent,
                                        .LevelRents = row.LevelRents,
                                        .IsPublicProperty = row.Public,
                                        .Group = row.Group,
                                        .UpgradeCost = row.UpgradeCost};
    }
    return board;
}

bool HasTile(const Board& board, int index) {
    // The range tests must come first, as they guard the array access.
    return index >= 0 && index < BoardSize && board[index].has_value();
}

int CalculateRent(const Board& board, int index, int nextLevel) {
    const MonopolyTile& tile = *board[index];
    if (tile.IsPublicProperty) {
        const auto count = std::ranges::count_if(
            board, [&](const auto& other) { return other && other->IsPublicProperty && other->Owner == tile.Owner; });
        // The count includes the tile itself. An owner of three public tiles charges 3 · 35 = 105
        // on each; `nextLevel` has no effect here.
        return count > 1 ? int(count) * tile.Rent : tile.Rent;
    }
    // Unowned tiles are reckoned as if one owner held them all, as the rent rule stands.
    const bool whole = std::ranges::none_of(board, [&](const auto& other) {
        return other && !other->IsPublicProperty && other->Group == tile.Group && other->Owner != tile.Owner;
    });
    // Houses count only in a whole group: square 5 at level 2 charges 2 · 15 + 150 = 180 there,
    // but just 15 once another owner holds part of the group.
    if (!whole) return tile.Rent;
    // Keeps the index inside the four entries when a top-level tile is asked for its next level.
    const int level = std::clamp(tile.Level + nextLevel, 0, TopLevel);
    return 2 * tile.Rent + tile.LevelRents[level];
}

std::vector<int> GroupOf(const Board& board, int index) {
    std::vector<int> group;
    for (int i = 0; i < BoardSize; ++i) {
        if (board[i] && SameGroup(*board[index], *board[i])) group.push_back(i);
    }
    return group;
}

std::vector<int> TilesOwnedBy(const Board& board, std::string_view owner) {
    std::vector<int> owned;
    for (int i = 0; i < BoardSize; ++i) {
        // Without the empty-owner test, an empty id would collect all the bank's tiles.
        if (board[i] && !owner.empty() && board[i]->Owner == owner) owned.push_back(i);
    }
    return owned;
}

int GetNetWorth(const Board& board, const Client& client) {
    int worth = client.Balance;
    // Tiles count at full price and houses at full cost: square 5 at level 2 adds 150 + 2 · 80 =
    // 310.
    for (int i : TilesOwnedBy(board, client.Id)) worth += board[i]->Price + board[i]->UpgradeCost * board[i]->Level;
    return worth;
}

std::vector<int> GetUpgradableTiles(const Board& board, std::string_view owner) {
    std::vector<int> offered;
    std::set<int> seen;
    for (int i : TilesOwnedBy(board, owner)) {
        const MonopolyTile& tile = *board[i];
        // Each group is handled once, at its first owned tile; otherwise its squares would be
        // offered several times.
        if (tile.IsPublicProperty || !seen.insert(tile.Group).second) continue;
        const std::vector<int> group = GroupOf(board, i);
        if (!std::ranges::all_of(group, [&](int g) { return board[g]->Owner == owner; })) continue;
        int lowest = TopLevel;
        for (int g : group) lowest = std::min(lowest, board[g]->Level);
        if (lowest >= TopLevel) continue;
        for (int g : group) {
            // Keeps building even: with levels 1, 1 and 2 only the two tiles at level 1 are
            // offered, and the third waits until they catch up.
            if (board[g]->Level == lowest) offered.push_back(g);
        }
    }
    std::ranges::sort(offered);
    return offered;
}

// Whole numbers, so 80 % is exact: no rounding of a float can take a coin off.
int SalePrice(const MonopolyTile& tile) {
    // Square 5 at level 2 brings 128 for the houses and 120 for the tile, 248 in all.
    // `GetNetWorth` counts it as 310, so selling at this price lowers the worth by 62.
    return (4 * tile.UpgradeCost * tile.Level) / 5 + SellPanelPrice(tile);
}

// Looks at the tile's price alone, so it equals `SalePrice` only while there are no houses.
int SellPanelPrice(const MonopolyTile& tile) {
    return (4 * tile.Price) / 5;
}

bool MovePawn(Client& client, int count) {
    const int old = client.PawnPosition;
    client.PawnPosition = ((old + count) % BoardSize + BoardSize) % BoardSize;
    // A smaller square number means the pawn wrapped, which holds for forward moves of 1 to 29
    // steps: from 28, 5 steps lead to 3, and from 27, 3 steps lead to 0; both return true.
    return client.PawnPosition < old;
}

std::vector<int> RankByNetWorth(const Game& game) {
    std::vector<int> ranked;
    for (const Client& client : game.clients) {
        if (client.InPlay()) ranked.push_back(client.Index);
    }
    // Seat numbers serve as positions in `game.clients`, so the two must agree. The stable sort is
    // what keeps equal players in seat order.
    std::ranges::stable_sort(ranked, std::greater(),
                             [&](int seat) { return GetNetWorth(game.Tiles, game.clients[seat]); });
    return ranked;
}

// The leader has rank 0, the value `EvaluateJailDecision` tests for.
int GetPlayerRank(const Game& game, const Client& client) {
    const std::vector<int> ranked = RankByNetWorth(game);
    const auto at = std::ranges::find(ranked, client.Index);
    return at == ranked.end() ? -1 : int(at - ranked.begin());
}

// Checks the shape only; it knows nothing of balances or owners, so a result still needs
// `OfferHolds`.
std::optional<Offer> ReadOffer(const std::vector<int>& ints) {
    if (ints.size() < 4) return std::nullopt;
    const int give = ints[2];
    const int receive = ints[3];
    // The counts are bounded before they are added below, so the sum can neither overflow nor be
    // negative.
    if (ints[0] < 0 || ints[1] < 0 || give < 0 || receive < 0 || give > MaxTradeTiles || receive > MaxTradeTiles)
        return std::nullopt;
    // {0, 120, 1, 1, 5, 9} passes with 4 + 1 + 1 = 6 entries; one more or one fewer is refused.
    if (ints.size() != size_t(4 + give + receive)) return std::nullopt;
    if (ints[0] == 0 && ints[1] == 0 && give == 0 && receive == 0) return std::nullopt;
    Offer offer{.GiveCoins = ints[0], .ReceiveCoins = ints[1]};
    offer.GiveTiles.assign(ints.begin() + 4, ints.begin() + 4 + give);
    offer.ReceiveTiles.assign(ints.begin() + 4 + give, ints.end());
    return offer;
}

// Balances and owners can change while an offer waits, so the answer is only good for the state it
// was asked about.
bool OfferHolds(const Game& game, const Offer& offer, int opener, int partner) {
    const int seats = int(game.clients.size());
    if (opener < 0 || partner < 0 || opener >= seats || partner >= seats || opener == partner) return false;
    const Client& from = game.clients[opener];
    const Client& to = game.clients[partner];
    if (!from.InPlay() || !to.InPlay()) return false;
    // A player with a negative balance fails here even when his side gives 0 coins.
    if (offer.GiveCoins < 0 || offer.ReceiveCoins < 0 || offer.GiveCoins > from.Balance ||
        offer.ReceiveCoins > to.Balance)
        return false;
    // One set serves both sides, so a square listed twice is refused wherever the repeat stands.
    std::set<int> squares;
    const auto owned = [&](const std::vector<int>& tiles, const std::string& owner) {
        return std::ranges::all_of(tiles, [&](int i) {
            // The order matters: `HasTile` guards the access to the tile, and a square enters the
            // set only after its owner is confirmed.
            return HasTile(game.Tiles, i) && game.Tiles[i]->Owner == owner && squares.insert(i).second;
        });
    };
    return owned(offer.GiveTiles, from.Id) && owned(offer.ReceiveTiles, to.Id);
}

// The reverse of `ReadOffer`. It applies no limits, so an empty offer or one with more than three
// tiles a side is written out but would not be read back.
std::vector<int> OfferInts(const Offer& offer) {
    std::vector<int> ints{offer.GiveCoins, offer.ReceiveCoins, int(offer.GiveTiles.size()),
                          int(offer.ReceiveTiles.size())};
    ints.insert(ints.end(), offer.GiveTiles.begin(), offer.GiveTiles.end());
    ints.insert(ints.end(), offer.ReceiveTiles.begin(), offer.ReceiveTiles.end());
    return ints;
}

}  // namespace pelmix::monopoly
