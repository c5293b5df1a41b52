// The state of a game of Hearts and the rules of passing, playing and scoring. No clock, no network.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/cards/hearts/records.h"
#include "platform/async/date_time.h"
#include "platform/async/random.h"

namespace pelmix::hearts {

// A player's time for a card, in seconds. Each turn that runs out on him takes five off his next, down to the
// shortest; a card of his own gives him the whole time again.
inline constexpr int TurnSeconds = 10;
inline constexpr int ShortestTurnSeconds = 5;
// The time for choosing the three cards to pass.
inline constexpr Duration PassingTime = std::chrono::seconds(10);

using Cards = std::vector<Card>;

// The cards as a player names them: "آس دل، ۱۰ پیک".
std::string PersianNames(const Cards& cards);

struct Seat {
    std::string Id;
    int Index = 0;
    Cards Hand;  // In dealing order; received cards at the end.
    int RoundPoints = 0;
    int TotalPoints = 0;
    int RemainingTurnTime = TurnSeconds;  // Seconds for his next turn.
    std::optional<Cards> CardsToPass;     // Null until he has passed.
};

struct Game {
    std::vector<Seat> Seats;
    int TargetPoints = 105;
    int LastTrickWinner = 0;
    int CurrentTurn = 0;
    bool TurnOpen = false;  // TurnChanged has gone out and the seat has not played yet.
    std::optional<Suit> LeadingSuit;
    int TrickCount = 0;
    bool HeartsBroken = false;
    int RoundCount = -1;
    PassDirection Direction = PassDirection::None;
    std::array<Card, SeatCount> PlayedCards{};
    bool CardPassProceeded = false;
};

// The players in their seats, before the first deal.
Game NewGame(const std::vector<std::string>& players, int targetPoints);
std::vector<std::string> IdsOf(const Game& game, const std::vector<int>& seats);
Cards AllCards();
bool IsPointCard(const Card& card);
int PointsOf(const Card& card);
// Round 0 passes to the next seat, then to the previous, across, and not at all.
PassDirection PassDirectionForRound(int round);
// The seat whose cards this one receives; null without passing.
std::optional<int> CardSourceIndex(int seat, PassDirection direction);

// A new round: empty slots and hands, then the shuffled deck dealt round the table.
void StartRound(Game& game, Random& random);
// Null when the pass is refused, with the reason.
std::optional<std::string> PassCards(Game& game, int seat, const std::optional<Cards>& cards);
bool AllPassed(const Game& game);
// Takes the passed cards out and hands each seat those of its giver; the holder of the two of clubs leads.
void ExchangePassedCards(Game& game);

// In hand order.
Cards PlayableCards(const Game& game, int seat);
// False when refused: not his open turn, not his card, or not allowed now.
bool PlayCard(Game& game, int seat, const Card& card);
bool TrickComplete(const Game& game);
// The turn passes to the next seat, which may play now.
void OpenNextTurn(Game& game);
// The last trick's winner leads the next, on an empty table.
void OpenNextTrick(Game& game);
bool RoundPlayed(const Game& game);
// Whether the card played breaks hearts now.
bool BreaksHearts(Game& game, const Card& card);
// A card of his own gives a person his whole time again; one played for him shortens his next.
void TimeAfterPlay(Seat& seat, bool ownMove);
// Scores the full trick for its winner and empties it; gives the winner and the trick's points.
std::pair<int, int> ResolveTrick(Game& game);
// Moves the round's points to the totals, the moon shot given to the others.
void ScoreRound(Game& game);
// Seat order among equal totals; lowest first.
std::vector<int> Leaderboard(const Game& game);
bool GameOver(const Game& game);
std::vector<int> Winners(const Game& game);

}  // namespace pelmix::hearts
