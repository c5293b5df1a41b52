/*
 * Drives a board scene through a view and checks both what the scene reports and where its items
 * are drawn. The fixture's callbacks append to `taps` and `drops`, and positions are read back
 * from the view's items in the board's own pixels, the same pixels that the tap and drag calls are
 * given. Frames run on a virtual clock, so a glide or a roll can be looked at half way by
 * advancing `loop` by hand.
 */
#include "games/kit/board/scene/board_scene.h"

#include <gmock/gmock.h>

#include <QQuickItem>

#include "platform/async/virtual_loop.h"
#include "platform/ui/testing/test_view.h"

namespace pelmix::board {
namespace {

// Draughts on eight by eight: a few pieces of each side.
struct BoardTable : testing::Test {
    // The callbacks are set before any piece is, and the wait for one piece lets each test body
    // start with items in the view.
    BoardTable() {
        scene.Tapped = [this](const BoardItem& item) { taps.push_back(item); };
        scene.Dropped = [this](const std::string& id, Square square) { drops.emplace_back(id, square); };
        scene.SetPieces(start);
        scene.SetHints({{2, 3}, {4, 3}});
        view.ui.WaitFor("board/piece:w1");
    }

    QQuickItem& Item(const QString& name) { return view.ui.WaitFor(name); }
    // Mapped into the board item, so that a piece and a square compare equal wherever their
    // parents lie.
    QPointF CentreOf(const QString& name) {
        QQuickItem& item = Item(name);
        return item.mapToItem(&Item("board"), QPointF(item.width() / 2, item.height() / 2));
    }

    // The order matters: the scene is built from the clock, the frames and the random source above
    // it, and the view, being last, goes before the scene it shows.
    VirtualLoop loop;
    FrameTicker frames{loop, loop};
    Random random{1};
    BoardScene scene{frames, random, BoardGeometry(8, 8), Glide{Glide::ConstantSpeed, 8}};
    const std::vector<Piece> start = {
        {"w1", "white", {1, 2}}, {"w2", "white-king", {3, 2}}, {"b1", "black", {2, 5}}, {"b2", "black", {4, 5}}};
    std::vector<BoardItem> taps;
    std::vector<std::pair<std::string, Square>> drops;
    TestView view{"BoardTable", &scene};
};

TEST_F(BoardTable, TapsAnswerInPiecesAndSquaresFromEitherSide) {
    EXPECT_FALSE(scene.IsMoving()) << "nothing moves while nobody plays";
    view.ui.SavePicture("board");
    const QPointF piece = CentreOf("board/piece:w1");
    scene.TapAt(piece.x(), piece.y());
    const QPointF hint = CentreOf("board/hint:2,3");
    scene.TapAt(hint.x(), hint.y());
    // Left of the board's edge: no tap may come of it, so `taps` ends with three entries and not
    // four.
    scene.TapAt(-5, 10);

    scene.SetTurned(true);
    // No time passes after the turn, so the piece must change sides at once instead of gliding
    // across.
    EXPECT_EQ(CentreOf("board/piece:w1"), CentreOf("board/square:1,2"));
    EXPECT_NE(CentreOf("board/piece:w1"), piece);
    // The same pixels now show the opposite square: column 7 - 1 = 6, row 7 - 2 = 5. It is empty,
    // so the answer is a square and not `w1`.
    scene.TapAt(piece.x(), piece.y());
    view.ui.SavePicture("board-turned");
    EXPECT_THAT(taps,
                testing::ElementsAre(BoardItem(TappedPiece{"w1"}), BoardItem(Square{2, 3}), BoardItem(Square{6, 5})));
}

TEST_F(BoardTable, AMovedPieceGlidesAtItsSpeedOnTheClockAndThenRests) {
    std::vector<Piece> moved = start;
    moved[0].At = {2, 3};
    scene.SetPieces(moved);
    const QPointF from = CentreOf("board/square:1,2"), to = CentreOf("board/square:2,3");
    // Setting the pieces only gives a new target; until a frame runs, the piece is still drawn on
    // its old square.
    EXPECT_EQ(CentreOf("board/piece:w1"), from);
    // The diagonal of a square is 1.41 units: eight units a second take 0.18 s.
    loop.Advance(100ms);
    const QPointF between = CentreOf("board/piece:w1");
    EXPECT_GT(between.x(), from.x());
    EXPECT_LT(between.x(), to.x());
    EXPECT_TRUE(scene.IsMoving());
    loop.Advance(100ms);
    EXPECT_EQ(CentreOf("board/piece:w1"), to);
    loop.Advance(FrameTicker::FrameTime);
    EXPECT_FALSE(scene.IsMoving());
}

TEST_F(BoardTable, ADraggedPieceIsDroppedOnASquareAndGlidesBackUnlessMoved) {
    const QPointF from = CentreOf("board/piece:b1");
    const QPointF onto = CentreOf("board/square:3,4");
    scene.DragTo("b1", onto.x(), onto.y() - 10);
    EXPECT_TRUE(view.ui.Property("board/piece:b1", "held").toBool());
    scene.DropAt("b1", onto.x(), onto.y());
    // This second drop must add nothing: `drops` still holds one entry.
    scene.DropAt("b1", 900, 900);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], std::pair(std::string("b1"), Square{3, 4}));
    // Nobody answers the drop with new pieces, so `b1` still belongs on 2,5 and has to return
    // there.
    loop.Advance(5s);
    EXPECT_EQ(CentreOf("board/piece:b1"), from);
}

TEST_F(BoardTable, DiceTumbleAndThenShowTheirFaces) {
    scene.RollDice({6, 3}, 0.5);
    loop.Advance(200ms);
    EXPECT_TRUE(scene.IsMoving());
    // 600 ms in all, past the half second of the roll. `IsMoving` covers the dice as well as the
    // pieces.
    loop.Advance(400ms);
    view.ui.WaitFor("board/dice/die:6");
    view.ui.WaitFor("board/dice/die:3");
    EXPECT_FALSE(scene.IsMoving());
    view.ui.SavePicture("board-dice");
}

}  // namespace
}  // namespace pelmix::board
