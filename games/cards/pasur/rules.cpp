/*
 * Plays a round on a Table and a deck that the caller owns. ClearForRound refills the deck,
 * AddCardsToMiddle and DealOutCards draw from it, and GiveTurn opens a seat's turn. PlayCard takes
 * the card out of the hand and passes it to ApplyPlay, which asks CheckPossibleMixes what it
 * captures; RobotSlot asks the same, so the robot's forecast agrees with the table. ScoreRound
 * turns the won cards and surs into points, and must run before ClearForRound wipes them.
 */
#include "games/cards/pasur/rules.h"

#include <algorithm>
#include <utility>

namespace pelmix::pasur {
namespace {

bool Named(const Cards& cards, std::string_view name) {
    return std::ranges::find(cards, name, &Card::CardName) != cards.end();
}

// Collects each set of cards that sums to `target`, by adding a card, searching on and taking it
// off again. Going on from i + 1 uses no card twice and finds no set twice in another order.
// Values are at least 1, so a branch can stop at zero or below.
void FindCombinations(int target, std::size_t start, const Cards& all, Cards& current, std::vector<Cards>& result) {
    if (target == 0) return result.push_back(current);
    if (target < 0) return;
    for (std::size_t i = start; i < all.size(); ++i) {
        current.push_back(all[i]);
        FindCombinations(target - SumValue(all[i]), i + 1, all, current, result);
        current.pop_back();
    }
}

}  // namespace

int SumValue(const Card& card) {
    return card.CardValue == Ace ? 1 : card.CardValue;
}

// Ranks sets against each other and is not the score of the round. For a played ace, "khesht10"
// alone gives 10 + 30 = 40 and beats "khesht4" with "khesht6" at 20.
int CalculateMixScore(const Cards& mix) {
    int score = 0;
    for (const Card& card : mix) {
        score += 10;
        if (card.CardName == "khesht10") score += 30;
        if (card.CardName == "geshniz2") score += 20;
        if (card.CardType == CardTypes::Club) score += 5;
        if (card.CardValue == Ace) score += 5;
        if (card.CardValue == Jack) score += 5;
    }
    return score;
}

// For queens and kings this prefers a club, worth 1, to the other suits at 0.
int GetSingleCardPointValue(const Card& card) {
    if (card.CardName == "khesht10") return 3;
    if (card.CardName == "geshniz2") return 2;
    return card.CardValue == Jack || card.CardValue == Ace || card.CardType == CardTypes::Club ? 1 : 0;
}

int GetCardValues(const Cards& cards) {
    return static_cast<int>(std::ranges::count_if(cards, [](const Card& card) {
        return card.CardType == CardTypes::Club || card.CardName == "khesht10" || card.CardValue == Ace ||
               card.CardValue == Jack;
    }));
}

// A card can count more than once: the jack of clubs is one of the seven clubs and also a single.
// One sur, seven clubs with "geshniz2" among them and one jack make 5 + 7 + 2 + 1 = 15.
int PointsTaken(const Cards& won, int sours) {
    const auto count = [&](auto&& test) { return static_cast<int>(std::ranges::count_if(won, test)); };
    const int clubs = count([](const Card& card) { return card.CardType == CardTypes::Club; });
    const int singles = count([](const Card& card) { return card.CardValue == Jack || card.CardValue == Ace; });
    return 5 * sours + (clubs >= 7 ? 7 : 0) + (Named(won, "khesht10") ? 3 : 0) + (Named(won, "geshniz2") ? 2 : 0) +
           singles;
}

// A queen or king takes one card of its own rank, a jack takes all but queens and kings, and the
// rest take the best set that makes 11 with them. On a tie the set or card found first stays, as
// the comparisons are strict.
Cards CheckPossibleMixes(const Card& card, const Cards& middle) {
    if (card.CardValue == Queen || card.CardValue == King) {
        const Card* best = nullptr;
        for (const Card& other : middle) {
            if (other.CardValue == card.CardValue &&
                (!best || GetSingleCardPointValue(other) > GetSingleCardPointValue(*best))) {
                best = &other;
            }
        }
        return best ? Cards{*best} : Cards();
    }
    if (card.CardValue == Jack) {
        Cards taken;
        std::ranges::copy_if(middle, std::back_inserter(taken),
                             [](const Card& other) { return other.CardValue != Queen && other.CardValue != King; });
        return taken;
    }
    // The faces count 11 and more, so they never enter a sum.
    std::vector<Cards> sets;
    Cards current;
    // The target runs from 10 for an ace to 1 for a ten. It is never 0, so an empty set is never
    // among the results.
    FindCombinations(11 - SumValue(card), 0, middle, current, sets);
    const Cards* best = nullptr;
    for (const Cards& set : sets) {
        if (!best || CalculateMixScore(set) > CalculateMixScore(*best)) best = &set;
    }
    return best ? *best : Cards();
}

Capture ApplyPlay(Table& table, ServersClient& player, ServersClient& opponent, const Card& card) {
    const Cards captured = CheckPossibleMixes(card, table.Middle);
    if (captured.empty()) {
        table.Middle.push_back(card);
        return {};
    }
    // Compared before the captured cards leave the middle, since afterwards the sizes would no
    // longer tell a full sweep. A jack never makes a sur, nor does a player whose total from
    // earlier rounds is 53 or more. The flag stays true even when the sur only cancels one of the
    // opponent's.
    const bool sour = captured.size() == table.Middle.size() && card.CardValue != Jack && player.score < 53;
    if (sour) {
        // A sur against a sur cancels one of his.
        if (opponent.sours >= 1)
            --opponent.sours;
        else
            ++player.sours;
    }
    std::erase_if(table.Middle, [&](const Card& other) { return Named(captured, other.CardName); });
    player.WonCards.push_back(card);
    std::ranges::copy(captured, std::back_inserter(player.WonCards));
    // Both flags change together, so at most one seat is the last capturer when ScoreRound looks
    // for it.
    player.wonCardsLast = true;
    opponent.wonCardsLast = false;
    return {captured, sour};
}

// Adds to the totals on each call, so it must run once per round. With no capture in the round the
// middle goes to nobody.
std::pair<ClientRoundData, ClientRoundData> ScoreRound(Table& table) {
    ServersClient* taker = table.client1.wonCardsLast   ? &table.client1
                           : table.client2.wonCardsLast ? &table.client2
                                                        : nullptr;
    const bool middleTaken = taker && !table.Middle.empty();
    // Must come before the counting below, as these cards can bring clubs, aces or jacks. They add
    // no sur.
    if (middleTaken) std::ranges::copy(table.Middle, std::back_inserter(taker->WonCards));
    table.Middle.clear();

    const auto clubs = [](const ServersClient& seat) {
        return std::ranges::count(seat.WonCards, CardTypes::Club, &Card::CardType);
    };
    const auto c1 = clubs(table.client1), c2 = clubs(table.client2);
    const auto score = [&](ServersClient& seat, bool sevenClubs) {
        ClientRoundData data{.Sours = seat.sours, .SevenClubs = sevenClubs};
        data.Soldiers = static_cast<int>(std::ranges::count(seat.WonCards, Jack, &Card::CardValue));
        data.Aces = static_cast<int>(std::ranges::count(seat.WonCards, Ace, &Card::CardValue));
        data.Diamond10 = Named(seat.WonCards, "khesht10");
        data.Club2 = Named(seat.WonCards, "geshniz2");
        data.HasWonMiddleCards = middleTaken && taker == &seat;
        data.RoundScore = 5 * data.Sours + (sevenClubs ? 7 : 0) + (data.Diamond10 ? 3 : 0) + (data.Club2 ? 2 : 0) +
                          data.Soldiers + data.Aces;
        seat.score += data.RoundScore;
        data.TotalScore = seat.score;
        return data;
    };
    // There are 13 clubs, so only one seat can reach seven: 7 against 6 wins, while 6 against 5
    // with two unclaimed wins nothing.
    const bool first = c1 >= 7 && c1 > c2;
    const bool second = !first && c2 >= 7 && c2 > c1;
    const ClientRoundData one = score(table.client1, first);
    return {one, score(table.client2, second)};
}

// Prefers the capture of the most cards, then the one with more scoring cards. Without a capture
// it plays the first card under 10, else the first card held. An ace is 14 here, so from an ace, a
// ten and a six it gives up the six.
std::optional<int> RobotSlot(const ServersClient& robot, const Cards& middle) {
    std::optional<int> best, first, low;
    Cards bestSet;
    for (int slot = 0; slot < 4; ++slot) {
        const auto& card = robot.ClientCards[slot];
        if (!card) continue;
        if (!first) first = slot;
        if (!low && card->CardValue < 10) low = slot;
        const Cards set = CheckPossibleMixes(*card, middle);
        if (set.empty()) continue;
        if (!best || set.size() > bestSet.size() ||
            (set.size() == bestSet.size() && GetCardValues(set) > GetCardValues(bestSet))) {
            best = slot;
            bestSet = set;
        }
    }
    return best ? best : low ? low : first;
}

const ServersClient* ClientOf(const Table& table, std::string_view id) {
    return id == table.client1.clientId ? &table.client1 : id == table.client2.clientId ? &table.client2 : nullptr;
}
ServersClient* ClientOf(Table& table, std::string_view id) {
    // The cast is sound because the table came in as non-const.
    return const_cast<ServersClient*>(ClientOf(std::as_const(table), id));
}

// Compares addresses, so `client` must be a seat of this very table and not a copy.
const ServersClient& OpponentOf(const Table& table, const ServersClient& client) {
    return &client == &table.client1 ? table.client2 : table.client1;
}

// Writes over the slots, so both hands must be empty first. The 48 cards left after the middle is
// laid make six deals of eight.
void DealOutCards(Table& table, Cards& deck, Random& random) {
    for (int slot = 0; slot < 4; ++slot) {
        for (ServersClient* seat : {&table.client1, &table.client2}) {
            if (deck.empty()) continue;
            const int at = random.Next(static_cast<int>(deck.size()));
            seat->ClientCards[slot] = deck[at];
            deck.erase(deck.begin() + at);
        }
    }
}

void AddCardsToMiddle(Table& table, Cards& deck, Random& random) {
    for (int laid = 0; laid < 4; ++laid) {
        // Gathered again for each card, because the erase below shifts the positions. Jacks passed
        // over stay in the deck for the hands.
        std::vector<int> candidates;
        for (int i = 0; i < std::ssize(deck); ++i) {
            if (deck[i].CardValue != Jack) candidates.push_back(i);
        }
        if (candidates.empty()) break;
        const int at = random.Pick(candidates);
        table.Middle.push_back(deck[at]);
        deck.erase(deck.begin() + at);
    }
}

// Clears hasPlayedTurn on both seats, without which a seat that has played would be refused its
// next card.
void GiveTurn(Table& table, bool second) {
    ServersClient& mover = second ? table.client2 : table.client1;
    for (ServersClient* seat : {&table.client1, &table.client2}) {
        seat->isClientTurn = seat == &mover;
        seat->hasPlayedTurn = false;
    }
}

void ClearForRound(Table& table, Cards& deck) {
    deck = AllCards();
    table.Middle.clear();
    // The new value is built from the seat's id and total before it replaces them; the rest falls
    // back to defaults, with four empty slots.
    for (ServersClient* seat : {&table.client1, &table.client2}) {
        *seat = {.clientId = seat->clientId, .score = seat->score};
    }
}

std::optional<PlayedCardData> PlayCard(Table& table, ServersClient& player, std::string_view name) {
    const auto slot =
        std::ranges::find_if(player.ClientCards, [&](const auto& card) { return card && card->CardName == name; });
    // Comes before the first change, so a refused play leaves the table as it was.
    if (!player.isClientTurn || player.hasPlayedTurn || slot == player.ClientCards.end()) return std::nullopt;
    player.hasPlayedTurn = true;
    // Copied out first, since reset() destroys the card in the slot.
    const Card card = **slot;
    slot->reset();
    ServersClient& opponent = &player == &table.client1 ? table.client2 : table.client1;
    const Capture result = ApplyPlay(table, player, opponent, card);
    PlayedCardData played{.ClientId = player.clientId, .PlayedCard = card.CardName, .WonSour = result.Sour};
    if (!result.Captured.empty()) {
        std::vector<std::string> names;
        for (const Card& taken : result.Captured) names.push_back(taken.CardName);
        played.OtherCards = std::move(names);
    }
    return played;
}

}  // namespace pelmix::pasur
