/*
 * Drives the drawn table through an offline client: game views made from a DominoGame go in as if
 * from the server, taps are made in the window, and the moves sent are read back. Each view is
 * built from the game as it stands at that moment, so a test changes the game first and sends
 * afterwards. A separate LineLayout fed with the same plays tells which tiles to look for on the
 * felt.
 */
#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>

#include <QQuickItem>

#include "games/board/dominoes/table/client_entry.h"
#include "games/board/dominoes/table/dominoes_table.h"
#include "games/board/dominoes/table/line_layout.h"
#include "games/board/dominoes/views.h"
#include "testing/client/offline_client.h"

namespace pelmix::dominoes {
namespace {

const std::string Me = "1001";

// The player sits at seat 1 and the opponent at seat 0. The hands and the boneyard share no tile,
// and the tests rely on single tiles in them, such as the opponent's 42, which must be in his hand
// for Lay to accept it.
struct DominoesBoardTest : testing::Test {
    DominoesBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{"reza", "رضا"}, {Me, "سارا"}});
        game.players = {{"reza", {"66", "65", "11", "20", "31", "42", "00"}},
                        {Me, {"64", "63", "55", "54", "50", "22", "10"}}};
        game.bank = true;
        game.boneyard = {"44", "43"};
    }

    // The view is always that of seat 1. For a TilePlayed event the turn names the one who laid
    // the tile, which decides whether it comes up from the hand or down from the top.
    void Send(ServerAction action, std::string tile = "", std::string turn = Me) {
        app.Receive(
            Net_RoomOrGameData{.Type = 1,
                               .RoomData = room,
                               .GameData = PlayerView(game, "555", 1, {.Action = action, .Turn = turn, .Tile = tile})});
    }
    // Takes the moves sent since the last call, so a later check for an empty list is not upset by
    // a move already read.
    std::vector<std::string> Sent() {
        std::vector<std::string> plays;
        for (const Net_DominoMove& m : app.TakeSent<Net_DominoMove>()) plays.push_back(m.ClientActionDataDomino.Tile);
        return plays;
    }

    // Every tile of the line lies on the green: inside the felt's wooden rim, and clear of its rounded corners.
    void ExpectOnTheGreen(const LineLayout& laid) {
        const QQuickItem& felt = ui.WaitFor("felt");
        constexpr double Rim = 10;
        const QRectF green = QRectF(0, 0, felt.width(), felt.height()).adjusted(Rim, Rim, -Rim, -Rim);
        // The radius of the green's rounded corners, measured from inside the rim: for a shorter
        // side of 600 it is 216 - 10 = 206.
        const double corner = 0.36 * std::min(felt.width(), felt.height()) - Rim;
        // dx and dy tell how far a point lies past the centre of the nearest corner's circle, and
        // are zero along the straight sides. With a radius of 206, a point at dx = dy = 150 is
        // about 212 away and so off the green, though it is inside the rectangle.
        const auto onGreen = [&](QPointF at) {
            const double dx = std::max({0., green.left() + corner - at.x(), at.x() - (green.right() - corner)});
            const double dy = std::max({0., green.top() + corner - at.y(), at.y() - (green.bottom() - corner)});
            return green.contains(at) && std::hypot(dx, dy) <= corner;
        };
        for (const LaidTile& tile : laid.Tiles()) {
            // Items are found by the tile's name as played, so a line checked here must not use
            // one name twice.
            const QQuickItem& item = ui.WaitFor(QString::fromStdString("line/laid:" + tile.Name));
            // The mapped rectangle takes the item's rotation into account, so its corners are
            // those of the tile as seen. Callers advance the clock first, or a tile still gliding
            // would be measured on its way.
            const QRectF box = item.mapRectToItem(&felt, item.boundingRect());
            for (const QPointF at : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                EXPECT_TRUE(onGreen(at)) << tile.Name << " lies off the green";
        }
    }

    // Must stay declared before the window, which is built on app.Client: members are made in this
    // order and destroyed in reverse.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    DominoGame game;
};

TEST_F(DominoesBoardTest, TheFirstTileGoesRightAndATileForBothEndsAsksWhichEnd) {
    Send(ServerAction::SetTiles, "", "reza");
    Send(ServerAction::SetTurn);
    ui.WaitFor("tile:64");
    // On an empty line there is no end to choose, so the tile goes out at once with the side R.
    ui.Click("tile:64");
    EXPECT_THAT(Sent(), testing::ElementsAre("64R"));

    // The game lays the tile before the view is sent, so the view already holds the shorter hand
    // and the ends 64. The opponent's 42R then opens a 2, giving 62.
    ASSERT_TRUE(Lay(game, 1, "64R"));
    Send(ServerAction::TilePlayed, "64R");
    ASSERT_TRUE(Lay(game, 0, "42R"));
    Send(ServerAction::TilePlayed, "42R", "reza");
    Send(ServerAction::SetTurn);
    ui.WaitFor("laid:64");
    ui.WaitFor("laid:42");
    // The ends are 6 and 2, so 55 fits neither; it is unlit and a tap on it sends nothing.
    EXPECT_EQ(ui.Property("tile:55", "playable"), false);
    ui.Click("tile:55");
    EXPECT_TRUE(Sent().empty());
    ui.Click("tile:63");  // fits only the left end, 6
    EXPECT_THAT(Sent(), testing::ElementsAre("63L"));
    app.Loop.Advance(2s);
    ui.SavePicture("dominoes-table");
}

TEST_F(DominoesBoardTest, ATileForBothEndsShowsWhereItWouldLieAtEach) {
    Send(ServerAction::SetTiles, "", "reza");
    Send(ServerAction::SetTurn);
    ui.Click("tile:55");
    EXPECT_THAT(Sent(), testing::ElementsAre("55R"));
    ASSERT_TRUE(Lay(game, 1, "55R"));
    Send(ServerAction::TilePlayed, "55R");
    Send(ServerAction::SetTurn);
    // Both ends are 5: the 54 goes to the left or to the right of the double.
    ui.Click("tile:54");
    // The tap alone sends nothing; the move goes out only once an end is chosen.
    EXPECT_TRUE(Sent().empty());
    ui.WaitFor("chooseEnd");
    // The double must have finished its glide before its place is compared with the two marks.
    app.Loop.Advance(2s);
    EXPECT_LT(ui.Property("line/end:L", "x").toReal(), ui.Property("line/laid:55", "x").toReal());
    EXPECT_GT(ui.Property("line/end:R", "x").toReal(), ui.Property("line/laid:55", "x").toReal());
    ui.SavePicture("dominoes-choose-end");
    ui.Click("line/end:L");
    EXPECT_THAT(Sent(), testing::ElementsAre("54L"));
    EXPECT_FALSE(ui.IsShown("line/end:R"));
}

TEST_F(DominoesBoardTest, ALongLineWindsWithinTheTableAndLaidTilesGlideIn) {
    Send(ServerAction::SetTiles, "", "reza");
    LineLayout expected;
    const auto play = [&](const std::string& tile) {
        ASSERT_TRUE(expected.AddTileToMiddle(tile));
        // The ends are set by hand and not through Lay, which would refuse tiles that are not in
        // the opponent's hand.
        game.ends = expected.Ends();
        Send(ServerAction::TilePlayed, tile, "reza");
    };
    play("00");
    QQuickItem& first = ui.WaitFor("line/laid:00");
    const QQuickItem& line = ui.WaitFor("line");
    // The clock has not been advanced yet, so the tile is still at the start of its glide.
    EXPECT_LT(first.y(), 0) << "the opponent's tile comes down from above";
    app.Loop.Advance(2s);
    // The first tile's place in world units, FirstTilePosition, falls on the middle of the line's
    // item. The item's x and y are its top left corner, hence the added halves.
    EXPECT_NEAR(first.y() + first.height() / 2, line.height() / 2, 1);
    EXPECT_NEAR(first.x() + first.width() / 2, line.width() / 2, 1);
    EXPECT_EQ(first.rotation(), 0);

    for (const char* tile : {"01R", "12R", "23R", "34R", "45R", "56R", "66R", "63R", "31R", "11R", "15R", "55R", "54R",
                             "44R", "42R", "22R", "20R", "03L", "33L", "35L", "25L", "24L", "14L", "16L", "46L"})
        play(tile);
    app.Loop.Advance(3s);
    ExpectOnTheGreen(expected);
    // Where the right arm turns, the tile stands upright; back along the next row it lies turned half round.
    EXPECT_EQ(ui.Property("line/laid:23", "rotation"), 0);
    // The layout gives 34 the angle -90 + 180 = 90 counter-clockwise; Qt Quick turns items
    // clockwise, so the same angle reads -90.
    EXPECT_EQ(ui.Property("line/laid:34", "rotation"), -90);
    ui.SavePicture("dominoes-line");
    ui.Resize(360, 640);
    ui.SavePicture("dominoes-line-small");
}

// A first tile that is no double lets each arm run to its farthest before it turns upright at the corner.
TEST_F(DominoesBoardTest, TheCornerTilesOfBothArmsStayOnTheGreen) {
    Send(ServerAction::SetTiles, "", "reza");
    LineLayout expected;
    // To the right the centres lie at 0.87 and 1.74; 34R would come to 2.61, past 1.76, so it
    // turns at 1.74 + 0.65 = 2.39. The left arm mirrors this, with 54L at -2.39.
    for (const char* tile : {"01", "12R", "23R", "34R", "20L", "42L", "54L"}) {
        ASSERT_TRUE(expected.AddTileToMiddle(tile));
        game.ends = expected.Ends();
        Send(ServerAction::TilePlayed, tile, "reza");
    }
    app.Loop.Advance(3s);
    ExpectOnTheGreen(expected);
}

TEST_F(DominoesBoardTest, ASpectatorWhoComesLateSeesTheLineAsItWasLaid) {
    room.users[1].IsSpectator = true;
    game.players[0].tiles = {"66"};
    game.players[1].tiles = {"22", "33"};
    // Laid right, right, then left: the plays come in laying order, each with its side.
    game.laid = {"65R", "54R", "61L"};
    // 65 then 54R opens a 4 on the right, and 61L opens a 1 on the left.
    game.ends = "14";
    app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = FullSync(game, "555", "reza")});
    ui.WaitFor("watching");
    for (const char* tile : {"line/laid:65", "line/laid:54", "line/laid:61"}) ui.WaitFor(tile);
    app.Loop.Advance(2s);
    EXPECT_LT(ui.Property("line/laid:61", "x").toReal(), ui.Property("line/laid:65", "x").toReal());
    EXPECT_GT(ui.Property("line/laid:54", "x").toReal(), ui.Property("line/laid:65", "x").toReal());
    // The spectator's view has empty tile lists and only counts, so there is no name to draw a
    // face from.
    EXPECT_FALSE(ui.IsShown("tile:66")) << "a spectator sees both hands face down";
    ui.SavePicture("dominoes-watched");

    // At the end of a game the turn carries the winner's id, and the table shows his name from the
    // room.
    app.Receive(Net_RoomOrGameData{
        .Type = 1,
        .RoomData = room,
        .GameData = SpectatorView(game, "555", {.Action = ServerAction::GameEnded, .Turn = "reza"})});
    ui.WaitFor("=رضا Won");
}

TEST_F(DominoesBoardTest, ARoundAddsToTheTotalInPersianDigits) {
    Send(ServerAction::SetTiles, "", "reza");
    // The total grows from 0 to 35, so the new total shown in the popup is here also the gain.
    game.players[1].score = 35;
    Send(ServerAction::RoundEnded, "", "reza");
    EXPECT_EQ(ui.TextOf("near/popup"), "+۳۵");
    EXPECT_FALSE(ui.IsShown("far/popup")) << "only a total that grew";
    // It stays up for three seconds, also through the next deal.
    Send(ServerAction::SetTiles, "", "reza");
    // The new deal must not clear the popup, which goes by its own timer.
    EXPECT_TRUE(ui.IsShown("near/popup"));
    ui.SavePicture("dominoes-round");
    ui.Resize(360, 640);
    ui.SavePicture("dominoes-round-small");
    app.Loop.Advance(3s);
    ui.WaitForGone("near/popup");
    // Zero must still give one digit, and the zero inside 205 must not be dropped.
    EXPECT_EQ(ToPersianNumber(0).toStdString(), "۰");
    EXPECT_EQ(ToPersianNumber(205).toStdString(), "۲۰۵");
}

}  // namespace
}  // namespace pelmix::dominoes
