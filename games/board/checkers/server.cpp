#include "games/board/checkers/server.h"

#include <algorithm>

#include "games/board/checkers/descriptor.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::checkers {
namespace {

// The rules know no draw, and lone kings can chase each other for ever: after this many moves in a row that neither
// capture nor move a man, the game ends without a result.
constexpr int QuietMovesToCancel = 40;
// What each person at the table is told of such an end, since the board would otherwise just close on him.
constexpr char QuietEndText[] =
    "چهل حرکت پشت سر هم بی‌آن‌که مهره‌ای زده شود یا سربازی حرکت کند گذشت؛ بازی بدون برنده تمام شد.";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<CheckersServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_CheckersMove::data, &CheckersMoveInfo::RoomID, &CheckersMoveInfo::UserID)});
}

std::optional<CheckersTurns::State> CheckersTurns::Start(const TurnStart& start) {
    return State{.Game = NewGame(start.Players[0], start.Players[1], start.Room.room.Roomid)};
}

MoveOutcome CheckersTurns::Apply(State& state, const Mover& mover, const Move& move) {
    CheckersGame& game = state.Game;
    if (move.RoomID != game.RoomID) return MoveOutcome::Dropped();
    if (!mover.OnBehalf && (mover.Id != game.Nobat || !IsLegal(game, move))) {
        // The state again, to the sender alone; his turn and its timer go on.
        game.NewTime = false;
        return MoveOutcome::Refused();
    }
    const auto& own = game.Nobat == game.Player1 ? game.WhitePiece : game.BlackPiece;
    const auto moved = std::ranges::find(own, move.MovedPieceID, &CheckersPiece::ID);
    const bool manMoved = moved != own.end() && moved->Type == Man;
    MoveOutcome outcome = [&] {
        if (!ApplyMove(game, move)) {
            state.QuietMoves = manMoved || game.LastDestroyedCount > 0 ? 0 : state.QuietMoves + 1;
            if (state.QuietMoves < QuietMovesToCancel) return MoveOutcome::Moved();
            return MoveOutcome::Cancelled().Warning(game.Player1, QuietEndText).Warning(game.Player2, QuietEndText);
        }
        const std::string& winner = game.WinPlayer;
        return MoveOutcome::Over({winner}, {winner == game.Player1 ? game.Player2 : game.Player1});
    }();
    if (!mover.OnBehalf || IsRobotId(mover.Id)) return outcome;
    // A person whose time ran out is told that a piece of his was moved for him.
    return std::move(outcome).Warning(
        mover.Id,
        "زمانتان تمام شد و یکی از مهره‌هایتان به‌جای شما حرکت کرد.");
}

}  // namespace pelmix::checkers
