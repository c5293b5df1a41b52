/*
 * Turns moves, lapsed turns and timed steps into changes of the game, and returns an outcome that
 * says whether the move was refused, only noted, moved the game on or ended it. People, robots and
 * the clock share one path through Apply. Showing a turn schedules a look at the robots, and that
 * look feeds their moves back into Apply. A draw decision is stored first and carried out by a
 * later step; once both seats have picked, a pause closes the round with a new offer or the start
 * of play.
 */
#include "games/cards/hokm2/turns.h"

#include "games/cards/hokm2/robot.h"
#include "games/kit/cards/card.h"
#include "protocol/game_types.h"

namespace pelmix::hokm2 {
namespace {

using State = Hokm2Turns::State;

constexpr Duration RobotLook = 500ms;
constexpr Duration DecisionApplied = 200ms;
// Longer than DecisionApplied, and it must stay so: the first take may already see both seats
// picked and start this pause while the other seat's take is still to come.
constexpr Duration RoundCloses = 500ms;
constexpr Duration NextHandWait = 5s;

// The steps of a turn.
constexpr char RobotLooks[] = "robot";
constexpr char RobotPlays[] = "robot play";
constexpr char TakeOf[] = "take ";  // And the seat.

// One outcome of the moves of both seats: the first that moves the game on, or else what both note.
MoveOutcome AndThen(MoveOutcome first, MoveOutcome second) {
    // A refused seat gives way to the other one, so one player's earlier answer does not hide what
    // was done for the second.
    if (first.What != MoveOutcome::Kind::Noted) return first.What == MoveOutcome::Kind::Dropped ? second : first;
    if (second.What != MoveOutcome::Kind::Noted) return second.What == MoveOutcome::Kind::Dropped ? first : second;
    // Both were noted, so both sets must survive: two draw decisions bring the steps "take 0" and
    // "take 1", and losing one would leave that seat without its card.
    for (auto& notice : second.Notices) first.Notices.push_back(std::move(notice));
    for (auto& step : second.Steps) first.Steps.push_back(std::move(step));
    return first;
}

// The cards as a player names them: "آس دل، ۱۰ پیک".
std::string NamesOf(const Cards& held) {
    cards::Hand hand;
    // A card whose suit or index cannot be read is left out of the names.
    for (const Card& card : held)
        if (const std::optional<cards::Card> typed = cards::FromKhal(card.Khal.Str(), card.Index))
            hand.push_back(*typed);
    return cards::PersianNames(hand);
}

MoveOutcome Trump(State& state, std::string_view code) {
    return NameTrump(state.Game, code) ? MoveOutcome::Moved() : MoveOutcome::Dropped();
}

// Both seats discard in the same phase, in either order. The first is only noted; the second
// completes the pair, brings the first offer and moves the game on.
MoveOutcome DiscardOf(State& state, Seat seat, const Cards& named, Random& chance) {
    if (!DiscardTwo(state.Game, seat, named)) return MoveOutcome::Dropped();
    if (!BothDiscarded(state.Game)) return MoveOutcome::Noted();
    OfferCards(state.Game, chance);
    return MoveOutcome::Moved();
}

// A decision is taken a moment after it is made; a person who was offered two is shown both at once.
MoveOutcome Decide(State& state, Seat seat, int vaziat) {
    Hokm2_Game& game = state.Game;
    // A reference into the game: setting it below marks the seat at once, though its card comes
    // later, so a second answer in between is dropped.
    bool& picked = PickedOf(game, seat);
    if (game.State != Draw || picked) return MoveOutcome::Dropped();
    picked = true;
    state.Decisions[seat] = vaziat;
    MoveOutcome decided = MoveOutcome::Noted();
    const std::string& player = PlayerAt(game, seat);
    // A robot needs no reveal, and with fewer than two cards there is no second one to show.
    if (OfferedTo(game, seat).size() == 2 && !IsRobotId(player)) {
        // Only this player is sent both cards. The game itself stays in Draw, so the other seat
        // can still decide.
        decided = std::move(decided).Telling(player, PlayerView(game, seat, /*reveal=*/true));
    }
    return std::move(decided).Then(TakeOf + std::to_string(seat), DecisionApplied);
}

MoveOutcome Take(State& state, Seat seat) {
    Hokm2_Game& game = state.Game;
    TakeOffered(game, seat, state.Decisions[seat]);
    // Picked is set by the decision, not by the take. If both decide within 200 ms, the first take
    // already finds both set and starts the pause; IsProcessingNextRound keeps the second take
    // from starting another.
    if (!game.Player1_picked || !game.Player2_picked || game.IsProcessingNextRound) return MoveOutcome::Noted();
    game.IsProcessingNextRound = true;
    return Hold(state, Hokm2Turns::Pause::CloseRound, RoundCloses);
}

// Another draw round, or the play once the hands are full.
MoveOutcome CloseRound(State& state, Random& chance) {
    if (HandsFull(state.Game)) {
        BeginPlay(state.Game);
    } else {
        OfferCards(state.Game, chance);
    }
    return MoveOutcome::Moved();
}

MoveOutcome PlayOf(State& state, Seat seat, int id) {
    if (!PlayCard(state.Game, seat, id)) return MoveOutcome::Dropped();
    // The finished hand stays on show for the pause, and only then does FinishHand look for a
    // winner or deal again.
    if (state.Game.State == HandOver) return Show(state, {}, Hokm2Turns::Pause::NextHand, NextHandWait);
    return MoveOutcome::Moved();
}

MoveOutcome FinishHand(State& state, Random& chance) {
    Hokm2_Game& game = state.Game;
    if (const std::optional<Seat> winner = GameWinner(game)) {
        game.Win_Player = PlayerAt(game, *winner);
        game.State = GameOver;
        // Seats are 0 and 1, so 1 minus the winner is the loser.
        return MoveOutcome::Over({PlayerAt(game, *winner)}, {PlayerAt(game, 1 - *winner)});
    }
    NextHand(game, chance);
    return MoveOutcome::Moved();
}

}  // namespace

// Names the one person the clock waits for, or nobody when only robots are to move, as they act
// through the steps that TurnShown starts.
std::string Hokm2Turns::ToMove(const State& state) {
    const Hokm2_Game& game = state.Game;
    switch (game.State) {
        case ChooseTrump:
        case PlayBegins:
        case Play: return IsRobotId(game.Nobat) ? "" : game.Nobat;
        case Discard:
        case Draw:
            // Both seats choose at once here, but one name is returned: the first person by seat.
            // That is why a lapse in Apply has to cover both seats.
            for (Seat seat : {0, 1}) {
                if (!IsRobotId(PlayerAt(game, seat))) return PlayerAt(game, seat);
            }
            return "";
        default: return "";
    }
}

Duration Hokm2Turns::TurnTime(const State& state) {
    const Hokm2_Game& game = state.Game;
    if (game.State != Play && game.State != PlayBegins) return DecisionTime;
    // One card on the table means this is the answer to a lead; otherwise the player leads.
    return game.sended_Cards == 1 ? PlayCardTime : LeadTime;
}

MoveOutcome Hokm2Turns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    Hokm2_Game& game = state.Game;
    const std::optional<Seat> seat = SeatOf(game, mover.Id);
    // The phase in the move must be the current one, so a late move, such as a discard that
    // arrives in Draw, is dropped and not read as something else.
    if (!seat || move.RoomID != game.RoomID || move.State != game.State) return MoveOutcome::Dropped();
    // The clock makes the moves of both people who have not made theirs.
    const bool forPeople = mover.OnBehalf && !IsRobotId(mover.Id);
    // Starts as refused because AndThen replaces that with the first real outcome; if no seat had
    // anything left to do, it stays refused.
    MoveOutcome outcome = MoveOutcome::Dropped();
    switch (game.State) {
        case ChooseTrump: {
            if (game.Nobat != mover.Id) return MoveOutcome::Dropped();
            outcome = Trump(state, move.Hokm);
            // A code that is no suit has no name to put in the text, so the outcome goes back
            // without a warning.
            const std::optional<cards::CardSuit> suit = cards::ReadKhal(move.Hokm.Str());
            if (!forPeople || outcome.What == MoveOutcome::Kind::Dropped || !suit) return outcome;
            return std::move(outcome).Warning(mover.Id, "زمانتان تمام شد و " +
                                                            std::string(cards::PersianSuitName(*suit)) +
                                                            " به‌جای شما حکم شد.");
        }
        case Discard: {
            if (!forPeople) return DiscardOf(state, *seat, move.SelectedCard, chance);
            std::vector<std::pair<std::string, std::string>> told;
            for (Seat each : {0, 1}) {
                // A copy, since the discard shrinks the hand and the text needs the two cards
                // afterwards.
                const Cards burnt = HandOf(game, each);
                // Any other size means this seat has already discarded, so the clock must not burn
                // two more.
                if (IsRobotId(PlayerAt(game, each)) || burnt.size() != CardsBeforeTrump) continue;
                const MoveOutcome discarded = DiscardOf(state, each, {burnt[0], burnt[1]}, chance);
                if (discarded.What == MoveOutcome::Kind::Dropped) continue;
                outcome = AndThen(std::move(outcome), discarded);
                told.emplace_back(PlayerAt(game, each), "زمانتان تمام شد و " + NamesOf({burnt[0], burnt[1]}) +
                                                            " به‌جای شما سوخت.");
            }
            // Added after the merge: when seat 0 is noted and seat 1 moves the game on, AndThen
            // returns only the second outcome, and a warning attached earlier to the first would
            // be lost.
            for (auto& [idler, text] : told) outcome = std::move(outcome).Warning(idler, std::move(text));
            return outcome;
        }
        case Draw: {
            if (!forPeople) return Decide(state, *seat, move.card.Vaziat);
            std::vector<std::pair<std::string, std::string>> told;
            for (Seat each : {0, 1}) {
                if (IsRobotId(PlayerAt(game, each))) continue;
                // The first card offered is taken.
                const Cards offered = OfferedTo(game, each);
                // Refused if the seat has already picked, so a person who answered in time keeps
                // his choice and gets no warning.
                const MoveOutcome decided = Decide(state, each, 1);
                if (decided.What == MoveOutcome::Kind::Dropped) continue;
                outcome = AndThen(std::move(outcome), decided);
                if (!offered.empty()) {
                    told.emplace_back(PlayerAt(game, each), "زمانتان تمام شد و " + NamesOf({offered[0]}) +
                                                                " به‌جای شما برداشته شد.");
                }
            }
            for (auto& [idler, text] : told) outcome = std::move(outcome).Warning(idler, std::move(text));
            return outcome;
        }
        case Play: {
            const Cards& hand = HandOf(game, *seat);
            const auto held = std::ranges::find(hand, move.card.ID, &Card::ID);
            // Copied before the play, because the hand is a reference and the card is gone from it
            // afterwards. An id that is not held leaves this empty, and PlayOf refuses the move.
            const Cards played = held == hand.end() ? Cards() : Cards{*held};
            outcome = PlayOf(state, *seat, move.card.ID);
            if (!forPeople || outcome.What == MoveOutcome::Kind::Dropped || played.empty()) return outcome;
            return std::move(outcome).Warning(
                mover.Id, "زمانتان تمام شد و " + NamesOf(played) + " به‌جای شما بازی شد.");
        }
        default: return MoveOutcome::Dropped();
    }
}

MoveOutcome Hokm2Turns::TurnShown(State& state, Random&) {
    // The play's first view tells that it begins.
    if (state.Game.State == PlayBegins) state.Game.State = Play;
    // Scheduled for every turn shown, with or without a robot; when the step comes and finds no
    // robot to move, it is just noted.
    return MoveOutcome::Noted().Then(RobotLooks, RobotLook);
}

MoveOutcome Hokm2Turns::Advance(State& state, Pause pause, Random& chance) {
    return pause == Pause::CloseRound ? CloseRound(state, chance) : FinishHand(state, chance);
}

MoveOutcome Hokm2Turns::Advance(State& state, const std::string& key, Random& chance) {
    Hokm2_Game& game = state.Game;
    // The seat is the last character, so "take 1" gives 1; this holds while seats have one digit.
    if (key.starts_with(TakeOf)) return Take(state, key.back() - '0');
    if (key == RobotPlays) {
        // Checked again because time has passed since the step was set, and the turn may no longer
        // be a robot's.
        if (game.State != Play || !IsRobotId(game.Nobat)) return MoveOutcome::Noted();
        // OnBehalf is set, but the mover is a robot, so Apply treats this as an ordinary move and
        // warns nobody.
        return Apply(state, {game.Nobat, /*OnBehalf=*/true}, RobotPlay(game), chance);
    }
    if (key != RobotLooks) return MoveOutcome::Noted();
    switch (game.State) {
        case ChooseTrump:
            if (!IsRobotId(game.Nobat)) return MoveOutcome::Noted();
            return Apply(state, {game.Nobat, /*OnBehalf=*/true}, RobotTrumpMove(game), chance);
        case Discard:
        case Draw: {
            MoveOutcome outcome = MoveOutcome::Noted();
            for (Seat seat : {0, 1}) {
                if (const std::optional<Move> move = RobotMoveAt(game, seat)) {
                    // One or both seats may be robots; merging keeps the take step of each.
                    outcome =
                        AndThen(std::move(outcome), Apply(state, {move->UserID, /*OnBehalf=*/true}, *move, chance));
                }
            }
            return outcome;
        }
        case Play:
            if (!IsRobotId(game.Nobat)) return MoveOutcome::Noted();
            // Only a card waits a second time after the look, for a span drawn from chance;
            // trumps, discards and draws are made at the look itself.
            return MoveOutcome::Noted().Then(RobotPlays, RobotPlayWait(game, chance));
        default: return MoveOutcome::Noted();
    }
}

}  // namespace pelmix::hokm2
