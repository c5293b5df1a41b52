/*
 * Keeps the whole state of a game in one Game value and changes it step by step. StartRound deals,
 * PassCards records each seat's choice and ExchangePassedCards moves the cards and finds the first
 * leader. Each trick then begins with OpenNextTrick, takes four rounds of OpenNextTurn and
 * PlayCard, and ends in ResolveTrick. When the hands are empty, ScoreRound moves the points to the
 * totals, from which GameOver, Winners and Leaderboard read.
 */
#include "games/cards/hearts/rules.h"

#include <algorithm>

#include "games/kit/cards/card.h"

namespace pelmix::hearts {

std::string PersianNames(const Cards& cards) {
    static constexpr cards::CardSuit Suits[] = {cards::CardSuit::Clubs, cards::CardSuit::Diamonds,
                                                cards::CardSuit::Hearts, cards::CardSuit::Spades};
    cards::Hand hand;
    // The kit has its own constant for the ace, so pip 1 is translated and the other pips go over
    // unchanged.
    for (const Card& card : cards)
        hand.push_back({Suits[static_cast<int>(card.Suit) % 4], card.Pip == 1 ? cards::Ace : card.Pip});
    return cards::PersianNames(hand);
}

Cards AllCards() {
    Cards deck;
    for (const Suit suit : {Suit::Club, Suit::Diamond, Suit::Heart, Suit::Spade}) {
        for (int pip = 1; pip <= 13; ++pip) deck.push_back({suit, pip});
    }
    return deck;
}

bool IsPointCard(const Card& card) {
    return card.Suit == Suit::Heart || card == QueenOfSpades;
}

// A full deck is worth 13 + 13 = 26, the total by which ScoreRound recognises a seat that took
// everything.
int PointsOf(const Card& card) {
    return card == QueenOfSpades ? 13 : card.Suit == Suit::Heart ? 1 : 0;
}

PassDirection PassDirectionForRound(int round) {
    constexpr PassDirection Order[] = {PassDirection::Next, PassDirection::Previous, PassDirection::Opposite,
                                       PassDirection::None};
    // RoundCount starts at -1 and StartRound raises it before asking, so the first deal is round
    // 0. Round 5 gives 5 % 4 = 1, Previous.
    return Order[round % 4];
}

std::optional<int> CardSourceIndex(int seat, PassDirection direction) {
    switch (direction) {
        // When all give to the next seat, each receives from the one before: seat 0 takes from (0
        // + 3) % 4 = 3.
        case PassDirection::Next: return (seat + 3) % 4;
        case PassDirection::Opposite: return (seat + 2) % 4;
        case PassDirection::Previous: return (seat + 1) % 4;
        default: return std::nullopt;
    }
}

void StartRound(Game& game, Random& random) {
    game.CardPassProceeded = false;
    game.PlayedCards = {};
    game.HeartsBroken = false;
    game.TrickCount = 0;
    game.TurnOpen = false;
    game.LeadingSuit.reset();
    ++game.RoundCount;
    game.Direction = PassDirectionForRound(game.RoundCount);
    Cards deck = AllCards();
    random.Shuffle(deck);
    for (Seat& seat : game.Seats) {
        seat.Hand.clear();
        seat.RoundPoints = 0;
        seat.RemainingTurnTime = TurnSeconds;
        seat.CardsToPass.reset();
        // An empty set counts as having passed, so AllPassed holds at once when the round has no
        // passing.
        if (game.Direction == PassDirection::None) seat.CardsToPass = Cards();
    }
    for (int i = 0; i < std::ssize(deck); ++i) game.Seats[i % SeatCount].Hand.push_back(deck[i]);
}

namespace {

bool Holds(const Cards& hand, const Card& card) {
    return std::ranges::find(hand, card) != hand.end();
}

}  // namespace

// An empty result means the pass was accepted; a string is the reason for refusing it. The cards
// are only recorded here and stay in the hand until ExchangePassedCards.
std::optional<std::string> PassCards(Game& game, int seat, const std::optional<Cards>& cards) {
    Seat& player = game.Seats[seat];
    const std::string who = "Client[" + std::to_string(seat) + "]";
    if (player.CardsToPass || game.CardPassProceeded) return who + " already passed cards";
    if (!cards || cards->size() != 3) return who + " must pass exactly 3 cards";
    for (const Card& card : *cards) {
        if (!Holds(player.Hand, card)) return who + " must pass their own cards";
    }
    const Cards& c = *cards;
    // A repeated card would leave the giver's hand once but reach the receiver twice, and the deck
    // would no longer add up.
    if (c[0] == c[1] || c[0] == c[2] || c[1] == c[2]) return who + " cannot pass the same card twice";
    player.CardsToPass = c;
    return std::nullopt;
}

bool AllPassed(const Game& game) {
    return std::ranges::all_of(game.Seats, [](const Seat& seat) { return seat.CardsToPass.has_value(); });
}

// Needed in a round without passing as well: no card moves then, but the first leader is still
// found here, through the two of clubs.
void ExchangePassedCards(Game& game) {
    game.CardPassProceeded = true;
    for (Seat& seat : game.Seats) {
        for (const Card& card : seat.CardsToPass.value_or(Cards())) std::erase(seat.Hand, card);
    }
    for (Seat& seat : game.Seats) {
        if (const auto source = CardSourceIndex(seat.Index, game.Direction)) {
            for (const Card& card : game.Seats[*source].CardsToPass.value_or(Cards())) seat.Hand.push_back(card);
        }
        if (Holds(seat.Hand, TwoOfClubs)) game.LastTrickWinner = seat.Index;
    }
}

// Holding the two of clubs leaves no choice. Otherwise the leading suit is followed, or point
// cards are held back from a lead until hearts are broken.
Cards PlayableCards(const Game& game, int seat) {
    const Cards& hand = game.Seats[seat].Hand;
    if (Holds(hand, TwoOfClubs)) return {TwoOfClubs};
    Cards playable;
    const auto keep = [&](auto rule) {
        for (const Card& card : hand) {
            if (rule(card)) playable.push_back(card);
        }
    };
    if (game.LeadingSuit) {
        keep([&](const Card& card) { return card.Suit == *game.LeadingSuit; });
    } else if (!game.HeartsBroken) {
        keep([](const Card& card) { return !IsPointCard(card); });
    }
    // Nothing kept means no rule binds: the suit is not held, hearts may be led, or only point
    // cards are left to lead.
    if (playable.empty()) playable = hand;
    if (game.TrickCount == 1) {
        Cards clean;
        std::ranges::copy_if(playable, std::back_inserter(clean), [](const Card& card) { return !IsPointCard(card); });
        // The first trick also bars point cards from a seat that cannot follow suit, unless it has
        // nothing else.
        return clean.empty() ? hand : clean;
    }
    return playable;
}

// All checks come before any change, so a refused card leaves the game untouched. A played card
// closes the turn, and OpenNextTurn must open the next one. Breaking hearts is recorded
// separately, by BreaksHearts.
bool PlayCard(Game& game, int seat, const Card& card) {
    if (!game.TurnOpen || seat != game.CurrentTurn || !game.PlayedCards[seat].IsEmpty()) return false;
    Seat& player = game.Seats[seat];
    if (!Holds(player.Hand, card) || !Holds(PlayableCards(game, seat), card)) return false;
    game.TurnOpen = false;
    game.PlayedCards[seat] = card;
    std::erase(player.Hand, card);
    if (!game.LeadingSuit) game.LeadingSuit = card.Suit;
    return true;
}

bool TrickComplete(const Game& game) {
    return std::ranges::none_of(game.PlayedCards, &Card::IsEmpty);
}

// Call it only on a full trick: the leader's card then matches LeadingSuit, so a winner is found.
// Cards of other suits add points but cannot win: a 5 and a king of clubs, the queen of spades and
// a heart give the king's seat 14.
std::pair<int, int> ResolveTrick(Game& game) {
    int winner = -1;
    int points = 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        const Card& card = game.PlayedCards[seat];
        points += PointsOf(card);
        if (card.Suit == game.LeadingSuit && (winner < 0 || card.GetValue() > game.PlayedCards[winner].GetValue())) {
            winner = seat;
        }
    }
    game.Seats[winner].RoundPoints += points;
    game.LastTrickWinner = winner;
    game.PlayedCards = {};
    return {winner, points};
}

void ScoreRound(Game& game) {
    for (const Seat& shooter : game.Seats) {
        if (shooter.RoundPoints != 26) continue;
        for (Seat& seat : game.Seats) seat.RoundPoints = seat.Index == shooter.Index ? 0 : 26;
        // The others now hold 26 themselves, so going on would take one of them for the shooter.
        break;
    }
    for (Seat& seat : game.Seats) seat.TotalPoints += std::exchange(seat.RoundPoints, 0);
}

std::vector<int> Leaderboard(const Game& game) {
    std::vector<int> order = {0, 1, 2, 3};
    // The stable sort keeps seat order among equals: totals of 30, 12, 12 and 50 give 1, 2, 0, 3.
    std::ranges::stable_sort(order, {}, [&](int seat) { return game.Seats[seat].TotalPoints; });
    return order;
}

bool GameOver(const Game& game) {
    return std::ranges::any_of(game.Seats, [&](const Seat& seat) { return seat.TotalPoints >= game.TargetPoints; });
}

std::vector<int> Winners(const Game& game) {
    const int lowest = std::ranges::min(game.Seats, {}, &Seat::TotalPoints).TotalPoints;
    std::vector<int> winners;
    for (const Seat& seat : game.Seats) {
        if (seat.TotalPoints == lowest) winners.push_back(seat.Index);
    }
    return winners;
}

void OpenNextTurn(Game& game) {
    game.CurrentTurn = (game.CurrentTurn + 1) % SeatCount;
    game.TurnOpen = true;
}

void OpenNextTrick(Game& game) {
    // Set one seat before the winner, because OpenNextTurn steps forward first: for winner 2 this
    // gives 5 % 4 = 1, and the next turn is 2.
    game.CurrentTurn = (game.LastTrickWinner + 3) % SeatCount;
    ++game.TrickCount;
    game.PlayedCards = {};
    game.LeadingSuit.reset();
}

bool RoundPlayed(const Game& game) {
    return std::ranges::all_of(game.Seats, [](const Seat& seat) { return seat.Hand.empty(); });
}

bool BreaksHearts(Game& game, const Card& card) {
    // The queen of spades is a point card too, so she also breaks hearts.
    if (game.HeartsBroken || !IsPointCard(card)) return false;
    game.HeartsBroken = true;
    return true;
}

void TimeAfterPlay(Seat& seat, bool ownMove) {
    // From the full 10 seconds one missed turn gives 5, and further ones stay at that floor.
    seat.RemainingTurnTime = ownMove ? TurnSeconds : std::max(ShortestTurnSeconds, seat.RemainingTurnTime - 5);
}

Game NewGame(const std::vector<std::string>& players, int targetPoints) {
    Game game{.TargetPoints = targetPoints};
    // The list must hold at least SeatCount ids; the position of an id becomes its seat's Index,
    // which the rules use to address Seats.
    for (int seat = 0; seat < SeatCount; ++seat) game.Seats.push_back({.Id = players[seat], .Index = seat});
    return game;
}

std::vector<std::string> IdsOf(const Game& game, const std::vector<int>& seats) {
    std::vector<std::string> ids;
    for (const int seat : seats) ids.push_back(game.Seats[seat].Id);
    return ids;
}

}  // namespace pelmix::hearts
