/*
 * Checks the board geometry by direct calls, then drives a whole offline client through
 * LuduTableTest. The fixture keeps one server view, which each test edits; Send delivers it with
 * the room, Advance moves the clock, and the checks read named QML items or the moves the client
 * sent. The view lives on between sends, so a field set for one step stays set for the next unless
 * it is overwritten. Pawns walk over time, so a test has to advance past the walk before it checks
 * where a pawn has ended.
 */
#include <gmock/gmock.h>

#include <QQuickItem>
#include <set>

#include "games/dice/ludu/rules.h"
#include "games/dice/ludu/table/board_layout.h"
#include "games/dice/ludu/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::ludu {
namespace {

using board::Point;

// Runs the same checks for all four viewers, because the layout is one board turned by quarters:
// the cells expected for a viewer's own squares are the same numbers whatever his colour.
TEST(LuduLayout, EachViewerSeesHisBaseAtTheLowerLeftAndTheOtherViewsAreQuarterTurns) {
    for (const ClientColor viewer : {ClientColor::Blue, ClientColor::Yellow, ClientColor::Green, ClientColor::Red}) {
        SCOPED_TRACE(static_cast<int>(viewer));
        const int turns = QuarterTurnsFor(viewer);
        EXPECT_EQ(CornerOf(viewer, turns), Corner::BottomLeft);
        // His start square is the one above his base on the lower arm; his last square is by the middle.
        EXPECT_EQ(CellOf(SquareAt(Values::GetStartPoint(viewer), turns)), (board::Square{6, 13}));
        EXPECT_EQ(CellOf(SquareAt(Values::GetSafeStart(viewer), turns)), (board::Square{7, 13}));
        EXPECT_EQ(CellOf(SquareAt(Values::GetEndPoint(viewer), turns)), (board::Square{7, 8}));
        EXPECT_EQ(CellOf(SquareAt(Values::GetExitPoint(viewer), turns)), (board::Square{7, 14}));
        // Two squares that fell on the same cell would leave this set smaller than Squares, which
        // the size check after the loop catches.
        std::set<board::Square> cells;
        for (int square = 0; square < Squares; ++square) {
            const board::Square cell = CellOf(SquareAt(square, turns));
            EXPECT_TRUE(cell.Column >= 0 && cell.Column < BoardCells && cell.Row >= 0 && cell.Row < BoardCells);
            cells.insert(cell);
            // Each step of the walk is to a neighbouring cell, or across the corner of the middle.
            if (square < 52) {
                // The remainder closes the ring: after square 51 comes (51 + 1) % 52 = 0, so the
                // step over the seam is measured like the others.
                const Point next = SquareAt((square + 1) % 52, turns), here = SquareAt(square, turns);
                // A limit of 1.5 cells lets through a straight step (1) and a diagonal one (about
                // 1.41), but not a jump over a cell (2).
                EXPECT_LT(board::Length(next - here), CellUnits * 1.5) << square;
            }
        }
        EXPECT_EQ(cells.size(), static_cast<size_t>(Squares)) << "every square has a cell of its own";
    }
    // Partners sit in opposite corners, and the pawns of a base round its cannon.
    EXPECT_EQ(CornerOf(ClientColor::Green, QuarterTurnsFor(ClientColor::Blue)), Corner::TopRight);
    EXPECT_EQ(CornerOf(ClientColor::Red, QuarterTurnsFor(ClientColor::Yellow)), Corner::TopRight);
    // A distance of the square root of 2 cells puts each pawn one cell across and one cell up or
    // down from the cannon.
    for (int pawn = 0; pawn < Pawns; ++pawn)
        EXPECT_NEAR(board::Length(BaseSpot(Corner::TopRight, pawn) - CannonSpot(Corner::TopRight)),
                    CellUnits * std::sqrt(2.0), 1e-9);
}

const std::string Me = "1001";

// Starts from a running room of two in which Me is Yellow and on turn, reza is Blue and every pawn
// is in its base. Tests change room and view before they call Send.
struct LuduTableTest : testing::Test {
    LuduTableTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "77", {{Me, "سارا"}, {"reza", "رضا"}});
        view = {.RoomId = "77", .ClientId = Me, .Turn = Me};
        view.AllClients = {{Me, ClientColor::Yellow, {Base, Base, Base, Base}},
                           {"reza", ClientColor::Blue, {Base, Base, Base, Base}}};
    }

    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = view}); }
    // Writes each move as the action's number, the pawn's index, and "t" for a partner's pawn or
    // "-" for his own: "0 0 -" is a roll and "1 2 t" chooses the partner's pawn 2. Moves are taken
    // out as they are read, so each call gives only those sent since the last one.
    std::vector<std::string> Sent() {
        std::vector<std::string> moves;
        for (const Net_LuduMove& move : app.TakeSent<Net_LuduMove>())
            moves.push_back(std::to_string(static_cast<int>(move.data.ClientAction)) + " " +
                            std::to_string(move.data.SelectedPawn) + " " + (move.data.IsTeammatePawn ? "t" : "-"));
        return moves;
    }
    // Centres are given in the board's own coordinates, so that items with different parents, such
    // as a pawn, a marker and a square, can be compared.
    QPointF CentreOf(const QString& name) {
        QQuickItem& item = ui.WaitFor(name);
        return item.mapToItem(&ui.WaitFor("board"), QPointF(item.width() / 2, item.height() / 2));
    }
    // Whether the pawn stands on the square, give or take its place in a stack.
    bool On(const QString& pawn, int square) {
        // Six units of distance allow for the shift of a pawn that shares its square, so an exact
        // match of centres is not asked for here.
        const QPointF way = CentreOf(pawn) - CentreOf("square:" + QString::number(square));
        return std::hypot(way.x(), way.y()) < 6;
    }
    // The loop runs the client's timers on test time; the Qt events posted meanwhile are handled
    // only by the second call, so both are needed before the items are read.
    void Advance(Duration time) {
        app.Loop.Advance(time);
        QCoreApplication::processEvents();
    }

    // The window is built from app.Client, and members are constructed in the order of their
    // declaration, so app must stay above ui. Destruction runs the other way and takes the window
    // down first.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    ServerActionData view;
};

TEST_F(LuduTableTest, RollThenChooseAMarkedPawnAndWatchItWalk) {
    Send();
    ui.WaitFor("diceArea");
    // What his turn asks stands by his own seat and the die, at a phone's size too.
    ui.Resize(360, 640);
    EXPECT_EQ(ui.TextOf("status"), "نوبت شماست؛ تاس را بزنید");
    const QRectF status = ui.SceneRect("status"), own = ui.SceneRect("seat:0");
    // The middle of the line has to fall between the top and bottom edges of his seat; scene y
    // grows downwards.
    EXPECT_GT(status.center().y(), own.top());
    EXPECT_LT(status.center().y(), own.bottom());
    EXPECT_GT(status.left(), ui.SceneRect("diceArea").right()) << "beside the die, clear of it";
    ui.SavePicture("ludu-your-roll-small");
    ui.Click("roll");
    EXPECT_THAT(Sent(), testing::ElementsAre("0 0 -"));
    // No answer from the server has come yet, so the client itself has to put the die away after
    // the click.
    EXPECT_FALSE(ui.IsShown("diceArea")) << "one roll a turn";

    view.ServerAction = ServerAction::TurnPlayedNoMove;
    view.Dice = 6;
    view.SelectablePawns = {0, 2};
    // The list is present but empty: the choice is among his own pawns 0 and 2 only.
    view.SelectableTeammatePawns.emplace();
    Send();
    // No time has passed since Send, so the die is still rolling.
    EXPECT_FALSE(ui.IsShown("marker:Indicator 2")) << "the markers wait for the die to lie still";
    Advance(1100ms);
    ui.WaitFor("dice/die:6");
    ui.WaitFor("marker:Indicator 0");
    ui.SavePicture("ludu-choice");
    ui.Click("marker:Indicator 2");
    EXPECT_THAT(Sent(), testing::ElementsAre("1 2 -"));
    ui.WaitForGone("marker:Indicator 0");

    // A chosen move walks at once: 0.2 s, one step out of the base onto Yellow's start square.
    view = {.RoomId = "77",
            .ClientId = Me,
            .Turn = Me,
            .ServerAction = ServerAction::TurnPlayed,
            .Dice = 6,
            .PlayedPawn = 2,
            .AllClients = view.AllClients,
            .NoRoll = true,
            .KilledPawns = std::vector<KilledPawnInfo>{}};
    // The assignment above rebuilt the view, so the lists of selectable pawns are back at their
    // defaults and only the players were carried over. The pawn's square is already the final one;
    // the client works out the walk to it.
    view.AllClients[0].pawns = {Base, Base, Values::YellowStartPoint, Base};
    Send();
    // Dice is 6 again in this view, but NoRoll says that this throw has been shown already.
    EXPECT_FALSE(ui.Property("dice/die:6", "rolling").toBool()) << "no new roll after a choice";
    Advance(2500ms);
    EXPECT_TRUE(On("pawn:yellow:2", Values::YellowStartPoint));
    ui.SavePicture("ludu-out-of-base");
}

TEST_F(LuduTableTest, InTeamsAPartnersBasePawnIsMarkedAndChosenAsHis) {
    view.IsTeamMode = true;
    view.AllClients = {{Me, ClientColor::Yellow, {Base, Base, Base, Base}},
                       {"reza", ClientColor::Blue, {Base, Base, Base, Base}},
                       {"mina", ClientColor::Green, {Base, Base, Base, Base}},
                       {"omid", ClientColor::Red, {Base, Base, Base, Base}}};
    view.ServerAction = ServerAction::TurnPlayedNoMove;
    view.Dice = 6;
    view.SelectablePawns = {1};
    view.SelectableTeammatePawns = {0, 3};
    Send();
    Advance(1100ms);
    // Yellow plays with Red, whose base is across the board.
    EXPECT_EQ(CentreOf("marker:TeammateIndicator 0"), CentreOf("pawn:red:0"));
    // A marker is named by the pawn's index in its owner's list, so "Indicator 1" belongs to
    // Yellow while "TeammateIndicator 0" belongs to Red.
    EXPECT_EQ(CentreOf("marker:Indicator 1"), CentreOf("pawn:yellow:1"));
    // Index 0 was offered only in the partner's list; mixing up the two lists would mark Yellow's
    // pawn 0 as well.
    EXPECT_FALSE(ui.IsShown("marker:Indicator 0"));
    ui.Click("marker:TeammateIndicator 0");
    EXPECT_THAT(Sent(), testing::ElementsAre("1 0 t"));
    EXPECT_FALSE(ui.IsShown("marker:Indicator 1")) << "one choice a roll";
}

// Two colours on one square, his and his partner's, both his to move: each is marked where it stands in the fan, and a
// tap on either pawn chooses that one, at a phone's size.
TEST_F(LuduTableTest, InTeamsTwoColoursOnOneSquareAreEachSeenAndChosenByATapOnThem) {
    view.IsTeamMode = true;
    view.AllClients = {{Me, ClientColor::Yellow, {5, Base, Base, Base}},
                       {"reza", ClientColor::Blue, {Base, Base, Base, Base}},
                       {"mina", ClientColor::Green, {Base, Base, Base, Base}},
                       {"omid", ClientColor::Red, {Base, Base, 5, Base}}};
    ui.Resize(360, 640);
    Send();
    // Lets the motion of the first view end, so that both pawns rest on square 5 before a choice
    // is offered.
    Advance(10s);
    view.ServerAction = ServerAction::TurnPlayedNoMove;
    view.Dice = 3;
    view.SelectablePawns = {0};
    view.SelectableTeammatePawns = {2};
    for (const auto& [pawn, chosen] : {std::pair{"pawn:yellow:0", "1 0 -"}, std::pair{"pawn:red:2", "1 2 t"}}) {
        SCOPED_TRACE(pawn);
        // The tap of the round before has used up its choice, so the same view is sent again to
        // open a new one for the other pawn.
        Send();
        Advance(1100ms);
        const QRectF mine = ui.SceneRect("pawn:yellow:0"), partners = ui.SceneRect("pawn:red:2");
        EXPECT_FALSE(mine.intersects(partners)) << "each is seen";
        EXPECT_EQ(CentreOf("marker:Indicator 0"), CentreOf("pawn:yellow:0"));
        EXPECT_EQ(CentreOf("marker:TeammateIndicator 2"), CentreOf("pawn:red:2"));
        ui.SavePicture("ludu-two-colours-small");
        // A finger on the pawn, where the two rings' taps meet.
        const QRectF board = ui.SceneRect("board");
        // ClickAt takes fractions of the item's size, so the scene point is first made relative to
        // the board. With a board 340 wide at x = 10, a pawn centred at x = 180 gives (180 - 10) /
        // 340 = 0.5.
        const QPointF at = ui.SceneRect(pawn).center() - board.topLeft();
        ui.ClickAt("board", {at.x() / board.width(), at.y() / board.height()});
        EXPECT_THAT(Sent(), testing::ElementsAre(chosen));
    }
}

TEST_F(LuduTableTest, ALadderAndAKillWithTheCannon) {
    view.SnL = true;
    view.AllClients[0].pawns = {Values::YellowStartPoint, Base, Base, Base};
    // Blue's pawn waits at the top of the ladder that starts at 42, so Yellow kills it by climbing
    // and not by the plain throw.
    view.AllClients[1].pawns = {46, Base, Base, Base};
    Send();
    Advance(10s);
    ui.WaitFor("ladder:42");
    ui.WaitFor("snake:51");
    ASSERT_TRUE(On("pawn:blue:0", 46));

    // Yellow throws a 3 from 39: 40, 41, 42, up the ladder to 46, where Blue's pawn stands.
    view.ServerAction = ServerAction::TurnPlayed;
    view.Dice = 3;
    view.KilledPawns = std::vector<KilledPawnInfo>{{"reza", 0}};
    // The view holds only the outcome, with Yellow on 46 and Blue back in the base. The client has
    // to play it in order: aim, ball, the victim's way home, then the walk.
    view.AllClients[0].pawns = {46, Base, Base, Base};
    view.AllClients[1].pawns = {Base, Base, Base, Base};
    Send();
    // The waits add up from Send: at 1.3 s the cannon aims, at 1.8 s the ball is out, at 3.0 s the
    // victim has left 46, at 3.8 s Yellow is on his first steps and at 7.8 s he has arrived.
    Advance(1300ms);
    EXPECT_TRUE(On("pawn:blue:0", 46)) << "the victim waits for the ball";
    EXPECT_TRUE(ui.IsShown("aim"));
    Advance(500ms);
    ui.WaitFor("ball:1");
    ui.SavePicture("ludu-cannon");
    // The window changes size while the ball is in the air, and the animation has to carry on to
    // the same end.
    ui.Resize(360, 640);
    ui.SavePicture("ludu-cannon-small");
    Advance(1200ms);
    EXPECT_FALSE(On("pawn:blue:0", 46));
    EXPECT_TRUE(On("pawn:yellow:0", Values::YellowStartPoint)) << "the walk waits two seconds more after a kill";
    Advance(800ms);
    // Either square will do, since the pawn is caught in the middle of its walk.
    EXPECT_TRUE(On("pawn:yellow:0", 41) || On("pawn:yellow:0", 40));
    Advance(4s);
    EXPECT_TRUE(On("pawn:yellow:0", 46));
    EXPECT_FALSE(ui.IsShown("ball:1"));
    EXPECT_FALSE(ui.IsShown("aim"));
}

TEST_F(LuduTableTest, StacksSpectatorsAndTheWinners) {
    // Three pawns on one square stand smaller, two side by side and one above.
    view.AllClients[0].pawns = {5, 5, Base, Base};
    view.AllClients[1].pawns = {5, Base, Base, Base};
    view.Turn = "reza";
    Send();
    Advance(10s);
    // Both colours shrink to 0.55 on the shared square, while a pawn in the base keeps its full
    // size.
    EXPECT_DOUBLE_EQ(ui.Property("pawn:yellow:0", "scale").toDouble(), 0.55);
    EXPECT_DOUBLE_EQ(ui.Property("pawn:blue:0", "scale").toDouble(), 0.55);
    EXPECT_DOUBLE_EQ(ui.Property("pawn:yellow:2", "scale").toDouble(), 1);
    // Blue's pawn takes the left place although Yellow comes first in the view.
    const QPointF first = CentreOf("pawn:blue:0"), second = CentreOf("pawn:yellow:0"),
                  third = CentreOf("pawn:yellow:1");
    EXPECT_NEAR(first.y(), second.y(), 0.5);
    EXPECT_LT(first.x(), second.x());
    // In Qt y grows downwards, so the smaller value is the higher place.
    EXPECT_LT(third.y(), first.y()) << "the third a row above";
    EXPECT_FALSE(ui.IsShown("diceArea")) << "not his turn";
    // Blue sits at the upper left of Yellow's board, and is on turn.
    EXPECT_EQ(ui.Property("seat:1", "userId"), "reza");
    EXPECT_EQ(ui.Property("seat:1", "toMove"), true);
    EXPECT_EQ(ui.Property("seat:0", "toMove"), false);
    ui.SavePicture("ludu-stack");

    view.ServerAction = ServerAction::GameEnded;
    // The turn passes to Me in the very view that ends the game, so the check for rest also covers
    // a turn that begins at the end.
    view.Turn = Me;
    // The id "robot-3" is neither in the room nor among the view's players, and the notice still
    // has to show it as "Robot".
    view.WinnerIds = std::vector<Text>{Text(Me), Text("robot-3")};
    Send();
    EXPECT_THAT(app.Notice(), testing::HasSubstr("Winners: سارا & Robot"));
    EXPECT_TRUE(ui.ComesToRest()) << "nothing moves once the game is over";
    ui.SavePicture("ludu-end");
    ui.Resize(360, 640);
    ui.SavePicture("ludu-end-small");
}

// The first view of a table that opens mid-turn is a move: it names who is on turn, and walks nothing from the base.
TEST_F(LuduTableTest, APlayerWhoComesBackInTheMiddleOfAMoveSeesTheTurnAndTheBoardAsTheyStand) {
    view.Turn = "reza";
    view.ServerAction = ServerAction::TurnPlayed;
    view.Dice = 3;
    view.PlayedPawn = 0;
    // The pawn already stands where the move has taken it. Leaving the base counts as one step
    // whatever the die shows, so a walk replayed from there would stop short of this square.
    view.AllClients[1].pawns = {Values::BlueStartPoint + 3, Base, Base, Base};
    // Nothing was sent before this, so the client has no earlier positions to walk from.
    app.Receive(Net_RoomOrGameData{.Type = 2, .RoomData = room, .GameData = view});
    EXPECT_EQ(ui.TextOf("status"), "نوبت رضا");
    EXPECT_EQ(ui.Property("seat:1", "toMove"), true);
    EXPECT_FALSE(ui.IsShown("diceArea"));
    Advance(5s);
    EXPECT_TRUE(On("pawn:blue:0", Values::BlueStartPoint + 3))
        << "where the server has it, not where a walk from the base ends";
    ui.SavePicture("ludu-returned");
}

TEST_F(LuduTableTest, ABrokenViewDrawsWhatItCanAndNoMore) {
    // Neither 500 nor -7 is a square of the board, yet pawn 0 must still be shown at the end.
    view.AllClients[0].pawns = {500, -7, Base, Base};
    view.AllClients[1].color = static_cast<ClientColor>(9);
    Send();
    view.ServerAction = ServerAction::TurnPlayed;
    // A walk of one step for each pip would never end here, so the number of steps must not follow
    // the die blindly.
    view.Dice = 1'000'000'000;
    view.PlayedPawn = 0;
    Send();
    Advance(10s);
    EXPECT_TRUE(ui.IsShown("pawn:yellow:0"));
    EXPECT_FALSE(ui.IsShown("pawn:blue:0")) << "no seat has colour 9";
}

TEST_F(LuduTableTest, ASpectatorSeesTheFirstPlayersSideAndCannotRoll) {
    room.users[0].IsSpectator = true;
    // The record is the one made for reza: ClientId and Turn both name him. A client that went by
    // these two alone would offer the spectator reza's roll.
    view.ClientId = "reza";
    view.Turn = "reza";
    view.AllClients = {{"reza", ClientColor::Blue, {Base, Base, Base, Base}},
                       {"mina", ClientColor::Yellow, {10, Base, Base, Base}}};
    Send();
    ui.WaitFor("watching");
    EXPECT_FALSE(ui.IsShown("diceArea"));
    EXPECT_FALSE(ui.CanClick("roll"));
    Advance(10s);
    EXPECT_TRUE(On("pawn:yellow:0", 10));
    EXPECT_EQ(ui.Property("seat:0", "userId").toString(), "reza") << "Blue at the lower left";
    ui.Resize(360, 640);
    ui.SavePicture("ludu-spectator-small");
}

}  // namespace
}  // namespace pelmix::ludu
