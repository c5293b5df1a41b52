// What a robot decides from the state of the game: its turn's strategy, buying, the fine and its trade offer.
// Nothing is remembered between decisions.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "games/board/monopoly/rules.h"

namespace pelmix {
class Random;
}

namespace pelmix::monopoly {

// Squares that pawns often reach; kept with the tuning, though no decision reads it yet.
inline constexpr std::array<int, 8> HighTrafficTiles = {12, 13, 14, 17, 18, 19, 24, 25};

struct AIConfiguration {
    float CriticalBalancePercent = 0.1f;
    float WeakBalancePercent = 0.25f;
    float StrongBalancePercent = 0.5f;
    float MinCashReservePercent = 0.15f;
    float SafeCashReservePercent = 0.25f;
    float AggressiveRiskMultiplier = 1.5f;
    float DefensiveRiskMultiplier = 0.5f;
    float ThreeHouseBonus = 2.0f;
    float MonopolyCompletionBonus = 3.0f;
};

enum class FinancialHealth { Critical = 0, Weak = 1, Stable = 2, Strong = 3 };
enum class GameStage { Early = 0, Mid = 1, Late = 2 };

struct BuildDecision {
    bool ShouldBuild = false;
    int TileIndex = -1;
    float ROI = 0;
    int RentIncrease = 0;
    int Cost = 0;
};

// What a robot does at the start of its turn.
struct TurnChoice {
    enum Kind { Roll, Sell, Build } What = Roll;
    int TileIndex = -1;
};

GameStage GetGameStage(const Game& game);
FinancialHealth EvaluateFinancialHealth(const Game& game, const Client& robot, const AIConfiguration& config = {});
int CalculateMaxPossibleRent(const Game& game, const Client& robot);
int CalculateExpectedRentFromPosition(const Game& game, int position, const Client& robot);
int CalculateRequiredCashReserve(const Game& game, const Client& robot);
std::optional<int> FindPropertyToSell(const Game& game, const Client& robot);
BuildDecision EvaluateBuildDecision(const Game& game, const Client& robot, const AIConfiguration& config = {});
TurnChoice ExecuteAITurn(const Game& game, const Client& robot, const AIConfiguration& config = {});
bool ShouldBlockOpponent(const Game& game, const Client& robot, int tile);
bool DoesTileCompleteMonopoly(const Game& game, const Client& robot, int tile);
bool EvaluateBuyDecision(const Game& game, const Client& robot, int tile);
int AnalyzeBoardDanger(const Game& game, const Client& robot);
bool EvaluateJailDecision(const Game& game, const Client& robot, const AIConfiguration& config = {});
// A seat, or none when nobody else is in play.
std::optional<int> SelectTradePartner(const Game& game, const Client& robot, Random& random);
std::optional<std::vector<int>> GenerateTradeOffer(const Game& game, const Client& robot, int partner, Random& random);
// A robot asked to answer takes any offer that gives it a coin or a tile.
bool AcceptsOffer(const Offer& offer);

}  // namespace pelmix::monopoly
