/*
 * Runs a game as a chain of steps with a pause after most of them. A move enters through Apply,
 * which plays the card and passes the result to AfterPlay; that shows the play and names the next
 * step, which Advance carries out. SecondMoves is set before the pause and read when the turn is
 * given, so whatever leads to a turn must set it first. Idle and robot moves are only chosen here,
 * in the same form as a player's own.
 */
#include "games/cards/pasur/turns.h"

#include <algorithm>

#include "games/kit/cards/card.h"
#include "protocol/game_types.h"

namespace pelmix::pasur {
namespace {

using State = PasurTurns::State;
using Step = PasurTurns::Step;

constexpr Duration AfterDealDelay = 2s;
constexpr Duration AfterMiddleDelay = 1s;
constexpr Duration AfterPlayDelay = 1400ms;
constexpr Duration AfterDealPlayedDelay = 1600ms;
constexpr Duration NextRoundDelay = 4s;

// The opener is stored now but gets the turn only at Step::Turn, which may come after the middle
// has been laid.
MoveOutcome Deal(State& state, bool secondOpens, Step next, Random& chance) {
    DealOutCards(state.Table, state.Deck, chance);
    state.SecondMoves = secondOpens;
    return Show(state, {ServerAction::UpdateCardsInHand}, next, AfterDealDelay);
}

MoveOutcome Finish(const State& state) {
    const ServersClient& one = state.Table.client1;
    const ServersClient& two = state.Table.client2;
    // Equal scores end the game with no winner named.
    if (one.score == two.score) return MoveOutcome::Over().WithoutViews();
    const bool firstWins = one.score > two.score;
    return MoveOutcome::Over({(firstWins ? one : two).clientId}, {(firstWins ? two : one).clientId}).WithoutViews();
}

// A person whose time ran out is told the card played in his place.
MoveOutcome Lapsed(const Mover& mover, const std::optional<Card>& card, MoveOutcome outcome) {
    // The outcome passes unchanged if the player moved himself, is a robot, or no card was found.
    if (!mover.OnBehalf || IsRobotId(mover.Id) || !card) return outcome;
    // The card type's number is the index into this list, so both must keep the same order.
    static constexpr cards::CardSuit Suits[] = {cards::CardSuit::Clubs, cards::CardSuit::Diamonds,
                                                cards::CardSuit::Hearts, cards::CardSuit::Spades};
    const cards::Card named{Suits[static_cast<int>(card->CardType) % 4], card->CardValue};
    return std::move(outcome).Warning(
        mover.Id, "زمانتان تمام شد و " + cards::PersianName(named) + " به‌جای شما بازی شد.");
}

}  // namespace

void PasurTurns::FirstDeal(State& state, Random& chance) {
    // The outcome is dropped because Opening supplies the first pause itself.
    Deal(state, /*secondOpens=*/false, Step::Middle, chance);
}

// Gives an empty name when neither seat has a turn still to play.
std::string PasurTurns::ToMove(const State& state) {
    for (const ServersClient* seat : {&state.Table.client1, &state.Table.client2}) {
        if (seat->isClientTurn && !seat->hasPlayedTurn) return seat->clientId;
    }
    return "";
}

MoveOutcome PasurTurns::Apply(State& state, const Mover& mover, const Move& move) {
    ServersClient* player = ClientOf(state.Table, mover.Id);
    if (!player) return MoveOutcome::Dropped();
    // Copied before PlayCard empties the slot, since the warning needs suit and value while an
    // idler's move carries only the name.
    std::optional<Card> held;
    for (const auto& slot : player->ClientCards)
        if (slot && slot->CardName == move.Card.CardName) held = *slot;
    std::optional<PlayedCardData> played = PlayCard(state.Table, *player, move.Card.CardName);
    if (!played) return MoveOutcome::Refused();
    return Lapsed(mover, held, AfterPlay(state, player, std::move(played)));
}

// Needs a played card. The event's action is chosen before the card is moved into it, as braces
// are evaluated from left to right.
MoveOutcome PasurTurns::AfterPlay(State& state, const ServersClient* player, std::optional<PlayedCardData> played) {
    Event event{played->OtherCards ? ServerAction::ClientPlayedCardAndWon : ServerAction::ClientPlayedCard,
                std::move(played)};
    // Two hands of four make eight plays. The first seven pass the turn to the other seat; the
    // eighth ends the deal, and with an empty deck the round.
    if (++state.PlayedInRound < 8) {
        // Compares addresses, so the player must point into this state's table.
        state.SecondMoves = player == &state.Table.client1;
        return Show(state, std::move(event), Step::Turn, AfterPlayDelay);
    }
    state.PlayedInRound = 0;
    // Every later deal opens with the first seat.
    return Show(state, std::move(event), state.Deck.empty() ? Step::ScoreRound : Step::Deal, AfterDealPlayedDelay);
}

MoveOutcome PasurTurns::Advance(State& state, Step step, Random& chance) {
    switch (step) {
        case Step::Middle:
            AddCardsToMiddle(state.Table, state.Deck, chance);
            return Show(state, {ServerAction::AddMiddleCards}, Step::Turn, AfterMiddleDelay);
        case Step::Turn:
            GiveTurn(state.Table, state.SecondMoves);
            return NextTurnTelling(state, {ServerAction::SetTurn});
        case Step::Deal: return Deal(state, /*secondOpens=*/false, Step::Turn, chance);
        case Step::ScoreRound: {
            const bool last = state.Round >= state.TotalRounds;
            // ScoreRound updates the table before Show runs, so the views already carry the new
            // totals. After the last round the pause is zero.
            return Show(state, {ServerAction::ShowRoundScore, std::nullopt, ScoreRound(state.Table)},
                        last ? Step::Finish : Step::NextRound, last ? Duration() : NextRoundDelay);
        }
        case Step::Finish: return Finish(state);
        case Step::NextRound:
            ++state.Round;
            state.PlayedInRound = 0;
            ClearForRound(state.Table, state.Deck);
            // The flag starts true. Before the second round it turns false and the second seat
            // opens; before the third it is true again and the first seat does.
            state.NextRoundOpensWithSecond = !state.NextRoundOpensWithSecond;
            return Deal(state, !state.NextRoundOpensWithSecond, Step::Middle, chance);
    }
    return MoveOutcome::Dropped();
}

std::optional<PasurTurns::Move> PasurTurns::IdleMove(const State& state, Random&) {
    // Needs a seat that is to move, as the result of the lookup is used at once.
    const ServersClient& idle = *ClientOf(state.Table, ToMove(state));
    const auto first = std::ranges::find_if(idle.ClientCards, [](const auto& card) { return card.has_value(); });
    if (first == idle.ClientCards.end()) return std::nullopt;
    return Move{.RoomId = state.RoomId, .ClientName = idle.clientId, .Card = {.CardName = (*first)->CardName}};
}

std::optional<Duration> PasurTurns::RobotDelay(const State&, Random& chance) {
    // Gives from 800 to 1500 milliseconds; a draw of 0.5 gives 1150. The cast is needed because
    // the product is a fractional duration.
    return std::chrono::duration_cast<Duration>(800ms + 700ms * chance.NextDouble());
}

std::optional<PasurTurns::Move> PasurTurns::RobotMove(const State& state, Random&) {
    const ServersClient& robot = *ClientOf(state.Table, ToMove(state));
    const std::optional<int> slot = RobotSlot(robot, state.Table.Middle);
    if (!slot) return std::nullopt;
    return Move{
        .RoomId = state.RoomId, .ClientName = robot.clientId, .Card = {.CardName = robot.ClientCards[*slot]->CardName}};
}

}  // namespace pelmix::pasur
