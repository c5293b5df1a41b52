// Checkers' simulated players.
#include "bench/load/games/board.h"

#include <algorithm>
#include <functional>

#include "games/board/checkers/descriptor.h"
#include "games/board/checkers/rules.h"

namespace pelmix::bench {
namespace {

// Kings chasing each other call a game off after a while without progress: a player rather moves his men on.
constexpr double ChanceOfMovingAMan = 0.8;

class CheckersPlayer final : public ViewPlayer<checkers::CheckersGame> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const checkers::CheckersGame& game) override {
        if (game.EndGame) {
            _won = game.WinPlayer == _me.UserId;
            return {};
        }
        // A state that opens no turn is only sent again.
        if (game.Nobat != _me.UserId || !game.NewTime) return {};
        if (!Answers(Places(game))) return {};
        std::vector<checkers::CheckersMoveInfo> moves = checkers::LegalMoves(game);
        if (moves.empty()) return {};
        const auto ofMan = [&](const checkers::CheckersMoveInfo& move) { return IsMan(game, move.MovedPieceID); };
        if (_random.Chance(ChanceOfMovingAMan) && std::ranges::any_of(moves, ofMan)) {
            std::erase_if(moves, std::not_fn(ofMan));
        }
        checkers::CheckersMoveInfo move = _random.Pick(moves);
        move.UserID = _me.UserId;
        move.RoomID = game.RoomID;
        return {checkers::Net_CheckersMove{std::move(move)}};
    }

    static bool IsMan(const checkers::CheckersGame& game, int id) {
        for (const auto* side : {&game.WhitePiece, &game.BlackPiece}) {
            const auto piece = std::ranges::find(*side, id, &checkers::CheckersPiece::ID);
            if (piece != side->end()) return piece->Type == checkers::Man;
        }
        return false;
    }

    static size_t Places(const checkers::CheckersGame& game) {
        size_t places = 0;
        for (const auto* side : {&game.WhitePiece, &game.BlackPiece}) {
            for (const checkers::CheckersPiece& piece : *side) {
                places = Moment({places, size_t(piece.Band), size_t(piece.House), piece.Destroyed});
            }
        }
        return places;
    }
};

}  // namespace

BenchGame CheckersBenchGame() {
    return {.Key = checkers::GameKey,
            .People = 2,
            .Settings = FormSettings(checkers::Descriptor(), {}),
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<CheckersPlayer>(context); }};
}

}  // namespace pelmix::bench
