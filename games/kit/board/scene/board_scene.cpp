/*
 * Holds a board's pieces in world units and turns them, the squares and the hints into rows in
 * pixels. `SetPieces` gives each piece its square, `WakeUp` takes a frame subscription when one is
 * away from it, and `Advance` glides it there and shows the rows until all rest. Taps and drops
 * come in as pixels, go back through the view and leave through `Tapped` and `Dropped`; they never
 * change a piece's square themselves, which only `SetPieces` does.
 */
#include "games/kit/board/scene/board_scene.h"

#include <algorithm>

namespace pelmix::board {
namespace {

std::string KeyOf(Square square) {
    return std::to_string(square.Column) + "," + std::to_string(square.Row);
}

}  // namespace

BoardScene::BoardScene(FrameTicker& frames, Random& random, BoardGeometry geometry, Glide glide)
    : _frames(frames),
      _geometry(geometry),
      _glide(glide),
      _dice(frames, random),
      _squares{
          {"key", &SquareRow::Key}, {"centreX", &SquareRow::X}, {"centreY", &SquareRow::Y}, {"dark", &SquareRow::Dark}},
      _pieces{{"pieceId", &PieceRow::Id},
              {"kind", &PieceRow::Kind},
              {"centreX", &PieceRow::X},
              {"centreY", &PieceRow::Y},
              {"held", &PieceRow::Held}},
      _hints{{"key", &SquareRow::Key},
             {"centreX", &SquareRow::X},
             {"centreY", &SquareRow::Y},
             {"taken", &SquareRow::Dark}} {
    connect(&_dice, &DiceRoller::diceChanged, this, &BoardScene::diceChanged);
}

void BoardScene::SetTurned(bool turned) {
    if (_view.Turned == turned) return;
    _view.Turned = turned;
    ShowSquares();
    ShowPieces();
    ShowHints();
}

void BoardScene::SetPieces(std::vector<Piece> pieces) {
    std::vector<Placed> placed;
    for (Piece& piece : pieces) {
        // Matched by id, so a piece that was on the board starts from where it is drawn now, even
        // in mid-glide, and a new one from its square. Ids absent from the new list vanish, and
        // every piece starts out unheld.
        const Placed* old = Find(piece.Id);
        const Point now = old ? old->Now : _geometry.CentreOf(piece.At);
        placed.push_back({.Piece = std::move(piece), .Now = now});
    }
    // Replaced only now, since `old` points into it.
    _placed = std::move(placed);
    ShowPieces();
    // Whether a hint is taken depends on where the pieces stand.
    ShowHints();
    WakeUp();
}

void BoardScene::SetHints(std::vector<Square> squares) {
    _hinted = std::move(squares);
    ShowHints();
}

void BoardScene::RollDice(const std::vector<int>& faces, double seconds) {
    _dice.Roll(faces, seconds);
}

std::optional<Point> BoardScene::PieceCentre(const std::string& id) const {
    const auto found = std::ranges::find(_placed, id, [](const Placed& placed) { return placed.Piece.Id; });
    if (found == _placed.end()) return std::nullopt;
    return _view.ToScreen(found->Now);
}

void BoardScene::Resize(double width, double height) {
    const double size = std::min(width / _geometry.Columns(), height / _geometry.Rows());
    // No size yet, or nothing new. A view of 400 by 300 with 8 by 8 squares gives min(50, 37.5) =
    // 37.5 pixels a square, centred on (200, 150).
    if (size <= 0 || (size == _view.PixelsPerUnit && _view.Origin == Point{width / 2, height / 2})) return;
    _view.PixelsPerUnit = size;
    _view.Origin = {width / 2, height / 2};
    emit layoutChanged();
    ShowSquares();
    ShowPieces();
    ShowHints();
}

void BoardScene::TapAt(double x, double y) {
    const std::optional<Square> square = _geometry.SquareAt(_view.ToWorld({x, y}));
    if (!square || !Tapped) return;
    // Goes by the square that the piece belongs to, not by where it is drawn, so a tap in
    // mid-glide finds it at its goal.
    if (const Placed* piece = PieceOn(*square))
        Tapped(TappedPiece{piece->Piece.Id});
    else
        Tapped(*square);
}

void BoardScene::DragTo(const QString& pieceId, double x, double y) {
    Placed* piece = Find(ToStd(pieceId));
    if (!piece) return;
    piece->Held = true;
    piece->Now = _view.ToWorld({x, y});
    ShowPieces();
}

void BoardScene::DropAt(const QString& pieceId, double x, double y) {
    const std::string id = ToStd(pieceId);
    Placed* piece = Find(id);
    if (!piece) return;
    piece->Held = false;
    piece->Now = _view.ToWorld({x, y});
    ShowPieces();
    WakeUp();
    const std::optional<Square> square = _geometry.SquareAt(piece->Now);
    // Last, since the handler may call `SetPieces`, which replaces what `piece` points at. A drop
    // off the board or on the piece's own square tells nobody, and the piece just glides back.
    if (square && *square != piece->Piece.At && Dropped) Dropped(id, *square);
}

BoardScene::Placed* BoardScene::Find(const std::string& id) {
    const auto found = std::ranges::find(_placed, id, [](const Placed& placed) { return placed.Piece.Id; });
    return found == _placed.end() ? nullptr : &*found;
}

const BoardScene::Placed* BoardScene::PieceOn(Square square) const {
    const auto found = std::ranges::find(_placed, square, [](const Placed& placed) { return placed.Piece.At; });
    return found == _placed.end() ? nullptr : &*found;
}

void BoardScene::WakeUp() {
    const bool still = std::ranges::all_of(_placed, [&](const Placed& placed) {
        // Exact equality will do, as `Step` ends on the target itself.
        return placed.Held || placed.Now == _geometry.CentreOf(placed.Piece.At);
    });
    if (!_frame && !still) _frame.emplace(_frames.Subscribe([this](double seconds) { Advance(seconds); }));
}

void BoardScene::Advance(double seconds) {
    bool moving = false;
    for (Placed& placed : _placed) {
        const Point target = _geometry.CentreOf(placed.Piece.At);
        if (placed.Held || placed.Now == target) continue;
        placed.Now = Step(placed.Now, target, _glide, seconds);
        moving = true;
    }
    if (moving) ShowPieces();
    // The tick after the last step finds nothing to move and ends the subscription, so an idle
    // board costs no ticks.
    if (!moving) _frame.reset();
}

void BoardScene::ShowSquares() {
    std::vector<SquareRow> rows;
    for (int row = 0; row < _geometry.Rows(); ++row) {
        for (int column = 0; column < _geometry.Columns(); ++column) {
            const Square square{column, row};
            const Point at = _view.ToScreen(_geometry.CentreOf(square));
            rows.push_back({KeyOf(square), at.X, at.Y, (column + row) % 2 == 0});
        }
    }
    _squares.Assign(std::move(rows));
}

void BoardScene::ShowPieces() {
    std::vector<PieceRow> rows;
    for (const Placed& placed : _placed) {
        const Point at = _view.ToScreen(placed.Now);
        rows.push_back({placed.Piece.Id, placed.Piece.Kind, at.X, at.Y, placed.Held});
    }
    _pieces.Assign(std::move(rows));
}

void BoardScene::ShowHints() {
    std::vector<SquareRow> rows;
    for (const Square square : _hinted) {
        const Point at = _view.ToScreen(_geometry.CentreOf(square));
        // This row's `Dark` is shown as `taken`.
        rows.push_back({KeyOf(square), at.X, at.Y, PieceOn(square) != nullptr});
    }
    _hints.Assign(std::move(rows));
}

}  // namespace pelmix::board
