/*
 * Runs a game of Hearts as a chain of steps. Apply takes a seat's move and Advance takes the step
 * that a pause ended in; both change the shared State and return an outcome that waits for a move
 * or names the next step. A round goes from the deal to the pass, then trick by trick: a played
 * card is shown, the next turn opens, and a full trick is resolved before the next one. Rules for
 * cards and points are called on state.Game, while PassingOpen decides whether the table waits for
 * passes or for one turn.
 */
#include "games/cards/hearts/turns.h"

#include "games/cards/hearts/robot.h"
#include "games/cards/hearts/views.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::hearts {
namespace {

using State = HeartsTurns::State;
using Step = HeartsTurns::Step;
using Event = HeartsTurns::Event;

constexpr Duration PassingDelay = 5s;
constexpr Duration AfterCardDelay = 100ms;
// By these delays the next trick opens 2 s after a trick's last card is shown: 100 ms after the
// card, 900 ms with the full trick on the table, then 1 s after its winner is told.
constexpr Duration TrickDelay = 900ms;
constexpr Duration AfterTrickDelay = 1s;
constexpr Duration NextRoundDelay = 4s;

// Each event that a table replays in order takes the next track number.
MoveOutcome Tracked(State& state, Event event, Step next, Duration pause = {}) {
    // The number rises before Show, so that messages made from the state carry this event's own
    // number. It starts at -1, which makes the first tracked event number 0.
    ++state.TrackNumber;
    return Show(state, std::move(event), next, pause);
}

MoveOutcome NextTurn(State& state) {
    // This comes first because NextTurn also runs after the card that fills the trick, when no
    // further turn may open.
    if (TrickComplete(state.Game)) return Hold(state, Step::ResolveTrick, TrickDelay);
    // TurnEvent reads CurrentTurn and its seat's time from the game, so the turn has to be opened
    // before the event is made.
    OpenNextTurn(state.Game);
    ++state.TrackNumber;
    return NextTurnTelling(state, TurnEvent(state.Game));
}

MoveOutcome NextTrick(State& state) {
    if (RoundPlayed(state.Game)) {
        // Scoring comes before the end check and the leaderboard, which lists TotalPoints. A
        // finished game goes on to Finish without a pause; otherwise the board stays for 4 s
        // before the new deal.
        ScoreRound(state.Game);
        const bool over = GameOver(state.Game);
        return Tracked(state, LeaderboardEvent(state.Game), over ? Step::Finish : Step::NewRound,
                       over ? Duration() : NextRoundDelay);
    }
    OpenNextTrick(state.Game);
    return NextTurn(state);
}

MoveOutcome ProceedCardPass(State& state) {
    // Several paths lead here: a round without a pass, the ProceedPass step, the last seat's pass
    // and the end of the passing time. Once the exchange is marked as made, a later arrival is
    // dropped, so the cards do not change hands twice.
    if (state.Game.CardPassProceeded) return MoveOutcome::Dropped();
    state.PassingOpen = false;
    ExchangePassedCards(state.Game);
    return Tracked(state, PassedEvent(state.Game), Step::NextTrick);
}

MoveOutcome OpenPassing(State& state, Random& chance) {
    // Nobody is asked in a round without a direction, but the pass event is still sent and
    // numbered before the first trick.
    if (state.Game.Direction == PassDirection::None) return ProceedCardPass(state);
    state.PassingOpen = true;
    // A robots' pass that fills the table makes the exchange.
    PassForRobots(state.Game, chance);
    const Event asked = Event::Alike(HeartsServerAction::StartCardPassing);
    if (!AllPassed(state.Game)) return NextTurnTelling(state, asked);
    // With every pass already in, no move would come to carry the game on, so a step makes the
    // exchange instead.
    return Show(state, asked, Step::ProceedPass);
}

MoveOutcome Pass(State& state, int seat, const std::optional<Cards>& cards) {
    if (const auto refusal = PassCards(state.Game, seat, cards)) {
        Log::Info("Hearts Server | {} : {}", state.RoomId, *refusal);
        return MoveOutcome::Dropped();
    }
    // With no robots, the first three accepted passes are just noted, and the fourth makes the
    // exchange.
    return AllPassed(state.Game) ? ProceedCardPass(state) : MoveOutcome::Noted();
}

MoveOutcome Play(State& state, int index, const Card& card) {
    // Noted means here that the card was not played, and Apply relies on that to hold back its
    // warning. From Pass the same outcome means that the pass was taken.
    if (!PlayCard(state.Game, index, card)) return MoveOutcome::Noted();
    // The CardPlayed step dereferences Played, so it must be set before either return below leads
    // to that step.
    state.Played = server_data::CardPlayed{.Card = card, .PlayerIndex = index};
    if (BreaksHearts(state.Game, card)) {
        return Show(state, Event::Alike(HeartsServerAction::HeartsBroken), Step::CardPlayed);
    }
    return Hold(state, Step::CardPlayed);
}

HeartsClientMessage Request(const State& state, const std::string& player, HeartsClientAction action,
                            std::string data) {
    return {.RoomId = state.RoomId, .ClientId = player, .Action = action, .ActionData = std::move(data)};
}

}  // namespace

Duration HeartsTurns::TurnTime(const State& state) {
    // An empty table has no CurrentTurn seat to index, so it falls back to the passing time as
    // well.
    if (state.PassingOpen || state.Game.Seats.empty()) return PassingTime;
    return std::chrono::seconds(state.Game.Seats[state.Game.CurrentTurn].RemainingTurnTime);
}

UserIds HeartsTurns::ToMove(const State& state) {
    const Game& game = state.Game;
    UserIds waited;
    for (const Seat& seat : game.Seats) {
        // While the pass is open, a seat is waited for until its CardsToPass is set. Otherwise it
        // is the current seat while its turn is open, and the list is empty between turns.
        if (state.PassingOpen ? !seat.CardsToPass : game.TurnOpen && seat.Index == game.CurrentTurn) {
            waited.push_back(seat.Id);
        }
    }
    return waited;
}

MoveOutcome HeartsTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    Seat* seat = FindBy(state.Game.Seats, mover.Id, &Seat::Id);
    // A person's message must carry his own id, or he could move for another seat. A move made on
    // his behalf skips that check, but its mover still needs a seat.
    if (!seat || (!mover.OnBehalf && move.ClientId != mover.Id)) return MoveOutcome::Dropped();
    switch (move.Action) {
        case HeartsClientAction::RequestUpdate: return MoveOutcome::Answered(/*kept=*/true);
        case HeartsClientAction::PassCards: {
            if (mover.OnBehalf) {
                // One timed-out pass settles the table for all who were late, so a further one for
                // the same round finds the exchange made and is dropped.
                if (state.Game.CardPassProceeded) return MoveOutcome::Dropped();
                // The idlers are listed before PassForIdlers chooses for them, since a missing
                // CardsToPass is what marks them. Robots are left out, as they get no warning.
                std::vector<int> idlers;
                for (const Seat& idler : state.Game.Seats)
                    if (!idler.CardsToPass && !IsRobotId(idler.Id)) idlers.push_back(idler.Index);
                PassForIdlers(state.Game, chance);
                // The texts wait in a list because the outcome that carries them exists only after
                // the exchange.
                std::vector<std::pair<std::string, std::string>> told;
                for (const int idler : idlers) {
                    const Seat& passed = state.Game.Seats[idler];
                    told.emplace_back(passed.Id, "زمان انتخاب تمام شد و " + PersianNames(*passed.CardsToPass) +
                                                     " به‌جای شما رد شد.");
                }
                MoveOutcome outcome = ProceedCardPass(state);
                for (auto& [idler, text] : told) outcome = std::move(outcome).Warning(idler, std::move(text));
                return outcome;
            }
            // A person who sends a pass has his full turn time back, even if the payload then
            // proves unreadable or the pass is refused.
            seat->RemainingTurnTime = TurnSeconds;
            const auto pass = TryReadJson<client_data::PassCards>(move.ActionData, Dialect::Plain);
            return pass ? Pass(state, seat->Index, pass->Cards) : MoveOutcome::Noted();
        }
        case HeartsClientAction::PlayCard: {
            // He keeps his shorter turns until he acts himself.
            if (!IsRobotId(mover.Id) || !mover.OnBehalf) TimeAfterPlay(*seat, !mover.OnBehalf);
            const auto play = TryReadJson<client_data::PlayCard>(move.ActionData, Dialect::Plain);
            if (!play) return MoveOutcome::Noted();
            MoveOutcome outcome = Play(state, seat->Index, play->Card);
            // The card played in his place, and how he has his whole time back.
            if (mover.OnBehalf && !IsRobotId(mover.Id) && outcome.What != MoveOutcome::Kind::Noted) {
                outcome = std::move(outcome).Warning(
                    mover.Id,
                    "زمانتان تمام شد و " + PersianNames({play->Card}) +
                        " به‌جای شما بازی شد. تا خودتان کارتی بازی نکنید، نوبت‌هایتان کوتاه‌تر می‌ماند.");
            }
            return outcome;
        }
    }
    return MoveOutcome::Dropped();
}

MoveOutcome HeartsTurns::Advance(State& state, Step step, Random& chance) {
    switch (step) {
        case Step::NewRound:
            StartRound(state.Game, chance);
            return Tracked(state, DealEvent(state.Game), Step::OpenPassing, PassingDelay);
        case Step::OpenPassing: return OpenPassing(state, chance);
        case Step::ProceedPass: return ProceedCardPass(state);
        case Step::NextTrick: return NextTrick(state);
        case Step::NextTurn: return NextTurn(state);
        case Step::CardPlayed:
            return Show(state, Event::Alike(HeartsServerAction::CardPlayed, PlainPayload(*state.Played)),
                        Step::NextTurn, AfterCardDelay);
        case Step::ResolveTrick: {
            const auto [winner, points] = ResolveTrick(state.Game);
            return Tracked(state, TrickWonEvent(state.Game, winner, points), Step::NextTrick, AfterTrickDelay);
        }
        case Step::Finish: {
            const std::vector<int> winners = Winners(state.Game);
            // The end returns WonBy instead of going through Show, so the last event is set by
            // hand for SeatView to read. The event names the first winner, while WonBy gets them
            // all; front() needs at least one.
            state.Pace.Last =
                Event::Alike(HeartsServerAction::GameEnded, PlainPayload(server_data::GameEnded{winners.front()}));
            return MoveOutcome::WonBy(IdsOf(state.Game, winners), state.Players);
        }
    }
    return MoveOutcome::Dropped();
}

std::optional<HeartsTurns::Move> HeartsTurns::IdleMove(const State& state, const std::string& player, Random& chance) {
    // The payload can stay empty because Apply does not read it for a pass made on someone's
    // behalf.
    if (state.PassingOpen) return Request(state, player, HeartsClientAction::PassCards, "");
    return Request(state, player, HeartsClientAction::PlayCard,
                   PlainPayload(client_data::PlayCard{.Card = IdleCard(state.Game, chance)}));
}

std::optional<Duration> HeartsTurns::RobotDelay(const State&, const std::string&, Random& chance) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(chance.NextDouble(0.5, 1.5)));
}

std::optional<HeartsTurns::Move> HeartsTurns::RobotMove(const State& state, const std::string& player, Random& chance) {
    // Robots pass in OpenPassing, so a play is the one move left to make here. The card is chosen
    // for CurrentTurn, so `player` must be the one in that seat.
    if (!state.Game.TurnOpen) return std::nullopt;
    const Card card = ChooseBestAutoplayCard(state.Game, state.Game.CurrentTurn, chance);
    return Request(state, player, HeartsClientAction::PlayCard, PlainPayload(client_data::PlayCard{.Card = card}));
}

}  // namespace pelmix::hearts
