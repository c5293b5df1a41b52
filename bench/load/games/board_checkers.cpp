// Checkers' simulated players.
#include "bench/load/games/board.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <ranges>

#include "games/board/checkers/descriptor.h"
#include "games/board/checkers/rules.h"

namespace pelmix::bench {
namespace {

// Kings chasing each other call a game off after a while without progress: a player rather moves his men on, and
// otherwise brings his kings to the other's pieces.
constexpr double ChanceOfMovingAMan = 0.8;

// Plays one side of Checkers from the full state he is sent, choosing among the legal moves with a
// leaning towards men. The arrangement of the pieces, hashed by Places, serves both the story and
// the check against answering twice.
class CheckersPlayer final : public ViewPlayer<checkers::CheckersGame> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const checkers::CheckersGame& game) override {
        Tell(Moment({Places(game), game.EndGame}));
        // The last move is looked at before the end of the game is, so that his final move is also
        // compared with the one he sent.
        if (IsMine(game, game.LastMovedPieceID)) Made(MoveKey(game.LastMovedPieceID, game.LastWay));
        if (game.EndGame) {
            _won = game.WinPlayer == _context.UserId;
            return {};
        }
        // A state that opens no turn is only sent again.
        if (game.Nobat != _context.UserId || !game.NewTime) return {};
        // Only the latest answered arrangement is remembered, so one that comes back after he has
        // answered another is answered again.
        if (!Answers(Places(game))) return {};
        std::vector<checkers::CheckersMoveInfo> moves = checkers::LegalMoves(game);
        if (moves.empty()) return {};
        const auto ofMan = [&](const checkers::CheckersMoveInfo& move) { return IsMan(game, move.MovedPieceID); };
        // With a man to move, he keeps to men eight times in ten and otherwise picks from all
        // moves, kings included. Only when no man can move are the king moves narrowed by
        // distance.
        if (_random.Chance(ChanceOfMovingAMan) && std::ranges::any_of(moves, ofMan)) {
            std::erase_if(moves, std::not_fn(ofMan));
        } else if (std::ranges::none_of(moves, ofMan)) {
            KeepClosest(game, moves);
        }
        checkers::CheckersMoveInfo move = _random.Pick(moves);
        Sending(MoveKey(move.MovedPieceID, move.Way));
        move.UserID = _context.UserId;
        move.RoomID = game.RoomID;
        return {checkers::Net_CheckersMove{std::move(move)}};
    }

    // A king goes for the other's pieces, so that somebody takes before the game is called off.
    void KeepClosest(const checkers::CheckersGame& game, std::vector<checkers::CheckersMoveInfo>& moves) const {
        // Player1 has the white pieces, so on his turn the others are the black ones.
        const auto& theirs = game.Nobat == game.Player1 ? game.BlackPiece : game.WhitePiece;
        const auto distance = [&](const checkers::CheckersMoveInfo& move) {
            int nearest = INT_MAX;
            for (const checkers::CheckersPiece& piece : theirs) {
                if (piece.Destroyed) continue;
                // The larger of the two differences counts, as a king moves diagonally: from Band
                // 2, House 3 to a piece at Band 5, House 4 it is 3.
                nearest = std::min(
                    nearest, std::max(std::abs(piece.Band - move.NewBand), std::abs(piece.House - move.NewHouse)));
            }
            return nearest;
        };
        // The minimum needs at least one move, which Answer has made sure of. Moves that tie for
        // the best all stay, so the pick among them is still random.
        const int best = std::ranges::min(moves | std::views::transform(distance));
        std::erase_if(moves, [&](const checkers::CheckersMoveInfo& move) { return distance(move) != best; });
    }

    bool IsMine(const checkers::CheckersGame& game, int id) const {
        const auto& own = game.Player1 == _context.UserId ? game.WhitePiece : game.BlackPiece;
        return std::ranges::find(own, id, &checkers::CheckersPiece::ID) != own.end();
    }

    // Starts from the piece's ID and folds in each step in order, so two routes of one piece to
    // the same square get different keys.
    static size_t MoveKey(int id, const std::vector<checkers::CheckersVector2>& way) {
        size_t key = size_t(id);
        for (const checkers::CheckersVector2& step : way) key = Moment({key, size_t(step.x), size_t(step.y)});
        return key;
    }

    // Looks through both sides, as the caller passes only an ID; an ID found on neither counts as
    // no man.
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
                // The Destroyed flag is part of the number, so a capture changes it even if the
                // taken piece keeps its coordinates.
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
