/*
 * Picks the move for a seat that the server plays itself and returns it as the record a player
 * would have sent, leaving the game unchanged. RobotChoice and IdleChoice both branch on the
 * phase: while the trump is open they answer for the hakem, otherwise for the player in
 * `hokmnobat`. RobotCard then splits on the table: an empty one means leading, any card on it
 * means following. The hand in question must hold at least one card.
 */
#include "games/cards/hokm/robot.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "games/cards/hokm/cards.h"

namespace pelmix::hokm {
namespace {

// A suit of this many cards is worth leading from.
constexpr std::size_t LongSuit = 3;

// Among equal ranks these choose the card that stands first.
std::string Lowest(const Cards& cards) {
    // Dereferences the result unchecked, so callers pass at least one card.
    return *std::ranges::min_element(cards, {}, RankOf);
}
std::string Highest(const Cards& cards) {
    return *std::ranges::max_element(cards, {}, RankOf);
}

std::optional<std::string> LowestThatBeats(Cards cards, std::string_view rival) {
    // Only the rival's own suit counts here, and an equal rank does not beat it: against "del10"
    // just the "del" cards above ten remain. Ruffing is left to Strategy_Follow.
    std::erase_if(
        cards, [&](const std::string& card) { return SuitOf(card) != SuitOf(rival) || RankOf(card) <= RankOf(rival); });
    return cards.empty() ? std::nullopt : std::optional(Lowest(cards));
}

// The suits in the order in which they first appear.
std::vector<Cards> GroupBySuit(Cards cards) {
    std::vector<Cards> groups;
    while (!cards.empty()) {
        // The erase below reads the suit from this stored group, because `cards.front()` may
        // change while `cards` is being compacted. The reference holds only until the next
        // emplace_back.
        const Cards& group = groups.emplace_back(CardsOfSuit(cards, SuitOf(cards.front())));
        std::erase_if(cards, [&](const std::string& card) { return SuitOf(card) == SuitOf(group.front()); });
    }
    return groups;
}

int GetSuitPower(const Cards& suit) {
    int power = 0;
    for (const std::string& card : suit) power += RankOf(card);
    return power;
}

std::string GetCurrentWinningCard(const Cards& onTable, std::string_view trump) {
    // Passing no key for a no-trump game makes the ranking the ordinary one.
    return onTable[WinningPosition(onTable, IsSuit(trump) ? trump : "")];
}

std::string Strategy_PlayFirst(const Cards& hand, std::string_view trump) {
    Cards plain = hand;
    std::erase_if(plain, [&](const std::string& card) { return SuitOf(card) == trump; });
    // Trumps are saved while any other suit is left; a hand of nothing but trumps leads its
    // lowest.
    if (plain.empty()) return Lowest(hand);

    Cards ofLongSuits;
    for (const Cards& suit : GroupBySuit(plain))
        if (suit.size() >= LongSuit) ofLongSuits.insert(ofLongSuits.end(), suit.begin(), suit.end());
    // The long suits compete together: with three cards up to rank 9 and a single card of rank 12,
    // the 9 is led. Without a long suit, the 12 would be.
    return Highest(ofLongSuits.empty() ? plain : ofLongSuits);
}

// Second, third or fourth to play: wins as cheaply as it can, or else throws its lowest card.
std::string Strategy_Follow(const Cards& hand, const Cards& onTable, std::string_view trump) {
    const Cards legal = GetLegalMoves(hand, onTable);
    const std::string winning = GetCurrentWinningCard(onTable, trump);
    if (const auto higher = LowestThatBeats(legal, winning)) return *higher;
    const Cards trumps = CardsOfSuit(legal, trump);
    // Reached when no legal card outranks the winning one in its suit. The lowest trump takes a
    // trick that is not yet trumped; otherwise the lowest legal card is given up.
    return Lowest(!trumps.empty() && SuitOf(winning) != trump ? trumps : legal);
}

}  // namespace

std::string RobotTrump(const Cards& hand) {
    const std::vector<Cards> suits = GroupBySuit(hand);
    // Pairs compare by size first, so three cards summing to 12 beat two summing to 20. With sizes
    // equal, 17 beats 16; a full tie goes to the suit that appears first in the hand.
    const auto worth = [](const Cards& suit) { return std::pair(suit.size(), GetSuitPower(suit)); };
    return std::string(SuitOf(std::ranges::max_element(suits, {}, worth)->front()));
}

std::string RobotCard(const Cards& hand, const Cards& onTable, std::string_view trump) {
    return onTable.empty() ? Strategy_PlayFirst(hand, trump) : Strategy_Follow(hand, onTable, trump);
}

HokmMove RobotChoice(const hokmdavar& game) {
    if (game.hokmmarhale == Phase::ChooseTrump) {
        return Net_activehokmselect{
            .UserID = game.hokmhakem, .roomid = game.hokmroomid, .hokm = RobotTrump(HandOf(game, game.hokmhakem))};
    }
    // A full trick leaves `hokmnobat` unset, so it has to be resolved before a card is asked for.
    const std::string& player = game.hokmnobat;
    return Net_hokmremovevaraq{player, RobotCard(HandOf(game, player), game.bargrozamin, game.hokmvaraq),
                               game.hokmroomid};
}

HokmMove IdleChoice(const hokmdavar& game, Random& chance) {
    if (game.hokmmarhale == Phase::ChooseTrump) {
        return Net_activehokmselect{.UserID = game.hokmhakem, .roomid = game.hokmroomid, .hokm = chance.Pick(Suits)};
    }
    const std::string& player = game.hokmnobat;
    return Net_hokmremovevaraq{player, GetLegalMoves(HandOf(game, player), game.bargrozamin).front(), game.hokmroomid};
}

}  // namespace pelmix::hokm
