/*
 * Drives the game as a chain of moves and timed pauses. Apply takes a player's move, changes the
 * game and either passes on to the next turn or shows the table with a Step to follow; Advance
 * receives that Step and runs the next link. A full trick thus goes from PlayCard through
 * ScoreTrick and ClearTrick to a new turn, a new hand or the end. StartHand raises
 * ForSpectatorsOnly and the HakemsTurn step lowers it; in between, ToMove names nobody and
 * Audience is empty.
 */
#include "games/cards/hokm/turns.h"

#include "games/kit/cards/card.h"
#include "protocol/game_types.h"

namespace pelmix::hokm {
namespace {

using State = HokmTurns::State;
using Step = HokmTurns::Step;

// A full trick lies this long before it is scored, and as long again before it is cleared.
constexpr Duration TrickPause = 500ms;

// The spectators' empty table comes first, then everybody's views as the hakem's turn begins.
MoveOutcome StartHand(State& state, Random& chance) {
    DealFirstCards(state.Game, chance);
    state.ForSpectatorsOnly = true;
    return Show(state, {Moment::HandStart}, Step::HakemsTurn);
}

MoveOutcome ChooseTrump(State& state, const std::string& player, std::string_view key, Random& chance) {
    // A refused choice returns before DealRest, so it cannot set off the second deal.
    if (!ChooseTrump(state.Game, player, key)) return MoveOutcome::Dropped();
    DealRest(state.Game, chance);
    return NextTurnTelling(state, {Moment::FullDeal});
}

MoveOutcome PlayCard(State& state, const std::string& player, std::string_view card) {
    hokmdavar& game = state.Game;
    if (!PlayCard(game, player, card)) return MoveOutcome::Dropped();
    // Asked after the card is played, so the copy shows the hands as that card left them.
    std::vector<VaraMonde> revealed = TrickEndsHand(game) ? RevealHands(game) : std::vector<VaraMonde>();
    if (!IsTrickComplete(game)) return NextTurnTelling(state, {Moment::CardPlayed, std::move(revealed)});
    return Show(state, {Moment::CardPlayed, std::move(revealed)}, Step::ScoreTrick, TrickPause);
}

MoveOutcome ScoreTrick(State& state) {
    // Taken first: scoring the hand empties them.
    std::vector<VaraMonde> revealed = TrickEndsHand(state.Game) ? RevealHands(state.Game) : std::vector<VaraMonde>();
    ResolveTrick(state.Game);
    return Show(state, {Moment::TrickResolved, std::move(revealed)}, Step::ClearTrick, TrickPause);
}

MoveOutcome ClearTrick(State& state) {
    ClearTable(state.Game);
    // The winner is looked for first, so a decided game ends even if its phase is already Deal.
    if (WinningTeam(state.Game)) return Show(state, {Moment::TableCleared}, Step::EndGame);
    if (state.Game.hokmmarhale == Phase::Deal) return Show(state, {Moment::TableCleared}, Step::NewHand);
    // The next turn sends the cleared table.
    return NextTurnTelling(state, {Moment::TableCleared});
}

MoveOutcome EndGame(State& state) {
    // Written directly rather than through Show, since no step follows; the views read this moment
    // and set endGame from it.
    state.Pace.Last = {Moment::GameEnd};
    // Relies on ClearTrick having found a winner, for an empty optional must not be dereferenced.
    // Seat 0 and its partner are the first team, seat 1 and its partner the other.
    const int seat = *WinningTeam(state.Game) == Team::First ? 0 : 1;
    const std::vector<std::string>& players = state.Game.PlayerGame;
    return MoveOutcome::WonBy({players[seat], players[PartnerSeat(seat)]}, players);
}

}  // namespace

void HokmTurns::FirstDeal(State& state, Random& chance) {
    // The outcome is ignored here; Opening reports a shown pause of zero length for the game's
    // first hand.
    StartHand(state, chance);
}

MoveOutcome HokmTurns::Opening(State&) {
    return MoveOutcome::Paused(Duration(), /*shown=*/true);
}

std::string HokmTurns::ToMove(const State& state) {
    const hokmdavar& game = state.Game;
    if (state.ForSpectatorsOnly) return "";
    if (game.hokmmarhale == Phase::ChooseTrump) return game.hokmhakem;
    if (game.hokmmarhale == Phase::Play && !IsTrickComplete(game)) return game.hokmnobat;
    return "";
}

MoveOutcome HokmTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    if (!SeatOf(state.Game, mover.Id)) return MoveOutcome::Dropped();
    // A person whose time ran out is told what was done in his place.
    const bool lapsed = mover.OnBehalf && !IsRobotId(mover.Id);
    if (const auto* play = std::get_if<Net_hokmremovevaraq>(&move)) {
        MoveOutcome outcome = PlayCard(state, mover.Id, play->varaqname);
        // The warning is added only to a lapsed move that went through.
        if (!lapsed || outcome.What == MoveOutcome::Kind::Dropped) return outcome;
        return std::move(outcome).Warning(mover.Id, "زمانتان تمام شد و " +
                                                        cards::PersianNames(Typed({play->varaqname.Str()})) +
                                                        " به‌جای شما بازی شد.");
    }
    if (const auto* choice = std::get_if<Net_activehokmselect>(&move)) {
        // The code with a "2" added is read as a card, which gives the suit's name for the
        // warning. If it does not read as a card, the outcome goes back without one.
        const cards::Hand suit = Typed({choice->hokm.Str() + "2"});
        MoveOutcome outcome = ChooseTrump(state, mover.Id, choice->hokm, chance);
        if (!lapsed || outcome.What == MoveOutcome::Kind::Dropped || suit.empty()) return outcome;
        return std::move(outcome).Warning(mover.Id, "زمانتان تمام شد و " +
                                                        std::string(cards::PersianSuitName(suit.front().Suit)) +
                                                        " به‌جای شما حکم شد.");
    }
    // A move that is neither a card nor a trump leaves the game as it is.
    return MoveOutcome::Answered();
}

MoveOutcome HokmTurns::Advance(State& state, Step step, Random& chance) {
    switch (step) {
        case Step::ScoreTrick: return ScoreTrick(state);
        case Step::ClearTrick: return ClearTrick(state);
        case Step::EndGame: return EndGame(state);
        case Step::NewHand: return StartHand(state, chance);
        // Nothing is dealt here: lowering the flag is enough to bring the players back into
        // Audience and let ToMove name someone.
        case Step::HakemsTurn: state.ForSpectatorsOnly = false; return MoveOutcome::Moved();
    }
    return MoveOutcome::Dropped();
}

const UserIds& HokmTurns::Audience(const State& state) {
    // Static because a reference to it is returned and must outlive the call.
    static const UserIds nobody;
    return state.ForSpectatorsOnly ? nobody : state.Game.PlayerGame;
}

}  // namespace pelmix::hokm
