/*
 * Picks a robot's move by giving every playable card a score and taking the highest, or now and
 * then the runner-up. RobotPlay filters the hand with IsCardPlayable, takes a snapshot of the game
 * with UnoGameState::Of, and passes both to SelectBestCard, which calls CalculateCardScore for
 * each card. The colour for a wild is chosen separately by RobotColour, from the hand alone.
 * Nothing here changes the game; the result is a ClientActionData like the one a player sends.
 */
#include "games/cards/uno/robot.h"

#include <algorithm>
#include <array>

namespace pelmix::uno {
namespace {

constexpr float WeightNumberMatch = 1.0f;
constexpr float WeightColorMatch = 0.8f;
constexpr float WeightWild = 0.3f;
constexpr float WeightDraw = 1.5f;
constexpr float WeightSkip = 1.2f;
constexpr float WeightReverse = 1.1f;
constexpr float WeightHighNumber = 0.1f;
constexpr float WeightChangeColor = 0.5f;
constexpr float WeightOpponentLowCards = 2.0f;

// Adding count - 1 instead of subtracting 1 keeps the index from going negative: from 0 among 4,
// the step left is 3 % 4 = 3.
int NextIndex(int current, bool turnRight, int count) {
    return turnRight ? (current + 1) % count : (current + count - 1) % count;
}

}  // namespace

UnoGameState UnoGameState::Of(const Game& game, const Client& robot) {
    // MyCards refers to the robot's own hand, so the state must not outlive the game or a change
    // to its clients. The index comes from pointer arithmetic, so `robot` must be an element of
    // game.clients and not a copy.
    UnoGameState state{.MyCards = robot.cards,
                       .LastPlayedCard = game.lastPlayedCard,
                       .Penalty = game.penalty,
                       .TurnDirection = game.turnFromRight,
                       .PlayerCount = static_cast<int>(game.clients.size()),
                       .CurrentPlayerIndex = static_cast<int>(&robot - game.clients.data())};
    for (const Client& client : game.clients) state.OpponentCardCounts.push_back(static_cast<int>(client.cards.size()));
    return state;
}

int CountCardsOfColor(const std::vector<Card>& cards, CardColor color) {
    return static_cast<int>(std::ranges::count(cards, color, &Card::cardColor));
}

CardColor GetDominantColor(const std::vector<Card>& cards) {
    CardColor best = CardColor::Red;
    int bestCount = 0;
    for (const Card& card : cards) {
        if (card.cardColor == CardColor::None) continue;
        const int count = CountCardsOfColor(cards, card.cardColor);
        // The strict comparison keeps the first colour found on equal counts, and Red stays when
        // no card has a colour.
        if (count > bestCount) best = card.cardColor, bestCount = count;
    }
    return best;
}

// A higher score is better. For example red_7 on red_5, with another red in hand, gets 0.7 for its
// number and 0.8 for the colour, 1.5 in all.
float CalculateCardScore(const Card& card, const UnoGameState& state) {
    const int n = state.PlayerCount;
    const int i = state.CurrentPlayerIndex;
    const int next = state.OpponentCardCounts[NextIndex(i, state.TurnDirection, n)];
    const int prev = state.OpponentCardCounts[NextIndex(i, !state.TurnDirection, n)];
    const Card& top = state.LastPlayedCard;

    float score = 0;
    if (state.Penalty >= 1) {
        // Under a penalty a draw card starts from 100, far above the other weights, so the terms
        // below only rank draw cards against each other.
        if (!card.IsDraw()) return -100;
        score = 100;
    } else if (card.IsNumber()) {
        score = WeightHighNumber * card.cardNumber;
        if (card.cardColor == top.cardColor) score += WeightColorMatch;
        if (card.cardNumber == top.cardNumber) score += WeightNumberMatch;
    }
    if (!card.IsNumber()) {
        const int topColour = CountCardsOfColor(state.MyCards, top.cardColor);
        switch (card.cardNumber) {
            case DrawTwo: score += WeightDraw + (next < 3 ? WeightOpponentLowCards : 0); break;
            case Reverse: score += WeightReverse + (prev < next ? WeightChangeColor : -WeightChangeColor); break;
            case Skip: score += WeightSkip + (next < 3 ? WeightOpponentLowCards : 0); break;
            case Wild: score += WeightWild - (topColour >= 1 ? WeightChangeColor : 0); break;
            case WildDrawFour:
                // Worth 4.8 when the next player holds two cards or fewer; otherwise 1.8, or 0.8
                // if the hand still has two cards of the top colour to play.
                score += 1.8f;
                if (next <= 2)
                    score += 3.0f;
                else if (topColour >= 2)
                    score -= 1.0f;
                break;
            default: break;
        }
    }
    // Rewards moving the pile to the colour the hand holds most of; a card already in the top
    // colour gets nothing here.
    if (card.cardColor != CardColor::None && card.cardColor != top.cardColor &&
        card.cardColor == GetDominantColor(state.MyCards)) {
        score += WeightChangeColor;
    }
    // MyCards still includes the card being scored, so a count of 1 means it is the last of its
    // colour.
    if (card.IsNumber() && CountCardsOfColor(state.MyCards, card.cardColor) == 1) score -= 0.3f;
    if (state.MyCards.size() <= 2 && !card.IsNumber()) score -= 0.5f;
    return score;
}

std::optional<Card> SelectBestCard(const UnoGameState& state, const std::vector<Card>& playableCards, Random& random) {
    if (playableCards.empty()) return std::nullopt;
    std::vector<std::pair<float, const Card*>> scored;
    // The pointers lead into playableCards, which stays unchanged until the chosen card is copied
    // out on return.
    for (const Card& card : playableCards) scored.emplace_back(CalculateCardScore(card, state), &card);
    // A stable sort leaves cards with equal scores in hand order, so the choice depends only on
    // the hand and `random`.
    std::ranges::stable_sort(scored, std::greater<>(), &std::pair<float, const Card*>::first);
    // The size test comes first, so a lone card draws nothing from `random` and index 1 is read
    // only when it exists.
    return *scored[scored.size() >= 2 && random.NextDouble() < 0.2 ? 1 : 0].second;
}

CardColor SelectBestColor(const std::vector<Card>& myCards, Random& random) {
    // Among equal counts: red, blue, green, yellow.
    constexpr std::array Preference = {CardColor::Red, CardColor::Blue, CardColor::Green, CardColor::Yellow};
    CardColor best = CardColor::None;
    int bestCount = 0;
    for (const CardColor color : Preference) {
        const int count = CountCardsOfColor(myCards, color);
        if (count > bestCount) best = color, bestCount = count;
    }
    // Reached only when the hand has no card of a named colour, such as a hand of wilds; a wild
    // must still get a real colour.
    return best == CardColor::None ? random.Pick(NamedColors) : best;
}

std::optional<ClientActionData> RobotPlay(const Game& game, const Client& robot, Random& own, Random& chance) {
    std::vector<Card> playable;
    for (const Card& card : robot.cards) {
        if (IsCardPlayable(game, card)) playable.push_back(card);
    }
    if (playable.empty()) return std::nullopt;
    const std::optional<Card> chosen = SelectBestCard(UnoGameState::Of(game, robot), playable, own);
    // RoomId and ClientId are left at their defaults; only the action and the card name are filled
    // in.
    return ClientActionData{.ClientAction = ClientAction::PlayCard,
                            .PlayedCard = chosen ? chosen->cardName : chance.Pick(playable).cardName};
}

ClientActionData RobotColour(const Client& robot, Random& own) {
    return {.ClientAction = ClientAction::SelectColor, .SelectedColor = SelectBestColor(robot.cards, own)};
}

}  // namespace pelmix::uno
