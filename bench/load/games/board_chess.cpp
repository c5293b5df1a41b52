// Chess's simulated players.
#include "games/board/chess/descriptor.h"
#include "games/board/chess/rules.h"

#include "bench/load/games/board.h"

#include <algorithm>
#include <functional>

namespace pelmix::bench {
namespace {

constexpr int FewestMinutes = 1;

class ChessPlayer final : public ViewPlayer<chess::ChessGame> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const chess::ChessGame& game) override {
        if (game.End) {
            _won = game.WinPlayer == _me.UserId;
            return {};
        }
        if (game.Nobat != _me.UserId || !Answers(game.AllMoves.size())) return {};
        const std::vector<chess::LegalMove> moves = chess::LegalMoves(game);
        if (moves.empty()) return {};
        // He never misses a mate, which ends more games with a winner than the draws of aimless play.
        for (const chess::LegalMove& move : moves) {
            chess::ChessGame after = game;
            const chess::ChessMove tried{.MovePieceName = move.MovePieceName,
                                         .NewBand = move.NewBand,
                                         .NewHouse = move.NewHouse,
                                         .Upgrade = move.Upgrade};
            if (chess::ApplyMove(after, tried) == chess::Outcome::Mate) return {Send(game, move)};
        }
        return {Send(game, _random.Pick(moves))};
    }

    AnyRecord Send(const chess::ChessGame& game, const chess::LegalMove& move) const {
        return chess::Net_ChessMove{
            {_me.UserId, game.RoomID, move.MovePieceName, move.NewBand, move.NewHouse, move.Upgrade}};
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
