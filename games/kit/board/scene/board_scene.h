// What a board table shows: squares, pieces that glide where they are sent, the squares that a move may reach, and
// dice. Taps and drops come back as squares and pieces, never as pixels. A game's presenter owns one and decides
// everything; this only draws.
#pragma once

#include <QObject>
#include <QVariantList>
#include <functional>
#include <variant>

#include "games/kit/board/board.h"
#include "games/kit/board/glide.h"
#include "games/kit/board/scene/dice_roller.h"
#include "platform/async/event.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/list_model.h"

namespace pelmix::board {

struct Piece {
    std::string Id;
    // Which picture the view draws, as the game names it: "white-king".
    std::string Kind;
    Square At;
};

// What a tap lands on: a piece, or else a square.
struct TappedPiece {
    std::string Id;
    bool operator==(const TappedPiece&) const = default;
};
using BoardItem = std::variant<Square, TappedPiece>;

class BoardScene : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A table makes its board")
    // Rows with centreX and centreY, in the board's pixels.
    Q_PROPERTY(pelmix::KeyedListModel* squares READ Squares CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* pieces READ Pieces CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* hints READ Hints CONSTANT)
    Q_PROPERTY(double squareSize READ SquareSize NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList dice READ Dice NOTIFY diceChanged)

public:
    BoardScene(FrameTicker& frames, Random& random, BoardGeometry geometry, Glide glide = {});

    KeyedListModel* Squares() { return &_squares; }
    KeyedListModel* Pieces() { return &_pieces; }
    KeyedListModel* Hints() { return &_hints; }
    double SquareSize() const { return _view.PixelsPerUnit; }
    QVariantList Dice() const { return _dice.Dice(); }

    // The second player sees the board turned half round.
    void SetTurned(bool turned);
    // A piece that is new appears on its square; one that has another square glides there.
    void SetPieces(std::vector<Piece> pieces);
    // The squares that the chosen piece may reach.
    void SetHints(std::vector<Square> squares);
    // Each die tumbles for `seconds` and then shows its face, 1 to 6.
    void RollDice(const std::vector<int>& faces, double seconds);

    // Whether anything moves; nothing does while the player is idle.
    bool IsMoving() const { return _frame.has_value() || _dice.Rolling(); }
    // Where a piece is drawn now, in the board's pixels.
    std::optional<Point> PieceCentre(const std::string& id) const;

    std::function<void(const BoardItem&)> Tapped;
    // A piece was dragged onto a square; it glides back unless the game moves it there.
    std::function<void(const std::string& pieceId, Square)> Dropped;

    Q_INVOKABLE void Resize(double width, double height);
    Q_INVOKABLE void TapAt(double x, double y);
    Q_INVOKABLE void DragTo(const QString& pieceId, double x, double y);
    Q_INVOKABLE void DropAt(const QString& pieceId, double x, double y);

signals:
    void layoutChanged();
    void diceChanged();

private:
    struct Placed {
        Piece Piece;
        Point Now;  // in world units
        bool Held = false;
    };
    struct SquareRow {
        std::string Key;
        double X = 0;
        double Y = 0;
        bool Dark = false;
    };
    struct PieceRow {
        std::string Id;
        std::string Kind;
        double X = 0;
        double Y = 0;
        bool Held = false;
    };

    Placed* Find(const std::string& id);
    const Placed* PieceOn(Square square) const;
    void Advance(double seconds);
    void WakeUp();
    void ShowSquares();
    void ShowPieces();
    void ShowHints();

    FrameTicker& _frames;
    BoardGeometry _geometry;
    Glide _glide;
    BoardView _view;
    std::vector<Placed> _placed;
    std::vector<Square> _hinted;
    DiceRoller _dice;
    std::optional<Subscription> _frame;
    ListModel<SquareRow> _squares;
    ListModel<PieceRow> _pieces;
    ListModel<SquareRow> _hints;
};

}  // namespace pelmix::board
