/*
 * Moves one hokmdavar through its phases: first deal, trump, second deal, play, then back to Deal
 * or on to Over. ChooseTrump and PlayCard check the phase and the player and may refuse; the
 * dealing and resolving steps check nothing and rely on the caller's order. After the fourth card
 * the caller runs ResolveTrick and then ClearTable, since PlayCard refuses cards while a full
 * trick lies there.
 */
#include "games/cards/hokm/rules.h"

#include <algorithm>

#include "games/kit/cards/deck.h"

namespace pelmix::hokm {
namespace {

constexpr int PointsForHand = 1;
// A "kot" is a hand in which the losers take no trick.
constexpr int PointsForKot = 2;
// Applies when the hakem's own team is the one left without a trick.
constexpr int PointsForKotOfHakem = 3;

// Gives each seat in turn one card, drawn from the undealt ones.
void DealOneEach(hokmdavar& game, Random& random) {
    cards::DealRound(game.varaqmonde, game.playervaraqlist, random);
}

int TrickWinnerSeat(const hokmdavar& game) {
    // Both lists grow together in PlayCard, so the winning card's position also finds its player.
    // The trump must still be set, hence this runs before ScoreHand clears it.
    return SeatOf(game, game.tartibplayer[WinningPosition(game.bargrozamin, game.hokmvaraq)]).value();
}

void ScoreHand(hokmdavar& game, Team winners) {
    const int hakem = SeatOf(game, game.hokmhakem).value();
    const bool hakemWon = TeamOf(hakem) == winners;
    // The winners already have seven tricks, so the smaller count is the losers'.
    const bool isKot = std::min(game.numtem1, game.numtem2) == 0;
    int& points = winners == Team::First ? game.numkoltem1 : game.numkoltem2;
    points += !isKot ? PointsForHand : hakemWon ? PointsForKot : PointsForKotOfHakem;
    // The hakem keeps his role while his team wins. If he sits in seat 1 and seats 0 and 2 win
    // 7-0, they get three points and the role passes to the next seat.
    if (!hakemWon) game.hokmhakem = game.PlayerGame[NextSeat(hakem)];

    game.hokmmarhale = Phase::Deal;
    game.numtem1 = game.numtem2 = 0;
    // A hand stops at the seventh trick, so unplayed cards may remain; they must go before the
    // next deal adds to these lists.
    game.playervaraqlist = {};
    game.hokmvaraq = "";
    game.hokmnobat = game.hokmhakem;
}

}  // namespace

std::optional<int> SeatOf(const hokmdavar& game, std::string_view userId) {
    const auto found = std::ranges::find(game.PlayerGame, userId);
    if (found == game.PlayerGame.end()) return std::nullopt;
    return static_cast<int>(found - game.PlayerGame.begin());
}

const Cards& HandOf(const hokmdavar& game, std::string_view userId) {
    // Throws std::bad_optional_access for anyone without a seat.
    return game.playervaraqlist[SeatOf(game, userId).value()];
}

void DealFirstCards(hokmdavar& game, Random& random) {
    game.varaqmonde = FullDeck();
    for (int round = 0; round < CardsBeforeTrump; ++round) DealOneEach(game, random);
    game.hokmmarhale = Phase::ChooseTrump;
}

bool ChooseTrump(hokmdavar& game, std::string_view userId, std::string_view key) {
    if (game.hokmmarhale != Phase::ChooseTrump || game.hokmhakem != userId) return false;
    // "vasat" leaves the trump to the partner's first dealt card: "del10" there makes it "del".
    // This relies on hands staying in deal order.
    if (key == Vasat) key = SuitOf(game.playervaraqlist[PartnerSeat(SeatOf(game, userId).value())].front());
    if (!IsSuit(key) && !(game.SN && FindNoTrump(key))) return false;
    game.hokmvaraq = std::string(key);
    game.hokmmarhale = Phase::DealRest;
    return true;
}

void DealRest(hokmdavar& game, Random& random) {
    while (!game.varaqmonde.empty()) DealOneEach(game, random);
    game.hokmmarhale = Phase::Play;
}

bool PlayCard(hokmdavar& game, std::string_view userId, std::string_view card) {
    // The turn alone is not enough: ResolveTrick may already have given it to the taker while the
    // old cards still lie on the table.
    if (game.hokmmarhale != Phase::Play || IsTrickComplete(game) || game.hokmnobat != userId) return false;
    const int seat = SeatOf(game, userId).value();
    Cards& hand = game.playervaraqlist[seat];
    if (!IsLegalMove(hand, game.bargrozamin, card)) return false;

    game.bargrozamin.emplace_back(card);
    game.tartibplayer.emplace_back(userId);
    // Compares with the copy on the table, because `card` may view a string inside `hand` that the
    // erase moves.
    std::erase(hand, game.bargrozamin.back());
    // A full trick is nobody's turn: it is the taker's once it is resolved.
    if (IsTrickComplete(game))
        game.hokmnobat = Text();
    else
        game.hokmnobat = game.PlayerGame[NextSeat(seat)];
    return true;
}

bool IsTrickComplete(const hokmdavar& game) {
    return game.bargrozamin.size() == SeatCount;
}

bool TrickEndsHand(const hokmdavar& game) {
    if (!IsTrickComplete(game)) return false;
    const int tricks = TeamOf(TrickWinnerSeat(game)) == Team::First ? game.numtem1 : game.numtem2;
    // Looks ahead, so it must be asked before ResolveTrick: six tricks plus this one make seven.
    return tricks + 1 == TricksToWinHand;
}

void ResolveTrick(hokmdavar& game) {
    const int seat = TrickWinnerSeat(game);
    int& tricks = TeamOf(seat) == Team::First ? game.numtem1 : game.numtem2;
    if (++tricks == TricksToWinHand)
        ScoreHand(game, TeamOf(seat));
    else
        game.hokmnobat = game.PlayerGame[seat];

    // Comes last to override the Deal phase and the turn that ScoreHand has just set.
    if (WinningTeam(game)) {
        game.hokmnobat = Text();
        game.hokmmarhale = Phase::Over;
    }
}

void ClearTable(hokmdavar& game) {
    game.bargrozamin.clear();
    game.tartibplayer.clear();
}

std::optional<Team> WinningTeam(const hokmdavar& game) {
    // A kot can jump past the target, as from 6 to 9 with a target of 7, so equality would not do.
    // The target must be above zero, or the first team wins at 0-0.
    if (game.numkoltem1 >= game.numdast) return Team::First;
    if (game.numkoltem2 >= game.numdast) return Team::Second;
    return std::nullopt;
}

}  // namespace pelmix::hokm
