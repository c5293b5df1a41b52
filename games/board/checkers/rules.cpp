/*
 * Generates, checks and applies moves on a `CheckersGame`, which holds all the state between
 * calls. Each query finds the side to move from `Nobat` and takes a fresh snapshot of the board,
 * then tries directions through `Step` and `Capture`. `LegalMoves` builds full capture chains and
 * `IsLegal` compares a move with them, while `AI` stops at the first capture or step it finds.
 * `ApplyMove` changes the pieces, passes the turn and then uses the same queries to see whether
 * the next player can go on.
 */
#include "games/board/checkers/rules.h"

#include <algorithm>
#include <array>

namespace pelmix::checkers {
namespace {

constexpr bool OnBoard(int band, int house) {
    return band >= 1 && band <= 8 && house >= 1 && house <= 8;
}

// Who stands where, of the pieces not captured: 'W', 'B' or 0.
struct Occupancy {
    // Indexed directly by band and house from 1 to 8; row and column 0 stay unused.
    std::array<std::array<char, 9>, 9> cell{};

    explicit Occupancy(const CheckersGame& game) {
        for (const auto* list : {&game.BlackPiece, &game.WhitePiece}) {
            for (const CheckersPiece& piece : *list) {
                if (!piece.Destroyed && OnBoard(piece.Band, piece.House) && !cell[piece.Band][piece.House]) {
                    // A piece without a colour becomes '?', which blocks its square and counts as
                    // an opponent to both sides.
                    cell[piece.Band][piece.House] = piece.Color.empty() ? '?' : piece.Color[0];
                }
            }
        }
    }
    // Does no range check, so callers test `OnBoard` first.
    char At(int band, int house) const { return cell[band][house]; }
};

struct Mover {
    const std::vector<CheckersPiece>* pieces = nullptr;
    char color = 0;
};

std::optional<Mover> MoverOf(const CheckersGame& game) {
    // Without this, an empty `Nobat` would match a player whose id is empty too.
    if (game.Nobat.empty()) return std::nullopt;
    if (game.Nobat == game.Player1) return Mover{&game.WhitePiece, White[0]};
    if (game.Nobat == game.Player2) return Mover{&game.BlackPiece, Black[0]};
    return std::nullopt;
}

// The same direction index means forward for both sides: direction 0 takes White from (6, 1) to
// (5, 2) and Black from (3, 2) to (4, 3). The result may lie off the board.
CheckersVector2 Step(char color, CheckersVector2 from, int direction) {
    const Direction& d = WayOfMoves[direction];
    return {from.x + (color == White[0] ? -d.Band : d.Band), from.y + d.House};
}

// Relies on the order of `WayOfMoves`, where indexes 0 and 3, and 1 and 2, are opposites.
constexpr int Opposite(int direction) {
    return 3 - direction;  // (1, 1) and (-1, -1), (1, -1) and (-1, 1).
}

// The two forward directions come first in `WayOfMoves`, so a man's limit of 2 leaves out the
// backward ones.
int DirectionCount(const CheckersPiece& piece) {
    return piece.Type == Man ? 2 : 4;
}

bool Empty(const Occupancy& board, CheckersVector2 square) {
    return OnBoard(square.x, square.y) && !board.At(square.x, square.y);
}

bool Opponent(const Occupancy& board, CheckersVector2 square, char color) {
    return OnBoard(square.x, square.y) && board.At(square.x, square.y) && board.At(square.x, square.y) != color;
}

// The landing square of a capture in that direction, if there is one.
std::optional<CheckersVector2> Capture(const Occupancy& board, char color, CheckersVector2 from, int direction) {
    // For a White man on (6, 3) and direction 1, the piece jumped is on (5, 2) and the landing is
    // (4, 1).
    const CheckersVector2 over = Step(color, from, direction);
    if (!Opponent(board, over, color)) return std::nullopt;
    const CheckersVector2 landing = Step(color, over, direction);
    return Empty(board, landing) ? std::optional(landing) : std::nullopt;
}

// Adds every chain from `from` that cannot go on, or has taken three pieces. The board stays as it was: taken
// pieces still block and the moving piece still stands on its square.
void Chains(const Occupancy& board, const CheckersPiece& piece, CheckersVector2 from, int lastDirection,
            std::vector<CheckersVector2>& way, std::vector<CheckersMoveInfo>& out) {
    bool goesOn = false;
    // Each capture adds two squares to `way`, so a size of 6 means three captures and ends the
    // chain.
    if (way.size() / 2 < MaxCaptures) {
        for (int d = 0; d < DirectionCount(piece); ++d) {
            // The piece just taken still stands on the board, so a king turning straight back
            // could jump it again. The first call passes -1 and skips this test.
            if (lastDirection >= 0 && d == Opposite(lastDirection)) continue;
            const std::optional<CheckersVector2> landing = Capture(board, piece.Color[0], from, d);
            if (!landing) continue;
            goesOn = true;
            way.push_back(Step(piece.Color[0], from, d));
            way.push_back(*landing);
            Chains(board, piece, *landing, d, way, out);
            // `way` is shared by the whole recursion; dropping the two squares restores it for the
            // next direction.
            way.resize(way.size() - 2);
        }
    }
    // Shorter prefixes are not added, since a chain that can go on must. An empty `way` means the
    // piece had no capture at all.
    if (!goesOn && !way.empty()) {
        out.push_back({.MovedPieceID = piece.ID, .NewBand = way.back().x, .NewHouse = way.back().y, .Way = way});
    }
}

std::vector<int> CapturingPieces(const CheckersGame& game) {
    std::vector<int> ids;
    const std::optional<Mover> mover = MoverOf(game);
    if (!mover) return ids;
    const Occupancy board(game);
    for (const CheckersPiece& piece : *mover->pieces) {
        if (piece.Destroyed) continue;
        for (int d = 0; d < DirectionCount(piece); ++d) {
            if (Capture(board, mover->color, {piece.Band, piece.House}, d)) ids.push_back(piece.ID);
        }
    }
    return ids;
}

// Finds captured pieces as well. The pointer leads into the game's own lists and is null for an
// unknown id.
CheckersPiece* FindPiece(CheckersGame& game, int id) {
    for (auto* list : {&game.WhitePiece, &game.BlackPiece}) {
        for (CheckersPiece& piece : *list) {
            if (piece.ID == id) return &piece;
        }
    }
    return nullptr;
}

bool AllTaken(const std::vector<CheckersPiece>& pieces) {
    // `all_of` is true for an empty list, so without the first test a side with no pieces set up
    // would count as beaten.
    return !pieces.empty() && std::ranges::all_of(pieces, &CheckersPiece::Destroyed);
}

}  // namespace

CheckersGame NewGame(std::string_view player1, std::string_view player2, std::string_view roomId) {
    CheckersGame game{.RoomID = roomId, .Player1 = player1, .Player2 = player2, .Nobat = player2, .NewTime = true};
    int id = 1;
    for (int band = 1; band <= 3; ++band) {
        // Odd bands start on house 1 and even ones on house 2, giving four pieces a band and
        // twelve a side.
        for (int house = band % 2 == 1 ? 1 : 2; house <= 8; house += 2) {
            game.BlackPiece.push_back({.ID = id++, .Band = band, .House = house, .Color = Black});
        }
    }
    // Numbering runs on from Black's twelve, starting at White's back band: piece 13 stands on (8,
    // 2).
    for (int band = 8; band >= 6; --band) {
        for (int house = band % 2 == 1 ? 1 : 2; house <= 8; house += 2) {
            game.WhitePiece.push_back({.ID = id++, .Band = band, .House = house, .Color = White});
        }
    }
    return game;
}

bool CheckCanDamage(CheckersGame& game) {
    game.CanDamagedID = CapturingPieces(game);
    return !game.CanDamagedID.empty();
}

bool HaveMove(const CheckersGame& game) {
    // One capture or step is enough to answer, so no chains are built. Unlike `LegalMoves`, this
    // does not look at `EndGame`.
    return AI(game).has_value();
}

std::vector<CheckersMoveInfo> LegalMoves(const CheckersGame& game) {
    std::vector<CheckersMoveInfo> moves;
    const std::optional<Mover> mover = MoverOf(game);
    if (!mover || game.EndGame) return moves;
    const Occupancy board(game);
    std::vector<CheckersVector2> way;
    for (const CheckersPiece& piece : *mover->pieces) {
        if (!piece.Destroyed) Chains(board, piece, {piece.Band, piece.House}, -1, way, moves);
    }
    // A capture by any one piece rules out plain steps for all of them.
    if (!moves.empty()) return moves;
    for (const CheckersPiece& piece : *mover->pieces) {
        if (piece.Destroyed) continue;
        for (int d = 0; d < DirectionCount(piece); ++d) {
            const CheckersVector2 to = Step(mover->color, {piece.Band, piece.House}, d);
            if (Empty(board, to))
                moves.push_back({.MovedPieceID = piece.ID, .NewBand = to.x, .NewHouse = to.y, .Way = {to}});
        }
    }
    return moves;
}

bool IsLegal(const CheckersGame& game, const CheckersMoveInfo& move) {
    // `ApplyMove` places the piece by `NewBand` and `NewHouse`, so these must agree with the
    // checked path. The empty test must come first, as `back()` needs an element.
    if (move.Way.empty() || move.Way.back() != CheckersVector2{move.NewBand, move.NewHouse}) return false;
    return std::ranges::any_of(LegalMoves(game), [&](const CheckersMoveInfo& legal) {
        return legal.MovedPieceID == move.MovedPieceID && legal.Way == move.Way;
    });
}

bool ApplyMove(CheckersGame& game, const CheckersMoveInfo& move) {
    game.LastDestroyedCount = 0;
    game.Upgraded = false;
    // Captured squares sit at indexes 0, 2 and 4, with landings between them. For {(4, 3), (5, 4)}
    // the piece on (4, 3) is taken; a step has a single entry and never enters the loop.
    for (size_t i = 0; i + 1 < move.Way.size() && i <= 4; i += 2) {
        for (auto* list : {&game.WhitePiece, &game.BlackPiece}) {
            for (CheckersPiece& piece : *list) {
                if (!piece.Destroyed && piece.Band == move.Way[i].x && piece.House == move.Way[i].y) {
                    piece.Destroyed = true;
                    ++game.LastDestroyedCount;
                }
            }
        }
    }
    game.LastWay = move.Way;
    game.LastMovedPieceID = move.MovedPieceID;
    if (CheckersPiece* piece = FindPiece(game, move.MovedPieceID)) {
        piece->Band = move.NewBand;
        piece->House = move.NewHouse;
        // Crowning is judged on the final square, after the whole chain. A king that ends here
        // sets `Upgraded` as well.
        if (piece->Band == (piece->Color == White ? 1 : 8)) {
            piece->Type = King;
            game.Upgraded = true;
        }
    }
    // The turn must pass before the calls below, because they look at the pieces of whoever
    // `Nobat` names.
    game.Nobat = game.Nobat == game.Player1 ? game.Player2 : game.Player1;
    game.CanDamaged = CheckCanDamage(game);
    if (AllTaken(game.BlackPiece)) {
        game.WinPlayer = game.Player1;
    } else if (AllTaken(game.WhitePiece)) {
        game.WinPlayer = game.Player2;
    } else if (!HaveMove(game)) {
        // `Nobat` is already the player who cannot move, so the win goes to the one who has just
        // moved.
        game.WinPlayer = game.Nobat == game.Player1 ? game.Player2 : game.Player1;
    } else {
        return false;
    }
    game.EndGame = true;
    return true;
}

// Takes one capture even where the chain could go on, so its move may fail `IsLegal`; the server
// applies moves made on a player's behalf without that check.
std::optional<CheckersMoveInfo> AI(const CheckersGame& game) {
    const std::optional<Mover> mover = MoverOf(game);
    if (!mover) return std::nullopt;
    const Occupancy board(game);
    // Looked up for all pieces beforehand, so that a step by an early piece cannot come before a
    // capture by a later one.
    const bool mustCapture = !CapturingPieces(game).empty();
    for (const CheckersPiece& piece : *mover->pieces) {
        if (piece.Destroyed) continue;
        const CheckersVector2 from{piece.Band, piece.House};
        for (int d = 0; d < DirectionCount(piece); ++d) {
            CheckersMoveInfo move{.UserID = game.Nobat, .RoomID = game.RoomID, .MovedPieceID = piece.ID};
            if (const std::optional<CheckersVector2> landing = Capture(board, mover->color, from, d)) {
                move.Way = {Step(mover->color, from, d), *landing};
            } else if (!mustCapture && Empty(board, Step(mover->color, from, d))) {
                move.Way = {Step(mover->color, from, d)};
            } else {
                continue;
            }
            move.NewBand = move.Way.back().x;
            move.NewHouse = move.Way.back().y;
            return move;
        }
    }
    return std::nullopt;
}

}  // namespace pelmix::checkers
