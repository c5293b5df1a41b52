#include <gmock/gmock.h>

#include <QQuickItem>

#include "games/board/dots/table/client_entry.h"
#include "games/board/dots/table/dots_table.h"
#include "games/kit/rules/lapses.h"
#include "protocol/notice_records.h"
#include "testing/client/offline_client.h"

namespace pelmix::dots {
namespace {

const std::string Me = "1001";

struct DotsBoardTest : testing::Test {
    DotsBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}, {"nima", "نیما"}});
    }

    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = game}); }
    void Draw(int p1, int p2) { ASSERT_TRUE(ApplyLine(game, game.nobat, p1, p2)); }
    std::vector<std::string> Sent() {
        std::vector<std::string> lines;
        for (const auto& m : app.TakeSent<Net_DotGameMsg_Client>()) {
            lines.push_back(m.UserID + " " + std::to_string(m.playerLine[0]) + "-" + std::to_string(m.playerLine[1]));
        }
        return lines;
    }

    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    Net_DotGameMsg_Server game = NewGame({Me, "reza", "nima"}, 4, "555");
};

TEST_F(DotsBoardTest, ALineGoesOutFromADotToItsNeighbourOnly) {
    Send();
    ui.WaitFor("dot:24");
    ui.Click("dot:6");
    ui.Click("dot:12");  // a diagonal: the line must start again
    EXPECT_EQ(ui.Property("dot:12", "selected"), false);
    ui.Click("dot:7");
    ui.Click("dot:8");
    ui.Click("dot:9");  // nothing more until the next state
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 7-8"));
    Send();

    // A drag from a dot draws the line to the neighbour it reaches; across to a diagonal one it draws nothing.
    const qreal spacing = ui.Property("board/dot:1", "x").toReal() - ui.Property("board/dot:0", "x").toReal();
    ui.Drag("dot:18", {spacing, spacing});
    EXPECT_TRUE(Sent().empty());
    ui.Drag("dot:2", {0, spacing});
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 2-7"));
    Send();
    ui.Drag("dot:5", {spacing, 0});
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 5-6"));
    Send();
    ui.Click("dot:6");
    EXPECT_EQ(ui.Property("dot:6", "selected"), true);
    ui.Key(Qt::Key_Q);  // lets go of it
    EXPECT_EQ(ui.Property("dot:6", "selected"), false);
    ui.Click("dot:6");
    ui.Click("dot:11");
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 6-11"));
    Send();

    // A tap between two neighbours draws the line between them, across or down; one amid four dots draws nothing.
    ui.ClickAt("board", {0.625, 0.5});
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 12-13"));
    Send();
    ui.ClickAt("board", {0.5, 0.625});
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 12-17"));
    Send();
    ui.ClickAt("board", {0.625, 0.625});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DotsBoardTest, ClosedBoxesTakeTheCloserColourAndLeaversLinesStay) {
    Draw(0, 1);
    Draw(0, 5);
    Draw(1, 6);
    Draw(5, 6);  // nima closes box 0
    Draw(10, 11);
    game.playersInfo[1].mistakes = 2;
    Send();
    // The lines grow from their first dot, and the box fills once its last side has grown.
    EXPECT_LT(ui.Property("line:56", "grown").toReal(), 1);
    EXPECT_FALSE(ui.IsShown("board/box:0"));
    app.Loop.Advance(1s);
    EXPECT_EQ(ui.Property("line:56", "grown").toReal(), 1);
    ui.WaitFor("board/box:0");
    ui.SavePicture("dots-running");
    ui.Resize(360, 640);
    ui.SavePicture("dots-running-small");
    std::erase_if(game.playersInfo, [](const DotGamePlayerInfo& p) { return p.playerId == "nima"; });
    std::erase(game.AllClients, "nima");
    Send();
    ui.WaitFor("line:56");
    EXPECT_EQ(ui.Property("player:nima", "greyed"), true);
    // Every one who has gone is greyed, not only the first.
    std::erase_if(game.playersInfo, [](const DotGamePlayerInfo& p) { return p.playerId == "reza"; });
    Send();
    EXPECT_EQ(ui.Property("player:reza", "greyed"), true);
    EXPECT_EQ(ui.Property("player:nima", "greyed"), true);
    EXPECT_EQ(ui.Property("player:1001", "greyed"), false);

    game.playersInfo[0].mistakes = 3;
    Send();
    ui.WaitFor("scores/=You Lost");
    EXPECT_EQ(ui.TextOf("scores/outReason"), "سه نوبت وقتتان تمام شد و از بازی بیرون رفتید") << "told why, in Persian";
    ui.SavePicture("dots-out");
}

TEST_F(DotsBoardTest, TheEndRanksTheScoresAndOneWhoIsOutHasLost) {
    game.playersInfo[0].score = 6;
    game.playersInfo[1].score = 6;
    game.playersInfo[2].score = 4;
    Draw(0, 1);
    Finish(game);
    Send();
    EXPECT_FALSE(ui.IsShown("scores")) << "the last line grows first";
    app.Loop.Advance(1s);
    ui.WaitFor("scores");
    // The heading, and each rank in places of its own, read left to right.
    EXPECT_EQ(ui.TextOf("scores/text"), "Scores:");
    const auto left = [&](const std::string& path) { return ui.Find(ToQt(path))->mapToScene({}).x(); };
    for (const auto& [rank, name, score] :
         {std::tuple("rank0", "سارا", "6"), {"rank1", "رضا", "6"}, {"rank2", "نیما", "4"}}) {
        const std::string row = std::string("scores/") + rank;
        EXPECT_EQ(ui.TextOf(ToQt(row + "/name")), name);
        EXPECT_EQ(ui.TextOf(ToQt(row + "/score")), score);
        EXPECT_LT(left(row + "/name"), left(row + "/score")) << rank;
    }
    EXPECT_TRUE(ui.IsShown("scores/rank2/=3."));
    ui.SavePicture("dots-scores");
    ui.Resize(360, 640);
    ui.SavePicture("dots-scores-small");

    // Staying on into the same room's next game, a spectator sees the new board, not the last scores.
    room.users[0].IsSpectator = true;
    game = NewGame({"reza", "nima"}, 4, "555");
    Send();
    ui.WaitForGone("scores");
    ui.WaitFor("watching");
    EXPECT_FALSE(ui.IsShown("line:01"));
    EXPECT_FALSE(ui.IsShown("player:1001"));
}

// What a lapse drew, or that lapses put him out, stands in the app's timed notice under the grid, at either size of
// the window, and covers none of the dots.
TEST_F(DotsBoardTest, TheTimedNoticeStandsUnderTheGrid) {
    Send();
    ui.WaitFor("dot:24");
    for (const auto& [width, height] : {std::pair(405, 720), {360, 640}}) {
        ui.Resize(width, height);
        app.Receive(Net_ServerMessage{.Timer = LapseNoticeSeconds, .msg = RemovedForLapsesText});
        ASSERT_TRUE(ui.ComesToRest());
        const QRectF notice = ui.SceneRect("notice/toast");
        const QRectF grid = ui.SceneRect("board").adjusted(-20, -20, 20, 20);
        EXPECT_GT(notice.top(), grid.bottom()) << width;
        EXPECT_LE(notice.bottom(), height) << width;
        ui.SavePicture(QString("dots-notice-%1").arg(width));
    }
}

// A game that his lapses end without a result: he is told once, reads the scores on the table, and only then goes
// back to the room, where nothing of the game stands any more, nor the question whether to leave it.
TEST_F(DotsBoardTest, ALapseThatEndsTheGameWithoutAResultShowsItsScoresBeforeTheRoom) {
    Send();
    ui.WaitFor("dot:24");
    ui.Click("tableBack");
    EXPECT_EQ(app.Question(), "خروج از بازی ؟");
    app.Receive(Net_ServerMessage{.Timer = LapseNoticeSeconds, .msg = RemovedForLapsesText});
    game.playersInfo[0].mistakes = 3;
    game.endGame = true;
    game.level = -1;
    Send();
    room.roomStatus = RoomStatus::BackToRoom;
    app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room});
    EXPECT_EQ(app.Question(), "") << "the game it asked about is over";

    app.Loop.Advance(std::chrono::seconds(2));
    ui.WaitFor("scores");
    EXPECT_EQ(app.Notice(), RemovedForLapsesText);
    ui.SavePicture("dots-put-out-scores");
    app.Loop.Advance(std::chrono::seconds(4));
    ui.WaitForGone("scores");
    EXPECT_EQ(app.Notice(), "");
}

}  // namespace
}  // namespace pelmix::dots
