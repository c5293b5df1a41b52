/*
 * Plays Dedevov on the server by the clock. Each tick calls a number and pauses, then `Advance`
 * marks it for the robots, while people's markings come in through `Apply`. Robots go through
 * `Apply` as well, so one place decides every win. The game ends with a winner, with all numbers
 * called, or with fewer than two players left.
 */
#include "games/casual/dedevov/server.h"

#include <algorithm>

#include "games/casual/dedevov/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::dedevov {
namespace {

constexpr Duration StartDelay = 1s;
constexpr Duration RobotDelay = 1s;

// Works on a copy, so the stored game's `Main` stays empty and no receiver's card leaks into
// another's view.
DedevovGame ViewWithMain(const DedevovGame& game, const Paper& main) {
    DedevovGame view = game;
    view.Main = main;
    return view;
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<DedevovServer>(
        Descriptor(), RegisterRecords, {RouteBy(&Net_DebarnaMove::Data, &DedevovMove::RoomID, &DedevovMove::UserId)});
}

Duration DedevovTicks::Period(const State& state) {
    // The first call comes after a second; later ones keep to the room's speed.
    if (state.Game.PieceNumber == 0) return StartDelay;
    return std::chrono::seconds(state.Game.Speed);
}

std::optional<DedevovTicks::State> DedevovTicks::Start(const TurnStart& start) {
    // `InPlay` starts equal to the game's players but shrinks as they leave, while the game keeps
    // its full list and cards.
    return State{
        .Game = NewGame(start.Players, start.Room.room.Roomid, Settings::Of(start.Room.room).Speed, start.Chance),
        .InPlay = start.Players};
}

MoveOutcome DedevovTicks::Apply(State& state, const Mover& mover, const Move& move) {
    DedevovGame& game = state.Game;
    const DedevovMove& marking = move.Data;
    // A marking in another's name, for another room or after the win is dropped before it touches
    // the game; only a wrong marking is refused.
    if (marking.UserId != mover.Id || marking.RoomID != game.RoomID || !game.WinPlayer.IsNull()) {
        return MoveOutcome::Dropped();
    }
    if (!Mark(game, marking)) return MoveOutcome::Refused();
    const Paper* paper = PaperOf(game, mover.Id);
    if (paper && CheckWin(*paper)) {
        game.WinPlayer = mover.Id;
        return MoveOutcome::WonBy({mover.Id}, game.Players);
    }
    // Nothing to send for a robot: his marking shows in the next call.
    return mover.OnBehalf ? MoveOutcome::Noted() : MoveOutcome::ShownOnly();
}

MoveOutcome DedevovTicks::Tick(State& state, Duration, Random& chance) {
    // All 75 numbers are out and nobody has claimed a line, so the game ends without a winner.
    if (AllCalled(state.Game)) return MoveOutcome::Cancelled();
    CallNumber(state.Game, chance);
    state.Game.NewPiece = true;
    return MoveOutcome::Paused(RobotDelay, /*shown=*/true);
}

MoveOutcome DedevovTicks::Advance(State& state, Random&) {
    DedevovGame& game = state.Game;
    for (const std::string& player : game.Players) {
        if (!IsRobotId(player)) continue;
        const Paper* paper = PaperOf(game, player);
        if (!paper) continue;
        const std::optional<int> house = HouseOfLastCall(game, *paper);
        if (!house) continue;
        const Move move{DedevovMove{player, game.RoomID, game.PieceNumber, *house}};
        const MoveOutcome outcome = Apply(state, {player, /*OnBehalf=*/true}, move);
        // The first robot to complete a line ends the round, so when one call serves two robots,
        // the earlier in `Players` wins.
        if (outcome.What == MoveOutcome::Kind::Over) return outcome;
    }
    return MoveOutcome::Noted();
}

MoveOutcome DedevovTicks::OnExit(State& state, const std::string& player) {
    // From three in play, one exit lets the game go on with two; the next cancels it.
    std::erase(state.InPlay, player);
    return state.InPlay.size() > 1 ? MoveOutcome::ShownOnly() : MoveOutcome::Cancelled();
}

AnyRecord DedevovTicks::View(const State& state, const Viewer& viewer) {
    const DedevovGame& game = state.Game;
    switch (viewer.What) {
        case Viewer::Kind::Player: {
            // One without a card gets an empty `Main`, not somebody else's.
            const Paper* own = PaperOf(game, viewer.UserId);
            return ViewWithMain(game, own ? *own : Paper{});
        }
        case Viewer::Kind::Spectator:
            if (game.Papers.empty()) return {};
            // Spectators have no card of their own, so the first player's stands as `Main`.
            return ViewWithMain(game, game.Papers.front());
        case Viewer::Kind::Record:
        default: break;
    }
    return game;
}

}  // namespace pelmix::dedevov
