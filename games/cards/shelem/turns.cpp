/*
 * Drives a hand of Shelem as a chain of steps. Apply takes a move from the seat in turn, changes
 * the game through the rules and returns an outcome that names the next Step and its wait; Advance
 * runs that step when the wait ends, and so on until a player has to move again. The shared State
 * carries the game, the last event for the views and TrickDone between steps. ClientTurn stays on
 * the one who has just answered until NextTurn moves it.
 */
#include "games/cards/shelem/turns.h"

#include "platform/text/strings.h"
#include "protocol/game_types.h"

namespace pelmix::shelem {
namespace {

using State = ShelemTurns::State;
using Step = ShelemTurns::Step;
using Event = ShelemTurns::Event;

constexpr Duration DealWait = 2s;
constexpr Duration AnswerWait = 1s;
constexpr Duration RedealWait = 2s;
constexpr Duration TrickLies = 400ms;
constexpr Duration TrickTaken = 500ms;
constexpr Duration NextHandWait = 5s;

// Used for the first deal, the redeal after four passes and each later hand; callers set
// RoundStarterIndex beforehand if the opener is to change.
MoveOutcome StartRound(State& state, Random& chance) {
    Deal(state.Game, chance);
    return Show(state, {.Action = ServerActionShelem::DealCards}, Step::FirstTurn, DealWait);
}

MoveOutcome FinishHand(State& state) {
    ShelemGameState& game = state.Game;
    // Scored before the game-over test, so that this hand's points count in it. RoundEnded is
    // shown either way, and only a game that goes on gets the five-second wait.
    ScoreHand(game);
    if (!IsGameOver(game)) return Show(state, {.Action = ServerActionShelem::RoundEnded}, Step::NextHand, NextHandWait);
    return Show(state, {.Action = ServerActionShelem::RoundEnded}, Step::GameEnded);
}

// The turn passes on, or stays with the one who took the trick or the hakem.
MoveOutcome NextTurn(State& state, bool stay) {
    ShelemGameState& game = state.Game;
    // Checked before the turn is passed, so after the last trick nobody is asked for a card he no
    // longer has.
    if (game.HandsPlayed == TricksInHand) return FinishHand(state);
    PassTurn(game, stay);
    return NextTurnTelling(state, {.Action = ServerActionShelem::SetTurn});
}

MoveOutcome NameHakem(State& state) {
    ShelemGameState& game = state.Game;
    // Copied before ChooseHakem changes the game, so the event names the cards as they lay on the
    // table.
    const Hand widow = game.AvailableCards;
    ChooseHakem(game);
    const bool doubled = game.DeclaredDouble;
    Event event{.Action = ServerActionShelem::SetHakem,
                .HakemNamed = true,
                .Doubled = doubled,
                .Widow = doubled ? std::vector<std::string>() : NamesOf(widow)};
    // After a double no widow is shown and no discard is asked for here: the event stands for a
    // second, then SameTurn starts the hakem's turn.
    if (doubled) return Show(state, std::move(event), Step::SameTurn, AnswerWait);
    // The hakem's discard is his turn.
    return NextTurnTelling(state, std::move(event));
}

// Runs once when the phase opens and again after each answer in it. When no seat is left to ask,
// or the phase is already over, it closes the phase and names the hakem.
MoveOutcome DoubleTurn(State& state) {
    ShelemGameState& game = state.Game;
    const std::optional<int> asked = game.InDoublePhase ? NextDoubleSeat(game) : std::nullopt;
    if (!asked) {
        EndDoublePhase(game);
        return NameHakem(state);
    }
    AskToDouble(game, *asked);
    return NextTurnTelling(state, {.Action = ServerActionShelem::SetTurn});
}

// Target is below zero until somebody bids. If a bids 100 and d, c and b pass, three passes and a
// target of 100 name a hakem. If a, d and c pass first, the target is still -1 and b gets his
// turn.
MoveOutcome AfterBid(State& state) {
    ShelemGameState& game = state.Game;
    const int passed = CountPassed(game);
    if (passed == SeatCount) {
        game.AllPlayersPassed = true;
        return Show(state, {.Action = ServerActionShelem::SetTarget, .Target = AllPassedNotice, .ToSpectators = false},
                    Step::NewRound, RedealWait);
    }
    if (passed == SeatCount - 1 && game.Target >= 0) return NameHakem(state);
    return NextTurn(state, /*stay=*/false);
}

MoveOutcome OnBid(State& state, std::string_view data) {
    ShelemGameState& game = state.Game;
    const std::optional<int> value = ReadWhole(data);
    // Apply lets the same seat in again during the pause after his answer, so this state check is
    // what stops a second bid.
    if (!value || game.Clients[game.ClientTurn].TurnState != MustBid) return MoveOutcome::Dropped();
    // Read before the answer is applied, so an answer in the double phase leads back to DoubleTurn
    // even if it ends the phase.
    const bool doublePhase = game.InDoublePhase;
    const Answer answer = doublePhase ? AnswerShelem(game, *value) : Bid(game, *value);
    const Step next = answer.OpensDoublePhase || doublePhase ? Step::DoubleTurn : Step::AfterBid;
    return Show(state, {.Action = ServerActionShelem::SetTarget, .Target = answer.Announced}, next, AnswerWait);
}

MoveOutcome OnDiscard(State& state, const Mover& mover, std::string_view data, Random& chance) {
    // The flag is true just for a move made on a robot's behalf; a person whose time ran out gets
    // false, as does a move a player sends himself.
    if (!Discard(state.Game, Split(data, ","), mover.OnBehalf && IsRobotId(mover.Id), chance)) {
        return MoveOutcome::Dropped();
    }
    // Held without a new view. SameTurn then keeps the turn with the hakem, who leads the first
    // card.
    return Hold(state, Step::SameTurn, AnswerWait);
}

MoveOutcome OnCard(State& state, const Mover& mover, std::string_view data, Random& chance) {
    ShelemGameState& game = state.Game;
    const CardPlay result = PlayCard(game, data, mover.OnBehalf && IsRobotId(mover.Id), chance);
    // An ignored card gets no reply, while a refused one sends its player a fresh view of the
    // table.
    if (result.Outcome == PlayOutcome::Ignored) return MoveOutcome::Dropped();
    if (result.Outcome == PlayOutcome::Refused) return MoveOutcome::Refused();
    // Kept in the state because the card's view may come a step later, after the one that tells
    // the hokm.
    state.TrickDone = IsTrickComplete(game);
    // The hokm is told before the card that fixed it, and CardPlayed follows with no wait of its
    // own.
    if (result.SetsHokm) return Show(state, {.Action = ServerActionShelem::SetHokm}, Step::CardPlayed);
    return Hold(state, Step::CardPlayed);
}

// The played card is shown; a full trick lies a while before it is taken.
MoveOutcome CardPlayed(State& state) {
    if (!state.TrickDone) {
        return Show(state, {.Action = ServerActionShelem::CardPlayed}, Step::Turn);
    }
    // A full trick is shown for 400 ms, TakeTrick then shows it won for 500 ms, and SameTurn lets
    // the taker lead.
    return Show(state, {.Action = ServerActionShelem::CardPlayed}, Step::TakeTrick, TrickLies);
}

// A person whose time ran out is told what was done in his place.
MoveOutcome Lapsed(const Mover& mover, const ClientActionDataShelem& move, MoveOutcome outcome) {
    using enum MoveOutcome::Kind;
    // The move has already been applied by now; robots, players who moved themselves and moves
    // that changed nothing get no warning.
    if (!mover.OnBehalf || IsRobotId(mover.Id) || outcome.What == Dropped || outcome.What == Refused) return outcome;
    Hand cards;
    // Names that cannot be read are left out of the text. A pass has no cards to name.
    for (const std::string& name : Split(move.Data, ","))
        if (const std::optional<Card> card = ReadCard(name)) cards.push_back(*card);
    std::string text = "زمانتان تمام شد و ";
    switch (move.ClientAction) {
        case ClientActionShelem::PlayCard:
            text += cards::PersianNames(cards) + " به‌جای شما بازی شد.";
            break;
        case ClientActionShelem::SelectTarget: text += "به‌جای شما پاس داده شد."; break;
        case ClientActionShelem::DisposeCards:
            text += cards::PersianNames(cards) + " به‌جای شما کنار گذاشته شد.";
            break;
    }
    return std::move(outcome).Warning(mover.Id, std::move(text));
}

}  // namespace

void ShelemTurns::FirstDeal(State& state, Random& chance) {
    // The returned outcome is dropped, since the pause after the first deal comes from Opening.
    StartRound(state, chance);
}

Duration ShelemTurns::TurnTime(const State& state) {
    // Before anyone is seated there is no client to index, so the state counts as Idle and gets
    // the play time.
    switch (state.Game.Clients.empty() ? Idle : state.Game.Clients[state.Game.ClientTurn].TurnState) {
        case MustBid: return BidTime;
        case MustDiscard: return DiscardTime;
        default: return PlayTime;
    }
}

std::string ShelemTurns::ToMove(const State& state) {
    const ShelemGameState& game = state.Game;
    if (game.Clients.empty()) return "";
    const ShelemClient& client = game.Clients[game.ClientTurn];
    const bool waits = client.TurnState == MustBid || client.TurnState == MustPlay || client.TurnState == MustDiscard;
    // Empty during the pauses, when ClientTurn still points at a seat but nothing is asked of it.
    return waits ? client.ClientId : "";
}

MoveOutcome ShelemTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    const std::optional<int> position = PositionOf(state.Game, mover.Id);
    // Drops strangers, moves meant for another room and players out of turn before any rule sees
    // them.
    if (!position || move.RoomId != state.Game.RoomId || *position != state.Game.ClientTurn) {
        return MoveOutcome::Dropped();
    }
    switch (move.ClientAction) {
        case ClientActionShelem::PlayCard: return Lapsed(mover, move, OnCard(state, mover, move.Data, chance));
        case ClientActionShelem::SelectTarget: return Lapsed(mover, move, OnBid(state, move.Data));
        case ClientActionShelem::DisposeCards: return Lapsed(mover, move, OnDiscard(state, mover, move.Data, chance));
    }
    return MoveOutcome::Dropped();
}

MoveOutcome ShelemTurns::Advance(State& state, Step step, Random& chance) {
    switch (step) {
        case Step::FirstTurn:
            // One seat past the opener, because NextTurn then steps back by one. With
            // RoundStarterIndex 0 the turn is set to 1 and passes to 0.
            state.Game.ClientTurn = (state.Game.RoundStarterIndex + 1) % SeatCount;
            return NextTurn(state, /*stay=*/false);
        case Step::Turn: return NextTurn(state, /*stay=*/false);
        case Step::SameTurn: return NextTurn(state, /*stay=*/true);
        case Step::AfterBid: return AfterBid(state);
        case Step::DoubleTurn: return DoubleTurn(state);
        case Step::CardPlayed: return CardPlayed(state);
        case Step::TakeTrick:
            TakeTrick(state.Game);
            return Show(state, {.Action = ServerActionShelem::CardsWon}, Step::SameTurn, TrickTaken);
        case Step::NewRound: return StartRound(state, chance);
        case Step::NextHand:
            // Adding 3 modulo 4 is one seat back, so the openers run 0, 3, 2, 1.
            state.Game.RoundStarterIndex = (state.Game.RoundStarterIndex + 3) % SeatCount;
            return StartRound(state, chance);
        case Step::GameEnded: {
            const int winners = WinningTeam(state.Game);
            // Set by hand because this step returns Over instead of going through Show, and
            // SeatView reads the winners from here.
            state.Pace.Last = {.Action = ServerActionShelem::GameEnded,
                               .Winners = Join(PlayersOf(state.Game, winners), ",")};
            // The teams are numbered 0 and 1, so 1 - winners is the losing side.
            return MoveOutcome::Over(PlayersOf(state.Game, winners), PlayersOf(state.Game, 1 - winners));
        }
    }
    return MoveOutcome::Dropped();
}

}  // namespace pelmix::shelem
