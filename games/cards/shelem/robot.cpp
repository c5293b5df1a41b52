/*
 * Decides what a robot does before trick play: which suit it would make hokm, how high it bids and
 * which cards it lays away. ChooseBestHokm underlies the rest, since the evaluation scores the
 * hand around the suit it returns and the discard protects that suit. The bid comes from the
 * evaluation through a table and is then weighed against the bidding so far. No state is kept
 * between calls, so equal hands and bidding give equal answers.
 */
#include "games/cards/shelem/robot.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <tuple>

namespace pelmix::shelem {
namespace {

bool IsPlain(Card card, CardSuit suit) {
    return !card.IsJoker() && card.Suit == suit;
}

Hand PlainOf(const Hand& hand, CardSuit suit) {
    Hand found;
    std::ranges::copy_if(hand, std::back_inserter(found), [&](Card card) { return IsPlain(card, suit); });
    return found;
}

bool HasRank(const Hand& cards, int rank) {
    return std::ranges::any_of(cards, [&](Card card) { return card.Rank == rank; });
}

// Rows of the bid tables: from this strength up, this bid.
struct BidRow {
    int From;
    int Bid;
};
// Rows must rise, because StrengthToBid keeps the last row that fits. A strength of 90 passes 55,
// 70 and 85 but not 100, so it bids 130.
constexpr BidRow WithJokers[] = {{55, 120},  {70, 125},  {85, 130},  {100, 135}, {115, 145},
                                 {130, 155}, {150, 170}, {170, 185}, {190, 195}};
constexpr BidRow WithoutJokers[] = {{50, 100},  {65, 105},  {80, 110},  {95, 120},
                                    {110, 130}, {125, 140}, {140, 150}, {155, 160}};

// The hand's share of the hokm suit and the tricks, points and chances of its other suits.
struct Tally {
    // DeepEvaluateHand weighs these together: a trick counts 14, a whole unit of Extra counts 8,
    // and Points count as they are.
    double Tricks = 0;
    double Points = 0;
    double Extra = 0;
};

void CountHokmSuit(const Hand& cards, int length, double lengthBonus, Tally& tally) {
    const int n = static_cast<int>(cards.size());
    const bool ace = HasRank(cards, cards::Ace), king = HasRank(cards, cards::King);
    const bool queen = HasRank(cards, cards::Queen);
    if (ace) {
        tally.Points += 10;
        tally.Tricks += king ? 2 : 1;
    } else if (king) {
        tally.Extra += 0.8;
    }
    if (queen) {
        if (ace && king)
            tally.Tricks += 1;
        else if (n >= 3)
            tally.Extra += 0.7;
    }
    if (HasRank(cards, cards::Jack) && n > 3) tally.Extra += 0.4;
    if (HasRank(cards, 10)) tally.Points += n > 2 || ace || king ? 9 : 4;
    if (HasRank(cards, 5)) tally.Points += 4;
    if (length >= 4) tally.Extra += 0.7;
    tally.Extra += lengthBonus;
}

void CountSideSuit(const Hand& cards, Tally& tally) {
    const int n = static_cast<int>(cards.size());
    const bool ace = HasRank(cards, cards::Ace), king = HasRank(cards, cards::King);
    const bool queen = HasRank(cards, cards::Queen);
    if (ace) {
        tally.Points += 10;
        tally.Tricks += king ? 2 : 1;
    } else if (king) {
        tally.Extra += n > 1 ? 0.6 : 0.3;
    }
    if (king && queen && n > 2) tally.Extra += 0.4;
    if (HasRank(cards, 10)) tally.Points += ace || n > 3 || (king && n > 1) ? 8 : 7;
    if (HasRank(cards, 5)) tally.Points += 4;
    if (n >= 5) tally.Extra += 0.8;
    if (n == 1 && !ace) tally.Extra += 0.3;
}

// Picks cards for the discard in order, never one twice, up to `wanted`.
class DiscardChoice {
public:
    DiscardChoice(const Hand& hand, CardSuit trump, std::size_t wanted) : _hand(hand), _trump(trump), _wanted(wanted) {}

    bool Full() const { return _chosen.size() >= _wanted; }
    std::size_t Free() const { return _wanted - std::min(_wanted, _chosen.size()); }
    bool Used(Card card) const { return std::ranges::find(_chosen, card) != _chosen.end(); }
    bool Disposable(Card card) const { return !card.IsJoker() && card.Suit != _trump && !Used(card); }
    void Add(Card card) {
        // Cards offered when full or for a second time are dropped silently, so the passes of
        // SelectCardsToDispose may offer overlapping sets.
        if (!Full() && !Used(card)) _chosen.push_back(card);
    }
    template <class Key>
    void AddSorted(Hand cards, Key key) {
        std::ranges::stable_sort(cards, {}, key);
        for (Card card : cards) Add(card);
    }
    // The not yet chosen cards of the hand that pass `keep`, in hand order.
    template <class Keep>
    Hand Unused(Keep keep) const {
        Hand found;
        for (Card card : _hand)
            if (!Used(card) && keep(card)) found.push_back(card);
        return found;
    }
    Hand Result() const { return Hand(_chosen.begin(), _chosen.begin() + std::min(_wanted, _chosen.size())); }

private:
    const Hand& _hand;
    CardSuit _trump;
    std::size_t _wanted;
    Hand _chosen;
};

}  // namespace

// Each card counts 3, honours and the ten add to that, and long suits get a bonus. Five cards
// topped by a nine score 15 + 2 + 0.09 = 17.09, so ace, king and queen alone beat them with 9 + 5
// + 3 + 2 = 19 and a fraction.
CardSuit ChooseBestHokm(const Hand& cards) {
    CardSuit best = SuitOrder.front();
    double bestScore = -1;
    for (const CardSuit suit : SuitOrder) {
        const Hand suited = PlainOf(cards, suit);
        const int n = static_cast<int>(suited.size());
        double score = 3.0 * n;
        if (HasRank(suited, cards::Ace)) score += 5;
        if (HasRank(suited, cards::King)) score += 3;
        if (HasRank(suited, cards::Queen)) score += 2;
        if (HasRank(suited, cards::Jack)) score += 1;
        if (HasRank(suited, 10)) score += 1;
        if (n == 5) score += 2;
        if (n >= 6) score += 4;
        if (n >= 1) score += 0.01 * std::ranges::max(suited, {}, &Card::Rank).Rank;
        if (score > bestScore) {
            best = suit;
            bestScore = score;
        }
    }
    return best;
}

// Takes the best suit as hokm, tallies each suit held and mixes the tallies into one number. With
// jokers in the deck, a hand of the big joker, the ace and two worthless hokm cards, with no voids
// or values elsewhere, has 2 tricks, 30 points and 0.7 extra for its length of 4: 14 + 30 + 28 + 8
// * (0.7 + 0.6) = 82.4, rounded to 82, which StrengthToBid turns into 125.
HandStrength DeepEvaluateHand(const Hand& hand, bool jokers) {
    const CardSuit pref = ChooseBestHokm(hand);
    Tally tally;
    int jokersHeld = 0;
    for (Card card : hand) {
        if (!card.IsJoker()) continue;
        ++jokersHeld;
        tally.Tricks += 1;
        tally.Points += card.Rank == cards::BigJoker ? 20 : 15;
    }
    int voids = 0;
    for (const CardSuit suit : SuitOrder) voids += PlainOf(hand, suit).empty() ? 1 : 0;
    const int length = jokersHeld + static_cast<int>(PlainOf(hand, pref).size());
    const double lengthBonus = length >= 5 ? (length - 4) * 0.9 : 0;
    for (const CardSuit suit : SuitOrder) {
        const Hand suited = PlainOf(hand, suit);
        if (suited.empty()) continue;
        if (suit == pref)
            CountHokmSuit(suited, length, lengthBonus, tally);
        else
            CountSideSuit(suited, tally);
    }
    // A void is worth more with trumps to ruff in it, so only as many voids count here as there
    // are trumps beyond two. A length of 3 lets one void in, however many there are.
    const int shortSuits = std::min(voids, std::max(0, length - 2));
    const double base = jokers ? 14 : 10;
    const double score =
        base + tally.Points + 4.0 * voids + 14 * tally.Tricks + 8 * (tally.Extra + 0.8 * shortSuits + 0.6);
    // Halves go to the even neighbour.
    return {static_cast<int>(std::nearbyint(score)), pref};
}

int StrengthToBid(int strength, bool jokers) {
    int bid = 0;
    for (const BidRow& row : jokers ? std::span<const BidRow>(WithJokers) : std::span<const BidRow>(WithoutJokers))
        if (strength >= row.From) bid = row.Bid;
    return bid;
}

int DecideTarget(const ShelemGameState& game, int position) {
    const Numbers numbers = NumbersOf(game.Jokers);
    const auto passed = [&](int offset) { return game.Clients[(position + offset) % SeatCount].Passed; };
    const bool partner = passed(2), opp1 = passed(1), opp2 = passed(3);
    int value = StrengthToBid(DeepEvaluateHand(game.Clients[position].Cards, game.Jokers).Strength, game.Jokers);
    // Rounds down to a whole bid step and lifts or caps the result to the allowed range. Zero is
    // left out, since the clamp would turn a hand worth no bid into the lowest bid.
    if (value != 0) value = std::clamp(value / BidStep * BidStep, numbers.LowestBid, numbers.HighestBid);
    if (game.Target < 0) return value != 0 ? value : Pass;
    if (game.Target >= numbers.HighestBid) return Pass;
    // The contract is the partner's to take.
    if (!partner && opp1 && opp2) return Pass;
    // The value must exceed the standing bid by a margin, smaller when everyone else has passed.
    // Against 120 a robot needs 135, or 130 when alone, and answers 125 either way. A value of 0
    // fails here and passes.
    const int need = game.Target + (partner && opp1 && opp2 ? 10 : 15);
    return value >= need ? game.Target + BidStep : Pass;
}

Hand SelectCardsToDispose(const ShelemGameState& game, int position) {
    const Hand& hand = game.Clients[position].Cards;
    const CardSuit trump = ChooseBestHokm(hand);
    // Side cards leave first, which only lowers the scores of the other suits. As long as no trump
    // has to go, ChooseBestHokm therefore names the same suit for the hand that remains.
    DiscardChoice choice(hand, trump, NumbersOf(game.Jokers).Widow);
    const auto plainRising = [&](CardSuit suit) {
        Hand cards = PlainOf(hand, suit);
        std::ranges::stable_sort(cards, {}, &Card::Rank);
        return cards;
    };

    // Short side suits are emptied, to ruff them later, unless they hold their ace.
    std::vector<Hand> sides;
    for (const CardSuit suit : SuitOrder)
        if (suit != trump && !PlainOf(hand, suit).empty()) sides.push_back(plainRising(suit));
    std::ranges::stable_sort(sides, {}, [](const Hand& cards) {
        int sum = 0;
        for (Card card : cards) sum += card.Rank;
        return std::pair(cards.size(), sum);
    });
    for (const Hand& cards : sides) {
        if (choice.Full()) break;
        // A suit is emptied whole or left alone, as a remnant would still have to follow suit.
        // With one place free, a two-card suit is skipped and a later pass fills the place.
        if (HasRank(cards, cards::Ace) || cards.size() > 3 || cards.size() > choice.Free()) continue;
        for (Card card : cards) choice.Add(card);
    }

    // Loose point cards are banked: a ten or a five that its suit cannot guard.
    for (const CardSuit suit : SuitOrder) {
        if (suit == trump || choice.Full()) continue;
        Hand loose;
        for (Card card : plainRising(suit))
            if (choice.Disposable(card)) loose.push_back(card);
        if (loose.empty()) continue;
        // A ten counts as guarded beside the ace, beside the king, or in a suit of four or more.
        // The five is judged apart, by length alone, so a suit of ace and five loses the five.
        const bool guarded =
            HasRank(loose, cards::Ace) || loose.size() > 3 || (loose.size() > 1 && HasRank(loose, cards::King));
        const auto ten = std::ranges::find(loose, 10, &Card::Rank);
        if (!guarded && ten != loose.end()) choice.Add(*ten);
        const auto five = std::ranges::find(loose, 5, &Card::Rank);
        if (five != loose.end() && loose.size() <= 3) choice.Add(*five);
    }

    // Then the cheapest side cards, a guarded king last.
    const auto guardedKing = [&](Card card) { return card.Rank == cards::King && PlainOf(hand, card.Suit).size() > 1; };
    const auto unusedOfSuit = [&](Card card) {
        return choice.Unused([&](Card other) { return IsPlain(other, card.Suit); }).size();
    };
    if (!choice.Full()) {
        const Hand cheap = choice.Unused([&](Card card) { return choice.Disposable(card) && card.Rank != cards::Ace; });
        // The tuple sorts in order: false before true puts guarded kings last, then come fewer
        // points, the suit with fewer cards left, and the lower rank.
        choice.AddSorted(
            cheap, [&](Card card) { return std::tuple(guardedKing(card), Pts(card), unusedOfSuit(card), card.Rank); });
    }
    // Every disposable card other than an ace is already chosen when this runs, so it gives up
    // side aces.
    if (!choice.Full())
        choice.AddSorted(choice.Unused([&](Card card) { return choice.Disposable(card); }), &Card::Rank);
    // Trumps only when nothing else is left, jokers last of all.
    if (!choice.Full()) {
        choice.AddSorted(choice.Unused([&](Card card) { return IsPlain(card, trump); }),
                         [](Card card) { return std::pair(Pts(card), card.Rank); });
    }
    if (!choice.Full()) {
        choice.AddSorted(choice.Unused([](Card) { return true; }),
                         [](Card card) { return std::pair(card.IsJoker(), card.Rank); });
    }
    return choice.Result();
}

}  // namespace pelmix::shelem
