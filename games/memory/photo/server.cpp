/*
 * Fits the photo-pairs rules to the kit's hooks. Start deals, Apply takes a pick or a pass,
 * Advance judges the two cards after a second pick, and Tick runs the mover's clock. They share
 * one State: the game and the wait before a robot's first card. A game ends through Ending, either
 * from a full table in Advance or from a spent clock in Tick.
 */
#include "games/memory/photo/server.h"

#include "games/kit/server/server_entry.h"
#include "games/memory/photo/descriptor.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::photo {
namespace {

constexpr Duration RobotFirstDelay = 300ms;
constexpr Duration RobotSecondDelay = 900ms;
constexpr Duration RobotAfterMatchDelay = 700ms;

MoveOutcome Ending(PairsGame& game, const Outcome& outcome) {
    Finish(game, outcome);
    return MoveOutcome::Over({outcome.Winner}, {outcome.Loser});
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<PhotoServer>(Descriptor(), RegisterRecords,
                                        {RouteBy(&Net_PlayPhotoGame::RoomId, &Net_PlayPhotoGame::Player)});
}

std::optional<PhotoTicks::State> PhotoTicks::Start(const TurnStart& start) {
    return State{
        .Game = NewGame(start.Players, Settings::Of(start.Room.room).Cards, start.Room.room.Roomid, start.Chance),
        .RobotWait = RobotFirstDelay};
}

MoveOutcome PhotoTicks::Apply(State& state, const Mover& mover, const Move& move) {
    // Only a move made on a player's behalf can pass. A negative index from the player himself
    // goes on to TurnCard, which refuses it.
    if (mover.OnBehalf && move.index < 0) {
        Log::Warning("AI ({}) failed to make a move. Forcing turn change.", mover.Id);
        PassTurn(state.Game);
        state.RobotWait = RobotFirstDelay;
        return MoveOutcome::Moved();
    }
    switch (TurnCard(state.Game, move, mover.Id)) {
        case Pick::Refused: return MoveOutcome::Dropped();
        case Pick::First: return MoveOutcome::Moved();
        // Nothing is judged yet: both cards stay up and Select2 stays filled until Advance.
        case Pick::Second: return MoveOutcome::Paused(Duration(), /*shown=*/true);
    }
    return MoveOutcome::Dropped();
}

MoveOutcome PhotoTicks::Advance(State& state, Random&) {
    if (Judge(state.Game) == Judgment::Complete) return Ending(state.Game, WinnerByPairs(state.Game));
    state.RobotWait = RobotAfterMatchDelay;
    return MoveOutcome::Moved();
}

MoveOutcome PhotoTicks::Tick(State& state, Duration passed) {
    // RunClock counts in seconds, so a period of 100 ms arrives as 0.1.
    if (RunClock(state.Game, std::chrono::duration<float>(passed).count())) {
        return Ending(state.Game, WinnerByClock(state.Game));
    }
    return MoveOutcome::Moved();
}

Duration PhotoTicks::RobotDelay(const State& state) {
    // A filled Select1 means the first card of the turn is up, so the wait for the second applies.
    return state.Game.State.Select1.empty() ? state.RobotWait : RobotSecondDelay;
}

std::optional<PhotoTicks::Move> PhotoTicks::RobotMove(const State& state, Random& chance) {
    return RobotChoice(state.Game, chance);
}
AnyRecord PhotoTicks::View(const State& state, const Viewer& viewer) {
    switch (viewer.What) {
        case Viewer::Kind::Player: return PlayerView(state.Game);
        case Viewer::Kind::Spectator: return SpectatorView(state.Game);
        case Viewer::Kind::Record:
        default: break;
    }
    return state.Game.State;
}

}  // namespace pelmix::photo
