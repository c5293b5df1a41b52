/*
 * Shows the real board in a window on an offline client and plays the server's part by hand. A
 * test changes the fixture's game, and the board learns of it only when Send delivers the whole
 * state. The checks then read item properties and positions, click houses and look at the moves
 * the client sent.
 */
#include <gmock/gmock.h>

#include <QQuickItem>

#include "games/casual/dedevov/table/client_entry.h"
#include "games/casual/dedevov/table/dedevov_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::dedevov {
namespace {

const std::string Me = "1001";

struct DedevovBoardTest : testing::Test {
    DedevovBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}, {"robot7", "نیما"}});
        Random chance(5);
        // The fixed seed keeps the cards the same from run to run.
        game = NewGame({"reza", Me, "robot7"}, "555", 10, chance);
    }

    // Calls the numbers, the last one last.
    void Call(std::initializer_list<int> numbers) {
        for (int number : numbers) {
            game.SendedNumbers.push_back(number);
            game.PieceNumber = number;
        }
    }
    void Send(const std::string& viewer = Me) {
        // Main is copied afresh at each sending, because marks made through Mine() land in Papers
        // while the table draws its own card from Main. The viewer must hold a card, since the
        // result is dereferenced unchecked.
        game.Main = *PaperOf(game, viewer);
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = game});
    }
    Paper& Mine() { return *PaperOf(game, Me); }
    QRectF Placed(const char* name) {
        QQuickItem& item = ui.WaitFor(name);
        return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    }
    // Writes each move as user, number and house, so number 7 at house 0 reads "1001 7@0".
    std::vector<std::string> Sent() {
        std::vector<std::string> moves;
        for (const auto& m : app.TakeSent<Net_DebarnaMove>()) {
            moves.push_back(m.Data.UserId + " " + std::to_string(m.Data.Number) + "@" +
                            std::to_string(m.Data.IndexHouse));
        }
        return moves;
    }

    // The window is built on app.Client, so app has to be declared before ui; it is then also
    // destroyed after it.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    DedevovGame game;
};

TEST_F(DedevovBoardTest, OnlyACalledUnmarkedHouseSendsAMarking) {
    Send();
    ui.WaitFor("house:24");
    EXPECT_FALSE(ui.IsShown("current"));
    ui.Resize(360, 640);
    ui.SavePicture("dedevov-before-the-first-call-small");
    ui.Resize(405, 810);
    EXPECT_EQ(ui.Property("house:12", "marked"), true);
    // Houses 0, 6 and 18 lie in columns 0, 1 and 3, whose ranges are 1-15, 16-30 and 46-60, so the
    // three numbers can't coincide.
    const int first = Mine().Numbers[0], second = Mine().Numbers[6], third = Mine().Numbers[18];
    Call({first, second, third});
    Mine().GetedHouse.push_back(6);
    Send();
    EXPECT_EQ(ui.Property("current", "number"), third);
    EXPECT_FALSE(ui.IsShown("previous"));  // the first state knew no call
    ui.WaitFor(QString("called:%1").arg(first));
    EXPECT_EQ(ui.Property("house:1", "touchable"), false);  // not called
    EXPECT_EQ(ui.Property("house:6", "touchable"), false);  // marked
    ui.Click("house:6");
    ui.Click("house:1");
    EXPECT_TRUE(Sent().empty());
    ui.Click("house:0");
    ui.Click("house:18");  // every house waits for the next state
    EXPECT_THAT(Sent(), testing::ElementsAre(Me + " " + std::to_string(first) + "@0"));
    // The same state again is enough to unlock the card: house 18 is called and unmarked, so it
    // can be touched once more.
    Send();
    EXPECT_EQ(ui.Property("house:18", "touchable"), true);
    // House 24 is in column 4, with numbers from 61 to 75, so this call can't repeat one of the
    // three before it.
    game.PieceNumber = Mine().Numbers[24];
    game.SendedNumbers.push_back(game.PieceNumber);
    Send();
    EXPECT_EQ(ui.Property("previous", "number"), third);
    ui.SavePicture("dedevov-running");
    ui.Click("papersButton");
    ui.WaitFor("paper:robot7");
    ui.SavePicture("dedevov-papers");
    ui.Resize(360, 640);
    ui.SavePicture("dedevov-papers-small");
    EXPECT_GE(Placed("papers").top(), Placed("called").bottom()) << "the calls stay in sight";
    EXPECT_LE(Placed("papers").bottom(), Placed("papersButton").top()) << "and so does the button that closes them";
    ui.Click("papersButton");
    ui.SavePicture("dedevov-running-small");

    // Many calls on: the row keeps the newest in sight at its right and stays within the screen.
    for (int number = 1; number <= 30; ++number)
        if (std::ranges::find(game.SendedNumbers, number) == game.SendedNumbers.end()) Call({number});
    Send();
    for (const auto [width, height] : {std::pair(360, 640), std::pair(405, 810)}) {
        SCOPED_TRACE(width);
        ui.Resize(width, height);
        const QRectF row = Placed("called");
        EXPECT_GE(row.left(), 0);
        EXPECT_LE(row.right(), width);
        for (const int number : game.SendedNumbers) {
            const auto balls = ui.FindAll(QString("called/called:%1").arg(number));
            // A call may have no ball in the row, as with the newest one, which the table leaves
            // out of the list.
            if (balls.isEmpty()) continue;
            const QRectF ball = balls[0]->mapRectToScene(QRectF(0, 0, balls[0]->width(), balls[0]->height()));
            // A ball must be wholly inside the row or wholly outside it; one that is half scrolled
            // out fails.
            EXPECT_TRUE(row.contains(ball) || !row.intersects(ball)) << number << " is cut at the row's edge";
        }
        ui.SavePicture(QString("dedevov-many-calls-%1").arg(width));
    }
}

TEST_F(DedevovBoardTest, TheWinnerIsNamedAndANewGameStartsWithoutOldCalls) {
    // Both houses are called and left unmarked, so it is the winner alone that makes house 10
    // untouchable below.
    Call({Mine().Numbers[10], Mine().Numbers[11]});
    game.WinPlayer = "reza";
    Send();
    ui.WaitFor("=بازیکن رضا برنده شد");
    EXPECT_EQ(ui.Property("house:10", "touchable"), false);
    ui.SavePicture("dedevov-winner");
    ui.Resize(360, 640);
    ui.SavePicture("dedevov-winner-small");

    // A spectator of the next game sees the first card, untouchable, and no call of the last game.
    app.Loop.Advance(4s);
    // The first user is Me, who gets no card in the next game. Send therefore has to be given a
    // card holder, here reza.
    room.users[0].IsSpectator = true;
    Random chance(9);
    game = NewGame({"reza", "robot7"}, "555", 10, chance);
    Call({game.Papers[0].Numbers[0]});
    Send("reza");
    ui.WaitFor("watching");
    // The number of house 0 is called and unmarked, so a player could touch it; only being a
    // spectator prevents that.
    EXPECT_EQ(ui.Property("house:0", "touchable"), false);
    EXPECT_EQ(ui.Property("current", "number"), game.Papers[0].Numbers[0]);
    // The table takes the previous number from the state before, so a leftover from the last game
    // would show up here.
    EXPECT_FALSE(ui.IsShown("previous"));
}

}  // namespace
}  // namespace pelmix::dedevov
