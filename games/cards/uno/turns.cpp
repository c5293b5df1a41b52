/*
 * Carries an Uno game from step to step: a move or a timed step changes the Game, shows an event
 * and returns a MoveOutcome that may name further steps, which come back to Advance() by key. A
 * played card goes through PlayCard() to CardEffect() after 200 ms; from there the turn passes, or
 * a wild first waits for SelectColour(). TurnShown() starts a turn by letting a robot think or by
 * drawing for one who cannot play. A step can fall due after the game has moved on, so the draw,
 * pass and robot steps look up their player afresh and do nothing if he is gone or has played.
 */
#include "games/cards/uno/turns.h"

#include <algorithm>

#include "games/cards/uno/robot.h"
#include "games/cards/uno/views.h"
#include "protocol/game_types.h"

namespace pelmix::uno {
namespace {

using State = UnoTurns::State;

// Longer than the 1.2 s that the table takes to show the deal, so the cards are out before a turn
// opens.
constexpr Duration FirstTurnDelay = 1400ms;
constexpr Duration EffectDelay = 200ms;
constexpr Duration AfterColorDelay = 1s;
constexpr Duration AfterPenaltyDelay = 1s;
// A player who cannot play draws after 0.4 s and, if that card does not fit either, passes 0.6 s
// later: one second in all.
constexpr Duration NoPlayDrawDelay = 400ms;
constexpr Duration PassDelay = 600ms;

// The steps of a turn.
constexpr char FirstTurn[] = "first";
constexpr char Effect[] = "effect";
constexpr char NextTurn[] = "next";
constexpr char Draw[] = "draw";
constexpr char Pass[] = "pass";
constexpr char RobotPlays[] = "robot";
constexpr char RobotNamesColour[] = "robot colour";
constexpr char LostTimePenalty[] = "lost time penalty";
constexpr char Disposed[] = "disposed";

// A robot to play looks at his hand a little later.
MoveOutcome RobotLooks(MoveOutcome outcome, const std::string& id, Random& chance) {
    if (!IsRobotId(id)) return outcome;
    // Half a second plus a random part of another: a draw of 0.5 waits 750 ms.
    const Duration wait = std::chrono::duration_cast<Duration>(500ms + 500ms * chance.NextDouble());
    return std::move(outcome).Then(RobotPlays, wait);
}

MoveOutcome GivePenalty(State& state, Client& player, int count, Random& chance) {
    // Callers may hand over a penalty of 0 without asking first; no event is shown then.
    if (count < 1) return MoveOutcome::Noted();
    const std::vector<Card> drawn = DrawCards(state.Game, player, count, chance);
    Names names;
    for (const Card& card : drawn) names.push_back(card.cardName);
    const std::string id = player.clientId;
    // True while he is at turn and has not played. One who is made to draw by another's card gets
    // no chance to play from it.
    const bool mayPlay = player.isClientTurn && !player.hasPlayedTurn;
    MoveOutcome shown = ShowNow(state, PenaltyEvent(id, count, names, mayPlay));
    // The new cards may give a robot something to play, so it looks at its hand again.
    return mayPlay ? RobotLooks(std::move(shown), id, chance) : shown;
}

MoveOutcome Winner(State& state, const std::string& winner) {
    // The winner is shown first; the outcome of that event is dropped for the one that ends the
    // game.
    ShowNow(state, WinnerEvent(winner));
    return MoveOutcome::WonBy({winner}, state.Players);
}

// The turn passes on, unless somebody has played his last card.
MoveOutcome PassTurn(State& state) {
    // Checked here and not when the card is played, so a last card still has its effect: a final
    // draw two makes the next player draw, and a final wild has its colour named first.
    if (const Client* winner = Emptied(state.Game)) return Winner(state, winner->clientId);
    ShowNow(state, TurnEvent(OpenNextTurn(state.Game).clientId));
    return MoveOutcome::Moved();
}

// A colour is named by the one who played a wild card, within the turn's time.
MoveOutcome AskColour(MoveOutcome outcome, const State& state) {
    MoveOutcome asked = std::move(outcome).RestartingClock();
    return IsRobotId(state.PlayedBy) ? std::move(asked).Then(RobotNamesColour) : asked;
}

MoveOutcome CardEffect(State& state, Random& chance) {
    Game& game = state.Game;
    // The next player draws at once unless he holds a draw card to answer with.
    const auto drawsAtOnce = [&](int penalty) -> std::optional<MoveOutcome> {
        // Adds to what is already owed: a draw two answered with a wild draw four makes 6.
        game.penalty += penalty;
        Client& next = game.clients[NextPosition(game, game.clientTurn)];
        // It is enough that he holds a draw card. If he turns out unable to play it, TurnShown()
        // has him draw the penalty when his turn opens.
        if (std::ranges::any_of(next.cards, &Card::IsDraw)) return std::nullopt;
        // The exchange empties the debt as it is drawn, so it cannot be drawn twice.
        MoveOutcome drawn = GivePenalty(state, next, std::exchange(game.penalty, 0), chance);
        // The turn is put on the one who drew, so the next PassTurn() goes beyond him: a at seat 0
        // plays, d at 3 draws, c at 2 is next.
        game.clientTurn = NextPosition(game, game.clientTurn);
        return drawn;
    };
    switch (state.Played.cardNumber) {
        case DrawTwo: {
            std::optional<MoveOutcome> drawn = drawsAtOnce(2);
            // The penalty stays in the game and the turn passes at once to the one who may answer
            // it.
            if (!drawn) return PassTurn(state);
            return std::move(*drawn).Then(NextTurn, AfterPenaltyDelay);
        }
        case Reverse:
        case Skip: TurnAround(game, state.Played); return PassTurn(state);
        case Wild: return AskColour(MoveOutcome::Noted(), state);
        // The colour is asked for whether or not the next player had to draw.
        case WildDrawFour: return AskColour(drawsAtOnce(4).value_or(MoveOutcome::Noted()), state);
        default: return PassTurn(state);
    }
}

MoveOutcome PlayCard(State& state, Client& player, const std::string& name) {
    const Card card = StringToCard(name);
    // Tested before anything is changed, so a refusal leaves hand and pile as they were.
    if (!IsCardPlayable(state.Game, card)) return MoveOutcome::Refused();
    PlayOut(state.Game, player, card);
    // The effect and a robot's colour come as later steps, which have only the state to tell them
    // which card it was and whose.
    state.Played = card;
    state.PlayedBy = player.clientId;
    // The clock stops so that his time cannot run out between the card and its effect.
    return ShowNow(state, PlayedEvent(player.clientId)).StoppingClock().Then(Effect, EffectDelay);
}

MoveOutcome SelectColour(State& state, Client& player, CardColor color) {
    player.selectingColor = false;
    // The colour is written onto the wild on the pile, which is what tells OnExit() that it has
    // been named.
    state.Game.lastPlayedCard.cardColor = color;
    return ShowNow(state, ColourEvent(player.clientId, color, player.clientId))
        .StoppingClock()
        .Then(NextTurn, AfterColorDelay);
}

// His time is up: a card for the lost time, and a penalty left unanswered is drawn whole on top of it.
MoveOutcome LostTime(State& state, Random& chance) {
    Client* player = StillToPlay(state.Game);
    if (!player) return PassTurn(state);
    MoveOutcome drawn = GivePenalty(state, *player, 1, chance);
    // With 4 owed he takes five cards: one above and four in this step. It has to be queued before
    // NextTurn, while he is still the one to play.
    if (state.Game.penalty > 0) drawn = std::move(drawn).Then(LostTimePenalty);
    return std::move(drawn).Then(NextTurn);
}

// One who cannot play draws what he owes, then one card, and passes unless he can play that.
MoveOutcome NothingToPlay(State& state, Random& chance) {
    Client& player = state.Game.clients[state.Game.clientTurn];
    // Without a debt this draws and shows nothing, and just the single draw follows.
    MoveOutcome owed = GivePenalty(state, player, std::exchange(state.Game.penalty, 0), chance);
    return std::move(owed).Then(Draw, NoPlayDrawDelay);
}

// Everybody is told who has left.
MoveOutcome Disposal(State& state) {
    // front() needs somebody at the table; OnExit() cancels the game before this when nobody is
    // left.
    return ShowNow(state, DisposalEvent(state.Game.clients.front().clientId, state.Leaver));
}

}  // namespace

MoveOutcome UnoTurns::Opening(State& state) {
    return ShowNow(state, {ServerAction::SetInHandCards, state.Game.clients.front().clientId})
        .Then(FirstTurn, FirstTurnDelay);
}

std::string UnoTurns::ToMove(const State& state) {
    const Client* player = AtTurn(state.Game);
    // Nobody is to move between a played card and its effect; one who still has a colour to name
    // is to move again.
    return player && (!player->hasPlayedTurn || player->selectingColor) ? player->clientId : "";
}

MoveOutcome UnoTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    Client* player = FindClient(state.Game, mover.Id);
    if (!player) return MoveOutcome::Dropped();
    if (move.ClientAction == ClientAction::SelectColor) {
        // Both tests come before SelectColour(), so a refused colour leaves the choice open.
        if (!player->selectingColor || !IsNamedColor(move.SelectedColor)) return MoveOutcome::Refused();
        MoveOutcome outcome = SelectColour(state, *player, move.SelectedColor);
        // A person whose time ran out is told the colour named for him.
        if (!mover.OnBehalf || IsRobotId(mover.Id)) return outcome;
        const char* colour = move.SelectedColor == CardColor::Red     ? "قرمز"
                             : move.SelectedColor == CardColor::Green ? "سبز"
                             : move.SelectedColor == CardColor::Blue  ? "آبی"
                                                                      : "زرد";
        return std::move(outcome).Warning(
            mover.Id, std::string("زمانتان تمام شد و رنگ ") + colour + " به‌جای شما انتخاب شد.");
    }
    if (move.ClientAction != ClientAction::PlayCard) return MoveOutcome::Dropped();
    // The move made for one whose time is up names no card.
    if (mover.OnBehalf && move.PlayedCard.empty()) {
        // A person is told what his lapse drew for him.
        const bool owed = state.Game.penalty > 0;
        MoveOutcome lost = LostTime(state, chance);
        if (IsRobotId(mover.Id) || lost.What == MoveOutcome::Kind::Dropped) return lost;
        return std::move(lost).Warning(
            mover.Id,
            owed
                ? "زمانتان تمام شد؛ یک کارت و کارت‌های جریمه برایتان برداشته شد "
                  "و نوبتتان گذشت."
                : "زمانتان تمام شد؛ یک کارت برایتان برداشته شد و نوبتتان گذشت.");
    }
    const bool holds = std::ranges::find(player->cards, move.PlayedCard, &Card::cardName) != player->cards.end();
    // hasPlayedTurn turns away a second card sent before the first has had its effect.
    if (!player->isClientTurn || player->hasPlayedTurn || !holds) return MoveOutcome::Refused();
    return PlayCard(state, *player, move.PlayedCard);
}

MoveOutcome UnoTurns::TurnShown(State& state, Random& chance) {
    const Client& player = state.Game.clients[state.Game.clientTurn];
    // One who cannot play does not wait for the clock: his debt and his draw start at once.
    if (!CanPlay(state.Game, player)) return NothingToPlay(state, chance);
    return RobotLooks(MoveOutcome::Noted(), player.clientId, chance);
}

MoveOutcome UnoTurns::Advance(State& state, const std::string& key, Random& chance) {
    Game& game = state.Game;
    if (key == FirstTurn) {
        // The direction is to the lower seat, so the first turn goes to seat 0.
        game.clientTurn = 1 % game.seats;
        return PassTurn(state);
    }
    if (key == Effect) return CardEffect(state, chance);
    if (key == NextTurn) return PassTurn(state);
    if (key == LostTimePenalty) {
        Client* player = StillToPlay(state.Game);
        // He may have played, or the turn may have moved on, before this step came due.
        if (!player) return MoveOutcome::Noted();
        return GivePenalty(state, *player, std::exchange(game.penalty, 0), chance);
    }
    if (key == Draw || key == Pass) {
        // A card to play from the penalty leaves the draw and the pass to his card's effect.
        Client* player = StillToPlay(state.Game);
        if (!player) return MoveOutcome::Noted();
        if (key == Pass) return PassTurn(state);
        MoveOutcome drawn = GivePenalty(state, *player, 1, chance);
        // The card just drawn is the last in his hand. If it fits, he keeps the turn and no pass
        // is queued.
        if (IsCardPlayable(game, player->cards.back())) return drawn;
        return std::move(drawn).Then(Pass, PassDelay);
    }
    if (key == RobotNamesColour) {
        const Client* robot = FindClient(game, state.PlayedBy);
        // If the robot has left, OnExit() has already seen to the colour.
        if (!robot) return MoveOutcome::Noted();
        // A robot's choice goes through the same checks as a person's. It is marked as made on
        // behalf, but Apply() gives robots no notice.
        return Apply(state, {robot->clientId, /*OnBehalf=*/true}, RobotColour(*robot, state.RobotChance), chance);
    }
    if (key == RobotPlays) {
        const Client* robot = AtTurn(game);
        // By now the turn may belong to a person, who must not be played for.
        if (!robot || !IsRobotId(robot->clientId)) return MoveOutcome::Noted();
        const std::optional<Move> play = RobotPlay(game, *robot, state.RobotChance, chance);
        if (!play) return MoveOutcome::Noted();
        return Apply(state, {robot->clientId, /*OnBehalf=*/true}, *play, chance);
    }
    if (key == Disposed) return Disposal(state).Then(NextTurn);
    // An unknown key passes silently, so a new step needs its own branch above.
    return MoveOutcome::Noted();
}

std::optional<UnoTurns::Move> UnoTurns::IdleMove(const State& state, Random& chance) {
    const Client* player = AtTurn(state.Game);
    if (player && player->selectingColor) {
        return Move{.ClientAction = ClientAction::SelectColor, .SelectedColor = chance.Pick(NamedColors)};
    }
    // The card name stays empty, which Apply() reads as lost time.
    return Move{.ClientAction = ClientAction::PlayCard};
}

MoveOutcome UnoTurns::OnExit(State& state, const std::string& playerID, Random& chance) {
    Game& game = state.Game;
    const std::optional<Removed> removed = RemoveClient(game, playerID);
    if (!removed) return MoveOutcome::Dropped();
    std::erase(state.Players, playerID);
    // The last one left wins at once, whatever he holds. His index is now 0, so the turn is set
    // there first.
    if (game.clients.size() == 1) {
        game.clientTurn = 0;
        return Winner(state, game.clients.front().clientId);
    }
    if (game.clients.empty()) return MoveOutcome::Cancelled();
    state.Leaver = playerID;
    TurnAfterLeaver(game, *removed);
    // The turn in progress belongs to somebody else and goes on undisturbed.
    if (!removed->WasAtTurn) return Disposal(state);
    // His turn is over, and with it whatever was still due in it: a colour still to name is named by lot.
    if (!game.lastPlayedCard.IsWild() || game.lastPlayedCard.cardColor != CardColor::None) {
        return Disposal(state).Then(NextTurn);
    }
    const CardColor color = chance.Pick(NamedColors);
    // Otherwise the next player would face a wild without a colour.
    game.lastPlayedCard.cardColor = color;
    // The colour is shown first; the Disposed step then tells who left and passes the turn.
    return ShowNow(state, ColourEvent(playerID, color, "", /*bare=*/true)).Then(Disposed);
}

}  // namespace pelmix::uno
