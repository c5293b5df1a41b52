// Chess and dominoes as two newcomers meet them: a room made from the list, both seated, and the game played to its
// end by clicks on a real server.
#include <gmock/gmock.h>

#include <QQuickItem>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"

namespace pelmix {
namespace {

struct BoardGame : testing::Test {
    // Sara makes a room of the game and sits in the first seat, Nima finds it and sits in the second, and both are
    // ready.
    void Seat(const QString& game) {
        for (TestPlayer* player : {&sara, &nima}) player->Click("tile:" + game + "/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        nima.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
        nima.Click("seat1");
        for (TestPlayer* player : {&sara, &nima}) player->Click("setReady");
    }
    QVariant Table(TestPlayer& player, const char* game, const char* property) {
        return player.Client.Games().TableOf(game)->Panel().property(property);
    }
    // Whoever may move in that game now; none between turns.
    TestPlayer* Mover(const char* game) {
        for (TestPlayer* player : {&sara, &nima}) {
            if (Table(*player, game, "myTurn").toBool()) return player;
        }
        return nullptr;
    }
    // The board's items whose names begin so, in the order drawn.
    static std::vector<QString> OnBoard(TestPlayer& player, const QString& prefix) {
        std::vector<QString> names;
        for (const QQuickItem* item : player.WaitFor("board").childItems()) {
            if (item->objectName().startsWith(prefix)) names.push_back(item->objectName());
        }
        return names;
    }

    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
};

TEST_F(BoardGame, ChessEndsInFoolsMateAndBothGoBackToTheRoom) {
    Seat("chess");
    for (TestPlayer* player : {&sara, &nima}) player->WaitFor("chessTable");
    sara.SavePicture("app-chess-start");
    // White's f-pawn and g-pawn go out, Black's queen mates from h4.
    const struct {
        TestPlayer* Player;
        const char* Piece;
        const char* Square;
    } moves[] = {{&sara, "W14", "5,2"}, {&nima, "B13", "4,4"}, {&sara, "W15", "6,3"}, {&nima, "B4", "7,3"}};
    for (const auto& [player, piece, square] : moves) {
        player->WaitFor("chessTable/yourTurn");
        player->Click(QString("board/piece:") + piece);
        player->Click(QString("board/hint:") + square);
        app.Await([&] { return !player->IsShown("chessTable/yourTurn"); }, "the move is accepted");
        app.Skip(1s);
    }
    sara.WaitFor("result/=باختی");
    nima.WaitFor("result/=بردی!");
    EXPECT_TRUE(sara.IsShown("result/review"));
    sara.SavePicture("app-chess-mate");
    nima.Resize(360, 640);
    nima.SavePicture("app-chess-mate-small");
    app.HurryUntil([&] { return sara.IsShown("Room") && !sara.IsShown("chessTable"); });
}

TEST_F(BoardGame, DominoesIsPlayedByClicksUntilARoundEnds) {
    Seat("domino");
    for (TestPlayer* player : {&sara, &nima}) player->WaitFor("dominoTable");
    const auto scored = [&] {
        return Table(sara, "domino", "thisClientScore").toString() != "۰" ||
               Table(sara, "domino", "otherClientScore").toString() != "۰";
    };
    const auto mover = [&]() -> TestPlayer* {
        for (TestPlayer* player : {&sara, &nima}) {
            if (Table(*player, "domino", "myTurn").toBool()) return player;
        }
        return nullptr;
    };
    int laid = 0;
    bool pictured = false;
    // The clock runs at its own pace here: a turn lasts ten seconds, which a hurried clock would spend while the
    // turn's record is still on its way to a busy machine's phone.
    for (int step = 0; step < 80; ++step) {
        app.Await([&] { return scored() || mover(); }, "the next turn");
        if (scored()) break;
        TestPlayer& player = *mover();
        QString playable;
        for (const QQuickItem* tile : player.WaitFor("hand").childItems()) {
            if (tile->objectName().startsWith("tile:") && tile->property("playable").toBool())
                playable = tile->objectName();
        }
        if (playable.isEmpty()) {
            // He draws from the boneyard, or passes.
            const int turn = Table(player, "domino", "turn").toInt();
            app.Await([&] { return scored() || Table(player, "domino", "turn").toInt() != turn; },
                      "the turn passed on");
            continue;
        }
        player.Click("hand/" + playable);
        if (player.IsShown("chooseEnd")) player.Click("end:R");
        app.Await([&] { return !Table(player, "domino", "myTurn").toBool(); }, "the tile is sent");
        ++laid;
        if (!pictured && laid >= 8) {
            app.Skip(3s);
            app.Await([&] { return sara.ComesToRest(); }, "the table at rest");
            sara.SavePicture("app-dominoes");
            pictured = true;
        }
    }
    ASSERT_TRUE(scored()) << "a round ends";
    // Without a boneyard a round ends as soon as neither can play, which a deal may bring after the first tile (a
    // double laid that neither holds another of).
    EXPECT_GE(laid, 1);
    sara.SavePicture("app-dominoes-round");
}

TEST_F(BoardGame, AtalloDiscsAreLaidByClicksOnTheMarkedHouses) {
    Seat("atallo");
    for (TestPlayer* player : {&sara, &nima}) player->WaitFor("atalloTable");
    for (int move = 0; move < 8; ++move) {
        app.HurryUntil([&] { return Mover("atallo") != nullptr; });
        TestPlayer& player = *Mover("atallo");
        const std::vector<QString> hints = OnBoard(player, "hint:");
        ASSERT_FALSE(hints.empty());
        player.Click("board/" + hints.front());
        app.Await([&] { return !Table(player, "atallo", "myTurn").toBool(); }, "the disc is laid");
    }
    // Four discs to start with, and one more for each move.
    app.Await(
        [&] {
            return Table(sara, "atallo", "white_score").toInt() + Table(sara, "atallo", "black_score").toInt() == 12;
        },
        "twelve discs");
    sara.SavePicture("app-atallo");
}

TEST_F(BoardGame, CheckersPiecesAreMovedByClicks) {
    Seat("checkers");
    for (TestPlayer* player : {&sara, &nima}) player->WaitFor("checkersTable");
    // Black, in the second seat, opens; a piece that may move shows where it can go.
    for (int move = 0; move < 8; ++move) {
        app.HurryUntil([&] { return Mover("checkers") != nullptr; });
        TestPlayer& player = *Mover("checkers");
        const QString own = &player == &nima ? "piece:B" : "piece:W";
        bool moved = false;
        for (const QString& piece : OnBoard(player, own)) {
            player.Click("board/" + piece);
            const std::vector<QString> hints = OnBoard(player, "hint:");
            if (hints.empty()) continue;
            player.Click("board/" + hints.front());
            moved = true;
            break;
        }
        ASSERT_TRUE(moved) << "move " << move;
        app.Await([&] { return !Table(player, "checkers", "myTurn").toBool(); }, "the move is made");
    }
    app.Skip(1s);
    nima.SavePicture("app-checkers");
}

TEST_F(BoardGame, DotsIsPlayedByDragsToItsScores) {
    Seat("dot");
    for (TestPlayer* player : {&sara, &nima}) player->WaitFor("dotTable");
    const int n = Table(sara, "dot", "squaresNum").toInt();
    ASSERT_GE(n, 4);
    // Every line of the grid once, rows of across lines first, in turns as the game gives them.
    std::vector<std::pair<int, int>> lines;
    for (int dot = 0; dot < (n + 1) * (n + 1); ++dot) {
        if (dot % (n + 1) < n) lines.emplace_back(dot, dot + 1);
        if (dot / (n + 1) < n) lines.emplace_back(dot, dot + n + 1);
    }
    bool pictured = false;
    for (const auto& [from, to] : lines) {
        app.HurryUntil([&] { return Mover("dot") != nullptr || sara.IsShown("scores"); });
        if (sara.IsShown("scores")) break;
        TestPlayer& player = *Mover("dot");
        const QQuickItem& start = player.WaitFor("dot:" + QString::number(from));
        const QQuickItem& end = player.WaitFor("dot:" + QString::number(to));
        // Closing a box keeps the turn: the line is in when the turn's count moves on.
        const int level = Table(player, "dot", "level").toInt();
        player.Drag("dot:" + QString::number(from), end.position() - start.position());
        app.Await([&] { return Table(player, "dot", "level").toInt() != level || player.IsShown("scores"); },
                  "the line is drawn");
        if (!pictured && from > 2 * n) {
            app.Skip(1s);
            sara.SavePicture("app-dots");
            pictured = true;
        }
    }
    app.HurryUntil([&] { return sara.IsShown("scores") && nima.IsShown("scores"); });
    EXPECT_THAT(sara.TextOf("scores/text"), testing::HasSubstr("Scores:"));
    sara.SavePicture("app-dots-scores");
}

}  // namespace
}  // namespace pelmix
