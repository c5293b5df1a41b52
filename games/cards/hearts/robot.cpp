/*
 * Chooses cards for a seat without its player's own move: three to pass, or one to play, by score
 * or by lot. The scoring path weighs each card that PlayableCards allows and takes the lowest
 * score. Passing writes the seat's CardsToPass, whereas choosing a card leaves the game as it was,
 * so the caller still has to play it.
 */
#include "games/cards/hearts/robot.h"

#include <algorithm>

#include "protocol/game_types.h"

namespace pelmix::hearts {

double EvaluateAutoplayCardScore(const Card& card, const Game& game, int seat, const Cards& playable) {
    const Cards& hand = game.Seats[seat].Hand;
    const double v = card.GetValue();
    bool pointsOnTrick = false;
    bool anyOnTrick = false;
    int high = 0;
    for (const Card& played : game.PlayedCards) {
        if (played.IsEmpty()) continue;
        anyOnTrick = true;
        pointsOnTrick |= IsPointCard(played);
        if (played.Suit == game.LeadingSuit) high = std::max(high, played.GetValue());
    }
    const double sameSuit = static_cast<double>(std::ranges::count(hand, card.Suit, &Card::Suit));
    const bool isHeart = card.Suit == Suit::Heart;

    // With nothing on the table the card leads, and low cards from long suits score best: a value
    // of 4 outside hearts, from a suit of five, gives 1.5 * 4 - 25 = -19. The large additions hold
    // back hearts, the queen and high spades while other cards remain.
    if (!game.LeadingSuit || !anyOnTrick) {
        double score = 1.5 * v;
        if (isHeart) {
            score += 200;
            const bool other = std::ranges::any_of(playable, [](const Card& c) { return c.Suit != Suit::Heart; });
            if (!game.HeartsBroken && other) score += 4000;
        }
        if (card == QueenOfSpades) score += 3000;
        score -= 5 * sameSuit;
        if (card.Suit == Suit::Spade && v >= 11) score += 500;
        return score;
    }
    if (card.Suit == *game.LeadingSuit) {
        // Among cards that stay under the highest, the largest is preferred: against a high of 10,
        // a 9 scores 1 - 0.9 = 0.1 and a 4 scores 6 - 0.4 = 5.6.
        double score = v > high ? v + (pointsOnTrick ? 5000 : 3000) : (high - v) - 0.1 * v;
        return score + (isHeart ? 10 : 0);
    }
    if (card == QueenOfSpades) return -200;
    if (isHeart) return pointsOnTrick ? 200 - v : -v;
    // Short suits go first: a 9 held alone scores 1019, a 5 from a pair 1025.
    return 1000 + v + 10 * sameSuit;
}

Card ChooseBestAutoplayCard(const Game& game, int seat, Random& random) {
    const Cards playable = PlayableCards(game, seat);
    if (playable.empty()) {
        const Cards& hand = game.Seats[seat].Hand;
        return hand.empty() ? Card() : random.Pick(hand);
    }
    const Card* best = nullptr;
    double bestScore = 0;
    for (const Card& card : playable) {
        const double score = EvaluateAutoplayCardScore(card, game, seat, playable);
        // Scores can be negative, so the starting 0 must not be compared before a first card is
        // held.
        if (!best || score < bestScore || (score == bestScore && card.GetValue() < best->GetValue())) {
            best = &card;
            bestScore = score;
        }
    }
    return *best;
}

Cards RandomPass(const Cards& hand, Random& random) {
    Cards shuffled = hand;
    random.Shuffle(shuffled);
    shuffled.resize(std::min<std::size_t>(3, shuffled.size()));
    return shuffled;
}

void PassForRobots(Game& game, Random& random) {
    for (const Seat& seat : game.Seats) {
        // In a round without passing StartRound has stored an empty set, so the robots are
        // skipped.
        if (IsRobotId(seat.Id) && !seat.CardsToPass && !game.CardPassProceeded) {
            PassCards(game, seat.Index, RandomPass(seat.Hand, random));
        }
    }
}

void PassForIdlers(Game& game, Random& random) {
    for (Seat& seat : game.Seats) {
        if (!seat.CardsToPass || seat.CardsToPass->size() != 3) seat.CardsToPass = RandomPass(seat.Hand, random);
    }
}

Card IdleCard(const Game& game, Random& random) {
    Cards allowed = PlayableCards(game, game.CurrentTurn);
    if (allowed.empty()) allowed = game.Seats[game.CurrentTurn].Hand;
    return random.Pick(allowed);
}

}  // namespace pelmix::hearts
