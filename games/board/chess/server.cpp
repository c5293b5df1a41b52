/*
 * Runs a chess game on the server: Start takes the two seated players and builds the game, Apply
 * hands a move to the rules, Tick runs the clock and OnExit calls the game off. Once End is set,
 * Apply, Tick and OnExit all answer Dropped, so a game ends only once.
 */
#include "games/board/chess/server.h"

#include "games/board/chess/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"

namespace pelmix::chess {
namespace {

void ClearLastMove(ChessGame& game) {
    game.MovedPieceName = game.DestroyedPieceName = game.Upgrade = "";
}

// Why a game ended: "Meat" (mate), "Time" (a flag fell) or "Pat" (a draw).
MoveOutcome EndWith(const ChessGame& game, std::string_view reason) {
    // WinPlayer must be set before this for mate and time, since the loser is the one of the two
    // it does not name; a draw names nobody.
    Log::Info("[ChessServer] {} in room {}", reason, game.RoomID.Str());
    if (reason == "Pat") return MoveOutcome::Over();
    return MoveOutcome::Over({game.WinPlayer}, {game.WinPlayer == game.Player1 ? game.Player2 : game.Player1});
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<ChessServer>(
        Descriptor(), RegisterRecords, {RouteInner(&Net_ChessMove::ChessMove, &ChessMove::RoomID, &ChessMove::UserID)});
}

std::optional<ChessGame> ChessTicks::Start(const TurnStart& start) {
    const std::string white = start.Room.GetUserIdInSeat(0);
    const std::string black = start.Room.GetUserIdInSeat(1);
    if (white.empty() || black.empty()) return std::nullopt;
    const Settings settings = Settings::Of(start.Room.room);
    Log::Info("MakeGame(chess) {}", settings.Minutes);
    ChessGame game = NewGame(white, black, start.Room.room.Roomid, settings.Minutes, settings.IncrementSeconds);
    if (settings.RandomBackRow) SetupRandomBackRow(game, start.Chance);
    game.Start = true;
    return game;
}

MoveOutcome ChessTicks::Apply(State& game, const Mover& mover, const Move& move) {
    if (game.End || move.RoomID != game.RoomID) return MoveOutcome::Dropped();
    // A mover out of turn never reaches ApplyMove, so the refused case clears the last move's
    // names itself.
    switch (mover.Id == game.Nobat ? ApplyMove(game, move) : Outcome::Refused) {
        case Outcome::Refused: ClearLastMove(game); return MoveOutcome::Refused();
        case Outcome::Moved: return MoveOutcome::Moved();
        case Outcome::Mate: return EndWith(game, "Meat");
        case Outcome::Draw: return EndWith(game, "Pat");
    }
    return MoveOutcome::Dropped();
}

MoveOutcome ChessTicks::Tick(State& game) {
    if (game.End) return MoveOutcome::Dropped();
    float& clock = game.Nobat == game.Player1 ? game.Player1Time : game.Player2Time;
    // NewGame gives 60 for each minute, so the clock runs true at one call a second. A clock at 1
    // drops to 0 and falls in that same call.
    clock -= 1;
    if (clock > 0) return MoveOutcome::Moved();
    clock = 0;
    ClearLastMove(game);
    game.WinPlayer = game.Nobat == game.Player1 ? game.Player2 : game.Player1;
    game.End = true;
    return EndWith(game, "Time");
}

MoveOutcome ChessTicks::OnExit(State& game, const std::string&) {
    if (game.End) return MoveOutcome::Dropped();
    ClearLastMove(game);
    game.End = true;
    return MoveOutcome::Cancelled(/*shown=*/true);
}

}  // namespace pelmix::chess
