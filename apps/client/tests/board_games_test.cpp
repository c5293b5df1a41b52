// Chess and dominoes as two newcomers meet them: a room made from the list, both seated, and the game played to its
// end by clicks on a real server.
#include <gmock/gmock.h>

#include <QQuickItem>

#include "client/core/game_hand_off.h"
#include "testing/app/test_app.h"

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
    for (int step = 0; step < 80; ++step) {
        app.HurryUntil([&] { return scored() || mover(); });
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
            app.HurryUntil([&] { return scored() || Table(player, "domino", "turn").toInt() != turn; });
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
    EXPECT_GE(laid, 7);
    sara.SavePicture("app-dominoes-round");
}

}  // namespace
}  // namespace pelmix
