// Chess's simulated players.
#include "games/board/chess/descriptor.h"
#include "games/board/chess/rules.h"

#include "bench/load/games/board.h"

#include <algorithm>
#include <functional>

namespace pelmix::bench {
namespace {

constexpr int FewestMinutes = 1;
constexpr size_t FewPieces = 6;

class ChessPlayer final : public ViewPlayer<chess::ChessGame> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const chess::ChessGame& game) override {
        const chess::MoveInfo last = game.AllMoves.empty() ? chess::MoveInfo{} : game.AllMoves.back();
        Tell(Moment({game.AllMoves.size(), size_t(last.Band), size_t(last.House), game.End}));
        if (game.End) {
            _won = game.WinPlayer == _context.UserId;
            return {};
        }
        if (game.Nobat != _context.UserId || !Answers(game.AllMoves.size())) return {};
        const std::vector<chess::LegalMove> moves = chess::LegalMoves(game);
        if (moves.empty()) return {};
        if (const std::optional<chess::LegalMove> mate = FindMate(game, moves)) return {Send(game, *mate)};
        return {Send(game, _random.Pick(moves))};
    }

    // Once the other side is down to a few pieces he does not miss a mate, which ends most games with a winner rather
    // than in the draws of aimless play. Trying every move costs a hundred times the choice itself, so not earlier.
    static std::optional<chess::LegalMove> FindMate(const chess::ChessGame& game,
                                                    const std::vector<chess::LegalMove>& moves) {
        const auto& theirs = game.Nobat == game.Player1 ? game.BlackPiece : game.WhitePiece;
        if (theirs.size() > FewPieces) return std::nullopt;
        // The list of moves only serves the draws, which a mate comes before.
        chess::ChessGame position = game;
        position.AllMoves.clear();
        for (const chess::LegalMove& move : moves) {
            chess::ChessGame after = position;
            const chess::ChessMove tried{.MovePieceName = move.MovePieceName,
                                         .NewBand = move.NewBand,
                                         .NewHouse = move.NewHouse,
                                         .Upgrade = move.Upgrade};
            if (chess::ApplyMove(after, tried) == chess::Outcome::Mate) return move;
        }
        return std::nullopt;
    }

    AnyRecord Send(const chess::ChessGame& game, const chess::LegalMove& move) const {
        return chess::Net_ChessMove{
            {_context.UserId, game.RoomID, move.MovePieceName, move.NewBand, move.NewHouse, move.Upgrade}};
    }
};

}  // namespace

BenchGame ChessBenchGame() {
    return {.Key = chess::GameKey,
            .People = 2,
            .Settings = FormSettings(chess::Descriptor(), {FewestMinutes}),
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<ChessPlayer>(context); }};
}

}  // namespace pelmix::bench
