// How a robot chooses its card and its colour.
#pragma once

#include <optional>
#include <vector>

#include "games/cards/uno/rules.h"

namespace pelmix::uno {

// What a robot sees when it decides.
struct UnoGameState {
    const std::vector<Card>& MyCards;
    Card LastPlayedCard;
    int Penalty = 0;
    bool TurnDirection = false;
    int PlayerCount = 0;
    int CurrentPlayerIndex = 0;           // Its own position.
    std::vector<int> OpponentCardCounts;  // Every position's hand, its own included.

    static UnoGameState Of(const Game& game, const Client& robot);
};

float CalculateCardScore(const Card& card, const UnoGameState& state);
// The best, or about one time in five the second best; null with nothing to play.
std::optional<Card> SelectBestCard(const UnoGameState& state, const std::vector<Card>& playableCards, Random& random);
// The card that the robot at turn plays, or none when he can play nothing; `own` is the robots' chance.
std::optional<ClientActionData> RobotPlay(const Game& game, const Client& robot, Random& own, Random& chance);
// The colour that the robot names for his wild card.
ClientActionData RobotColour(const Client& robot, Random& own);
CardColor SelectBestColor(const std::vector<Card>& myCards, Random& random);
// The colour with most cards, the earliest in the hand among equals; red for a hand of wilds.
CardColor GetDominantColor(const std::vector<Card>& cards);
int CountCardsOfColor(const std::vector<Card>& cards, CardColor color);

}  // namespace pelmix::uno
