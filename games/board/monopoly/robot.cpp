/*
 * Picks a robot's moves from the current game, which it reads but does not change, so the caller
 * has to carry out each choice. A turn goes from financial health to either a sale or a build, and
 * a build must also pass a return threshold. Building and ordinary purchases share one cash
 * reserve drawn from the rents of rival tiles, while purchases that block a rival or complete a
 * group use smaller fixed margins. Chance enters only through the two trade functions that take a
 * `Random`.
 */
#include "games/board/monopoly/robot.h"

#include <algorithm>
#include <cmath>

#include "platform/async/random.h"

namespace pelmix::monopoly {
namespace {

// Two dice, although the game moves by one: the robots weigh danger by this table.
constexpr std::array<std::pair<int, float>, 11> DiceProbabilities = {{{2, 1 / 36.f},
                                                                      {3, 2 / 36.f},
                                                                      {4, 3 / 36.f},
                                                                      {5, 4 / 36.f},
                                                                      {6, 5 / 36.f},
                                                                      {7, 6 / 36.f},
                                                                      {8, 5 / 36.f},
                                                                      {9, 4 / 36.f},
                                                                      {10, 3 / 36.f},
                                                                      {11, 2 / 36.f},
                                                                      {12, 1 / 36.f}}};

// A tile the bank holds has an empty owner; without that test it would count as a rival's and
// raise both the reserve and the danger.
bool OwnedByOthers(const Board& board, int i, const Client& robot) {
    return board[i] && !board[i]->Owner.empty() && board[i]->Owner != robot.Id;
}

// The mean includes the robot itself. Players out of the game are skipped, and with nobody in play
// the result is 0 instead of a division by zero.
double AverageNetWorth(const Game& game) {
    double sum = 0;
    int count = 0;
    for (const Client& client : game.clients) {
        if (!client.InPlay()) continue;
        sum += GetNetWorth(game.Tiles, client);
        ++count;
    }
    return count ? sum / count : 0;
}

bool CanAffordWithReserve(const Game& game, const Client& robot, int cost) {
    return robot.Balance - cost >= CalculateRequiredCashReserve(game, robot);
}

}  // namespace

// Without a round limit the stage changes after 10 and 20 rounds. With one it follows the share
// played: of 30 rounds, 9 passed is Early (0.30), 10 is Mid (0.333) and 20 is Late (0.667).
GameStage GetGameStage(const Game& game) {
    if (game.rounds < 1) {
        return game.passedRounds < 10 ? GameStage::Early : game.passedRounds < 20 ? GameStage::Mid : GameStage::Late;
    }
    const float ratio = float(game.passedRounds) / float(game.rounds);
    return ratio < 0.33f ? GameStage::Early : ratio < 0.66f ? GameStage::Mid : GameStage::Late;
}

FinancialHealth EvaluateFinancialHealth(const Game& game, const Client& robot, const AIConfiguration& config) {
    const int worth = GetNetWorth(game.Tiles, robot);
    const double average = AverageNetWorth(game);
    const int floor = int(average * config.CriticalBalancePercent);
    // Has to come before the cash share, which divides by the worth.
    if (worth <= 0) return FinancialHealth::Critical;
    const float cash = float(robot.Balance) / float(worth);
    // With an average worth of 2000 and the default 0.1 the floor is 200 coins, so a balance of
    // 150 is Critical however much the robot's tiles are worth.
    if (robot.Balance < floor || cash < 0.05f) return FinancialHealth::Critical;
    const double share = average > 0 ? worth / average : 0;
    // One shortfall is enough for Weak, but Strong needs both tests: a worth of 1400 against an
    // average of 1000, with 300 in cash, gives shares of 1.4 and 0.21 and passes.
    if (share < 0.7 || cash < 0.1f) return FinancialHealth::Weak;
    return cash > 0.2f && share > 1.3 ? FinancialHealth::Strong : FinancialHealth::Stable;
}

int CalculateMaxPossibleRent(const Game& game, const Client& robot) {
    int highest = 0;
    for (int i = 0; i < BoardSize; ++i) {
        if (OwnedByOthers(game.Tiles, i, robot)) highest = std::max(highest, CalculateRent(game.Tiles, i, 0));
    }
    return highest;
}

// Weighs the rent of each rival square 2 to 12 steps ahead by its chance and cuts the sum to whole
// coins. A single rival tile 7 steps ahead with rent 35 gives 6/36 · 35 = 5.83, so 5.
int CalculateExpectedRentFromPosition(const Game& game, int position, const Client& robot) {
    float sum = 0;
    for (const auto& [steps, chance] : DiceProbabilities) {
        const int square = ((position + steps) % BoardSize + BoardSize) % BoardSize;
        if (OwnedByOthers(game.Tiles, square, robot)) sum += chance * float(CalculateRent(game.Tiles, square, 0));
    }
    return int(sum);
}

// The fixed 150 is the least a robot keeps, even when no rival owns a tile.
int CalculateRequiredCashReserve(const Game& game, const Client& robot) {
    return std::max(CalculateMaxPossibleRent(game, robot),
                    CalculateExpectedRentFromPosition(game, robot.PawnPosition, robot)) +
           150;
}

std::optional<int> FindPropertyToSell(const Game& game, const Client& robot) {
    std::vector<int> owned = TilesOwnedBy(game.Tiles, robot.Id);
    if (owned.empty()) return std::nullopt;
    const auto whole = [&](int i) {
        return std::ranges::all_of(GroupOf(game.Tiles, i), [&](int g) { return game.Tiles[g]->Owner == robot.Id; });
    };
    // The cheapest loss comes first: fewest houses, then tiles outside a wholly owned group, then
    // the lowest price. The stable sort leaves full ties in board order.
    std::ranges::stable_sort(owned, [&](int a, int b) {
        const MonopolyTile& x = *game.Tiles[a];
        const MonopolyTile& y = *game.Tiles[b];
        if (x.Level != y.Level) return x.Level < y.Level;
        if (whole(a) != whole(b)) return !whole(a);
        return x.Price < y.Price;
    });
    return owned.front();
}

BuildDecision EvaluateBuildDecision(const Game& game, const Client& robot, const AIConfiguration& config) {
    const std::vector<int> candidates = GetUpgradableTiles(game.Tiles, robot.Id);
    if (candidates.empty()) return {};
    const int reserve = CalculateRequiredCashReserve(game, robot);
    std::optional<BuildDecision> best;
    for (int i : candidates) {
        const MonopolyTile& tile = *game.Tiles[i];
        // Skipped before the comparison, so a costly tile with the best return cannot hide a
        // cheaper one the robot can pay for.
        if (robot.Balance - tile.UpgradeCost < reserve) continue;
        // Candidates belong to wholly owned groups, so both rents include the level part. Square 1
        // at level 0 goes from 20 to 50: a gain of 30 for a cost of 50, or 0.6.
        const int gain = CalculateRent(game.Tiles, i, 1) - CalculateRent(game.Tiles, i, 0);
        float roi = float(gain) / float(tile.UpgradeCost);
        // This build would reach the top level. The bonus stays in the stored `ROI`, so it also
        // counts against the thresholds in `ExecuteAITurn`.
        if (tile.Level == 2) roi *= config.ThreeHouseBonus;
        // The strict comparison keeps the earliest square on the board when returns are equal.
        if (!best || roi > best->ROI) best = BuildDecision{true, i, roi, gain, tile.UpgradeCost};
    }
    if (!best || best->ROI < 0.2f) return {};
    return *best;
}

// Gives one action per call; the default `TurnChoice` means to roll.
TurnChoice ExecuteAITurn(const Game& game, const Client& robot, const AIConfiguration& config) {
    const FinancialHealth health = EvaluateFinancialHealth(game, robot, config);
    const int reserve = CalculateRequiredCashReserve(game, robot);
    if (health == FinancialHealth::Critical) {
        // A Critical robot never builds. It sells only below 100 coins and if it owns a tile;
        // otherwise it rolls.
        if (robot.Balance <= 99) {
            if (const std::optional<int> tile = FindPropertyToSell(game, robot)) return {TurnChoice::Sell, *tile};
        }
        return {};
    }
    const BuildDecision build = EvaluateBuildDecision(game, robot, config);
    if (!build.ShouldBuild) return {};
    if (health == FinancialHealth::Strong && robot.Balance > 2 * reserve) {
        return build.ROI > 0.4f ? TurnChoice{TurnChoice::Build, build.TileIndex} : TurnChoice{};
    }
    const GameStage stage = GetGameStage(game);
    // The Early threshold equals the minimum in `EvaluateBuildDecision`, so at that stage a build
    // it proposes passes here.
    const float threshold = stage == GameStage::Early ? 0.2f : stage == GameStage::Mid ? 0.3f : 0.4f;
    return build.ROI >= threshold ? TurnChoice{TurnChoice::Build, build.TileIndex} : TurnChoice{};
}

// True when one active rival holds the rest of the group and is worth more than four fifths of the
// robot. The tile must be unowned, so it is the one piece that rival lacks.
bool ShouldBlockOpponent(const Game& game, const Client& robot, int tile) {
    if (!HasTile(game.Tiles, tile) || !game.Tiles[tile]->Owner.empty() || game.Tiles[tile]->IsPublicProperty ||
        game.Tiles[tile]->Group < 0)
        return false;
    const std::vector<int> group = GroupOf(game.Tiles, tile);
    const int mine = GetNetWorth(game.Tiles, robot);
    for (const Client& other : game.clients) {
        if (!other.InPlay() || other.Id == robot.Id) continue;
        const auto held = std::ranges::count_if(group, [&](int g) { return game.Tiles[g]->Owner == other.Id; });
        // trunc(0.8·x) in whole numbers.
        if (size_t(held) + 1 == group.size() && GetNetWorth(game.Tiles, other) > (4 * mine) / 5) return true;
    }
    return false;
}

// The tile itself is passed over, since the robot does not own it yet; all the others in its group
// must already be the robot's.
bool DoesTileCompleteMonopoly(const Game& game, const Client& robot, int tile) {
    if (!HasTile(game.Tiles, tile) || game.Tiles[tile]->IsPublicProperty) return false;
    return std::ranges::all_of(GroupOf(game.Tiles, tile),
                               [&](int g) { return g == tile || game.Tiles[g]->Owner == robot.Id; });
}

bool EvaluateBuyDecision(const Game& game, const Client& robot, int tile) {
    if (!HasTile(game.Tiles, tile)) return false;
    const int price = game.Tiles[tile]->Price;
    // Blocking and completing a group ignore the reserve and the stage; a fixed margin above the
    // price is enough.
    if (ShouldBlockOpponent(game, robot, tile)) return robot.Balance > price + 100;
    if (DoesTileCompleteMonopoly(game, robot, tile)) return robot.Balance > price + 50;
    const GameStage stage = GetGameStage(game);
    // Both tests must pass. For a price of 200 in the Early stage with no rival rents, the reserve
    // asks for 350 coins and the factor for more than 300, so 350 is enough.
    const float factor = stage == GameStage::Early ? 1.5f : stage == GameStage::Mid ? 2.0f : 2.5f;
    return CanAffordWithReserve(game, robot, price) && factor * float(price) < float(robot.Balance);
}

int AnalyzeBoardDanger(const Game& game, const Client& robot) {
    int danger = 0;
    for (int i = 0; i < BoardSize; ++i) {
        // Houses add 50 each on top of the rent: square 1 at level 2 in a rival's whole group
        // counts 110 + 100 = 210.
        if (OwnedByOthers(game.Tiles, i, robot)) danger += CalculateRent(game.Tiles, i, 0) + 50 * game.Tiles[i]->Level;
    }
    return danger;
}

// True means paying to leave jail.
bool EvaluateJailDecision(const Game& game, const Client& robot, const AIConfiguration& config) {
    // 200 coins leave 50 after the fine of 150.
    const bool fit = EvaluateFinancialHealth(game, robot, config) != FinancialHealth::Critical && robot.Balance >= 200;
    if (GetGameStage(game) == GameStage::Early) return fit;
    // From the Mid stage on, a leader facing a dangerous board stays in, where it does not have to
    // move past rival tiles.
    if (GetPlayerRank(game, robot) == 0 && AnalyzeBoardDanger(game, robot) > 500) return false;
    // Stays in when the rent expected on the way out exceeds 30 % of the cash; with 300 coins the
    // limit is 90.
    if (0.3f * float(robot.Balance) < float(CalculateExpectedRentFromPosition(game, JailTile, robot))) return false;
    return fit;
}

std::optional<int> SelectTradePartner(const Game& game, const Client& robot, Random& random) {
    std::vector<int> others;
    for (const Client& client : game.clients) {
        // The seat number must match the player's position in `game.clients`, because
        // `GenerateTradeOffer` uses it as an index.
        if (client.InPlay() && client.Id != robot.Id) others.push_back(client.Index);
    }
    if (others.empty()) return std::nullopt;
    return random.Pick(others);
}

std::optional<std::vector<int>> GenerateTradeOffer(const Game& game, const Client& robot, int partner, Random& random) {
    if (partner < 0 || partner >= int(game.clients.size())) return std::nullopt;
    const std::vector<int> mine = TilesOwnedBy(game.Tiles, robot.Id);
    const std::vector<int> theirs = TilesOwnedBy(game.Tiles, game.clients[partner].Id);
    // Each side puts in one tile, so there is no offer if either has none.
    if (mine.empty() || theirs.empty()) return std::nullopt;
    const int give = random.Pick(mine);
    const int take = random.Pick(theirs);
    // The request is capped by what the partner has: with 80 coins he is asked for at most 80, and
    // with fewer than 50 no offer is made.
    const int coins = std::min(random.Next(50, 251), game.clients[partner].Balance);
    if (coins < 50) return std::nullopt;
    // The layout that `ReadOffer` expects: no coins given, `coins` asked, one tile each way, then
    // the given square before the wanted one.
    return std::vector<int>{0, coins, 1, 1, give, take};
}

bool AcceptsOffer(const Offer& offer) {
    // The fields are named from the offerer's side, so these are the robot's gains. What it would
    // hand over is not weighed, and an offer from `GenerateTradeOffer` always passes because it
    // gives a tile.
    return offer.GiveCoins >= 1 || !offer.GiveTiles.empty();
}

}  // namespace pelmix::monopoly
