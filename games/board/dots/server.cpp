/*
 * Fits the rules to the kit's turn loop, with each hook answering by an outcome that tells the kit
 * what to do next. A person's lapse takes two steps: IdleMove makes a marked move, for which Apply
 * charges the mistake and asks for a pause, and Advance then draws the careless line. A robot's
 * line goes through the same Apply as a person's. Endings that have a result to work out pass
 * through Ending, which closes the state and sorts the players.
 */
#include "games/board/dots/server.h"

#include <algorithm>

#include "games/board/dots/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::dots {
namespace {

constexpr Duration TimedOutLineDelay = 500ms;
constexpr double RobotDelaySeconds = 1.5;  // The robot thinks between this and twice as long.
// The kit's own move for a person whose time has run out; a person's move never means it.
constexpr char TimedOut[] = "timed out";

// `sign` stays empty, so Apply reads the move as a line.
Net_DotGameMsg_Client LineMove(const Net_DotGameMsg_Server& state, const Line& line) {
    return {.UserID = state.nobat, .roomId = state.roomId, .playerLine = {line[0], line[1]}};
}

// The length is checked before the two dots are read, as the array comes from a message. Over
// carries no names yet; Concluded puts the real result in its place.
MoveOutcome Draw(Net_DotGameMsg_Server& game, const std::string& mover, const Array<int>& line) {
    if (line.size() < 2 || !ApplyLine(game, mover, line[0], line[1])) return MoveOutcome::Dropped();
    return CheckEndGame(game) ? MoveOutcome::Over() : MoveOutcome::Moved();
}

// The result once every box is closed or fewer than two are still in.
MoveOutcome Ending(Net_DotGameMsg_Server& game) {
    const std::optional<GameResult> result = Finish(game);
    // With every score at 0 there is no winner to name, so the game is called off, though still
    // shown.
    if (!result) return MoveOutcome::Cancelled(/*shown=*/true);
    return MoveOutcome::Over(result->Winners, result->Losers);
}

MoveOutcome Concluded(Net_DotGameMsg_Server& game, MoveOutcome outcome) {
    return outcome.What == MoveOutcome::Kind::Over ? Ending(game) : outcome;
}

MoveOutcome Lapsed(Net_DotGameMsg_Server& game) {
    // Copied first, because TimeRanOut may give the turn to someone else.
    const std::string idler = game.nobat;
    switch (TimeRanOut(game)) {
        case Lapse::Stale: return MoveOutcome::Dropped();
        // Nothing is drawn yet: the line follows in Advance after the pause.
        case Lapse::Careless: return MoveOutcome::Paused(TimedOutLineDelay);
        case Lapse::Ended: return Ending(game).RemovingForLapses(idler);
        case Lapse::Passed: break;
    }
    return MoveOutcome::Moved().RemovingForLapses(idler);
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<DotsServer>(Descriptor(), RegisterRecords,
                                       {RouteBy(&Net_DotGameMsg_Client::roomId, &Net_DotGameMsg_Client::UserID)});
}

std::optional<DotsTurns::State> DotsTurns::Start(const TurnStart& start) {
    return NewGame(start.Players, Settings::Of(start.Room.room).Squares, start.Room.room.Roomid);
}

MoveOutcome DotsTurns::Apply(State& state, const Mover& mover, const Move& move) {
    if (state.endGame) return MoveOutcome::Dropped();
    // The sign counts only in a move made on the player's behalf. A person who sends it himself
    // has his message read as a line.
    if (mover.OnBehalf && move.sign == TimedOut) return Lapsed(state);
    // Comes before the turn check, so that a player can ask for the state while another is to
    // move.
    if (!mover.OnBehalf && move.sign == AskForState) return MoveOutcome::Refused();
    if (state.nobat != mover.Id) return MoveOutcome::Dropped();
    return Concluded(state, Draw(state, mover.Id, move.playerLine));
}

MoveOutcome DotsTurns::Advance(State& state, Random& chance) {
    const std::optional<Line> line = ArtificialIntelligence(state, TimeOutLevel, chance);
    if (!line) return MoveOutcome::Dropped();
    // Drawing may pass the turn on, so the one to warn is noted beforehand.
    const std::string idler = state.nobat;
    MoveOutcome drawn = Concluded(state, Draw(state, idler, {(*line)[0], (*line)[1]}));
    if (drawn.What == MoveOutcome::Kind::Dropped || IsRobotId(idler)) return drawn;
    return std::move(drawn).Warning(idler,
                                    "زمانتان تمام شد و خطی به‌جای شما کشیده شد.");
}

std::optional<DotsTurns::Move> DotsTurns::IdleMove(const State& state, Random&) {
    return Move{.UserID = state.nobat, .roomId = state.roomId, .sign = TimedOut};
}

std::optional<Duration> DotsTurns::RobotDelay(const State&, Random& chance) {
    // A draw of 0.5 gives 1.5 * 1.5 = 2.25 seconds.
    const double seconds = RobotDelaySeconds * (1 + chance.NextDouble());
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

std::optional<DotsTurns::Move> DotsTurns::RobotMove(const State& state, Random& chance) {
    const std::optional<Line> line = ArtificialIntelligence(state, RobotLevel, chance);
    if (!line) return std::nullopt;
    return LineMove(state, *line);
}

MoveOutcome DotsTurns::OnExit(State& state, const std::string& player) {
    if (state.endGame) return MoveOutcome::Dropped();
    const bool heldTurn = Leave(state, player);
    // Counted after Leave has taken him off the list, so the one going is not among them.
    const bool personLeft = std::ranges::any_of(state.AllClients, [](const std::string& id) { return !IsRobotId(id); });
    // With only robots or a single player left the game is called off without a result, whatever
    // the scores. This must come before the check below, which would name winners.
    if (!personLeft || state.AllClients.size() < 2) {
        state.endGame = true;
        return MoveOutcome::Cancelled();
    }
    // Two may still be listed with one of them out on mistakes; then the game ends with a result.
    if (CheckEndGame(state)) return Ending(state);
    if (heldTurn && !state.playersInfo.empty()) {
        // `nobat` still names the one who left. The turn goes to the head of the list, not to his
        // neighbour.
        GiveTurnTo(state, 0);
        return MoveOutcome::Moved();
    }
    // The turn and its level are unchanged, so the holder's running time stays valid.
    return MoveOutcome::ShownOnly();
}

}  // namespace pelmix::dots
