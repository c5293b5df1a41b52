/*
 * Drives the real table and its view through an offline client. Each test edits the fixture's
 * data, delivers it as a server record with Send, advances the loop's time, then clicks items by
 * name and checks their properties or the moves sent out. No server answers here, so a test that
 * needs the reply to a move writes that record itself.
 */
#include <gmock/gmock.h>

#include <QQuickItem>

#include "games/dice/backgammon/table/backgammon_table.h"
#include "games/dice/backgammon/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::backgammon {
namespace {

// The id under which the fixture seats the viewer. A client entry with this id is drawn on the
// near side.
const std::string Me = "1001";

// Starts every test with a match in progress: the viewer is White and to move, both sides stand on
// the set-up, and surrender is locked for 250 seconds.
struct BackgammonBoardTest : testing::Test {
    BackgammonBoardTest() {
        app.LogIn();
        room.room.Roomid = "555";
        room.room.roomType = GameKey;
        room.roomStatus = RoomStatus::InGame;
        for (const auto& [id, name] : {std::pair<std::string, std::string>(Me, "سارا"), {"reza", "رضا"}}) {
            SessionUser& user = room.users.emplace_back();
            user.Profile.UserId = id;
            user.Profile.Name = name;
        }
        data = {.RoomId = "555", .ClientId = Me, .Turn = Me, .Goal = 3, .SurrenderUnlockRemainingSec = 250};
        data.Clients = {{Me, {WhiteSetup.begin(), WhiteSetup.end()}, ClientColor::White, 1},
                        {"reza", {BlackSetup.begin(), BlackSetup.end()}, ClientColor::Black, 0}};
    }

    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_BackgammonData{data}}); }
    // Time moves first, then Qt's queued events run, so that the view has caught up before a test
    // looks at it.
    void Advance(Duration time) {
        app.Loop.Advance(time);
        QCoreApplication::processEvents();
    }
    // The dice lie still after a second; then the viewer may move.
    void Throw(std::vector<int> dice) {
        data.ServerAction = ServerAction::DiceThrown;
        data.RemainingDices = std::move(dice);
        Send();
        Advance(1100ms);
    }
    // Given in the board's coordinates, so that checkers and points can be compared whatever items
    // they sit in.
    QPointF CentreOf(const QString& name) {
        QQuickItem& item = ui.WaitFor(name);
        return item.mapToItem(&ui.WaitFor("board"), QPointF(item.width() / 2, item.height() / 2));
    }
    // Each move reads as action, checker index and die: "0 0 0" is a roll, with checker and die
    // left at their defaults, and "1 6 6" moves checker 6 by a 6.
    std::vector<std::string> Sent() {
        std::vector<std::string> moves;
        for (const Net_BackgammonMove& m : app.TakeSent<Net_BackgammonMove>())
            moves.push_back(std::to_string(static_cast<int>(m.BackgammonMove.ClientAction)) + " " +
                            std::to_string(m.BackgammonMove.CheckerIndex) + " " +
                            std::to_string(m.BackgammonMove.Dice));
        return moves;
    }

    // The window is built from app.Client, so app must be declared before ui.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    ServerActionData data;
};

TEST_F(BackgammonBoardTest, RollThenChooseACheckerAndWhereADieTakesIt) {
    Send();
    ui.WaitFor("roll");
    ui.Click("roll");
    EXPECT_THAT(Sent(), testing::ElementsAre("0 0 0"));
    data.ServerAction = ServerAction::DiceThrown;
    data.RemainingDices = {6, 1};
    Send();
    ui.Click("point:11");
    EXPECT_EQ(ui.Property("point:11", "selected"), false) << "not before the dice lie still";
    Advance(1100ms);
    ui.WaitFor("dice/die:6");
    ui.Click("point:11");
    EXPECT_EQ(ui.Property("point:17", "offered"), true);
    EXPECT_EQ(ui.Property("point:12", "offered"), false);  // Black holds 12.
    ui.SavePicture("backgammon-move");
    ui.Click("point:17");
    EXPECT_THAT(Sent(), testing::ElementsAre("1 6 6"));

    // The move comes back: the checker leaves the top of its stack and eases onto the other.
    const QPointF from = CentreOf("checker:0:6");
    // The server's answer, written by hand: the 6 is used up, the 1 remains and checker 6 stands
    // on 17.
    data.ServerAction = ServerAction::MoveChecker;
    data.RemainingDices = {1};
    data.Clients[0].checkers[6] = 17;
    Send();
    // After 0.2 s about a quarter of the way is left (0.001 to the power 0.2 is 0.25), so the
    // checker is caught between the two points.
    Advance(200ms);
    const QPointF between = CentreOf("checker:0:6");
    EXPECT_NE(between, from);
    Advance(3s);
    const QPointF there = CentreOf("checker:0:6");
    EXPECT_LT(std::abs(there.x() - CentreOf("point:17").x()), 1);
    EXPECT_GT(std::hypot(there.x() - between.x(), there.y() - between.y()), 1) << "it eases, it does not jump";
    EXPECT_LT(there.y(), CentreOf("point:17").y()) << "the upper row stacks from the far edge";
}

TEST_F(BackgammonBoardTest, ACheckerThatCanOnlyBearOffGoesOnOneTapAndTheHigherDieIsSent) {
    // White on 20 and 22 with a 6: only the checker on 20 may bear off, and that on one tap.
    data.Clients[0].checkers.assign(Checkers, BorneOff);
    data.Clients[0].checkers[0] = 20;
    data.Clients[0].checkers[1] = 22;
    // Both dice would bear the checker on 20 off, which makes one destination and so one tap;
    // DieTo then picks the 6.
    Throw({6, 5});
    ui.Click("point:22");
    EXPECT_THAT(Sent(), testing::IsEmpty()) << "22 with a 6 or a 5 leaves 20 behind";
    ui.Click("point:20");
    EXPECT_THAT(Sent(), testing::ElementsAre("1 0 6"));
}

TEST_F(BackgammonBoardTest, DiceThatLeaveNoMoveAreSaid) {
    // Black holds every point from 12 to 17, just ahead of White's last checker.
    data.Clients[0].checkers.assign(Checkers, BorneOff);
    data.Clients[0].checkers[0] = 11;
    data.Clients[1].checkers.assign(Checkers, BorneOff);
    // Halving i puts two checkers on each point from 12 to 17. One alone could be hit, but two
    // block, so 11 + 6 = 17 and 11 + 5 = 16 are both closed.
    for (int i = 0; i < 12; ++i) data.Clients[1].checkers[i] = 12 + i / 2;
    Throw({6, 5});
    EXPECT_TRUE(ui.IsShown("noMove"));
    ui.SavePicture("backgammon-no-move");
    data.ServerAction = ServerAction::SetTurn;
    data.Turn = "reza";
    Send();
    EXPECT_FALSE(ui.IsShown("noMove"));
}

TEST_F(BackgammonBoardTest, ABarCheckerWithOneEntryMovesOnOneTap) {
    data.Clients[0].checkers[0] = Bar;
    // Four equal dice still give a single way in, so the first tap sends the move.
    Throw({5, 5, 5, 5});
    // Row 24 of the points is the bar, though a checker there has place -1.
    ui.Click("point:24");
    EXPECT_THAT(Sent(), testing::ElementsAre("1 0 5"));
}

TEST_F(BackgammonBoardTest, BlackSeesHisOwnCheckersBlackAndTheLockCountsDown) {
    data.FakeColor = true;
    data.ClientId = Me;
    // The faces follow FakeColor and not this field, so the viewer's checkers are still expected
    // to be black.
    data.Clients[0].color = ClientColor::White;  // His record is mirrored: the other side is shown as White.
    data.Clients[0].checkers[0] = BorneOff;
    data.SurrenderUnlockRemainingSec = 2.5f;
    Send();
    EXPECT_EQ(ui.Property("checker:0:1", "kind"), "black");
    EXPECT_EQ(ui.Property("checker:0:0", "kind"), "black-done");
    EXPECT_EQ(ui.Property("checker:1:0", "kind"), "white");
    EXPECT_EQ(ui.Property("surrender", "enabled"), false);
    EXPECT_EQ(ui.Property("surrender", "text"), "تسلیم (۳)") << "it says when it opens";
    // The ticks fall 0.5, 1.5 and 2.5 s after the record. At 1.1 s there are 1.4 s left, shown as
    // 2; the next step passes 2.5 s and the lock opens.
    Advance(1100ms);
    EXPECT_EQ(ui.Property("surrender", "text"), "تسلیم (۲)");
    Advance(1500ms);
    EXPECT_EQ(ui.Property("surrender", "enabled"), true) << "no record needed to unlock it";
    EXPECT_EQ(ui.Property("surrender", "text"), "تسلیم");
    ui.SavePicture("backgammon-black");
    ui.Resize(360, 640);
    ui.SavePicture("backgammon-black-small");
}

TEST_F(BackgammonBoardTest, ABrokenRecordDrawsWhatItCanAndNoMore) {
    data.Clients[0].checkers[0] = 99;
    // Grows the list to 40 with places that do not exist; the table reads the first 15 for its
    // sprites and leaves the rest out of the counts.
    data.Clients[1].checkers.resize(40, -30);
    Throw({6, 1});
    ui.Click("point:11");
    // Of 17 and 12 only 17 is open, but a single offer between points still waits for a second
    // tap, so the choice stays visible.
    EXPECT_EQ(ui.Property("point:11", "selected"), true);
}

TEST_F(BackgammonBoardTest, TheEndIsToldToPlayersAndToSpectatorsByName) {
    data.ServerAction = ServerAction::GameEnded;
    // In this record Turn names the winner, not the player to move.
    data.Turn = "reza";
    Send();
    EXPECT_THAT(app.Notice(), testing::HasSubstr("YOU Loss 😔"));
    EXPECT_TRUE(ui.ComesToRest()) << "nothing moves once the match is over";
    ui.SavePicture("backgammon-end");
    ui.Resize(360, 640);
    ui.SavePicture("backgammon-end-small");
}

TEST_F(BackgammonBoardTest, ASpectatorSeesWhiteBelowAndTheWinnersName) {
    // The copy keeps the viewer's id and becomes the spectator, while the first user is renamed to
    // be the player he watches.
    room.users.push_back(room.users[0]);
    room.users[0].Profile.UserId = "mina";
    room.users[0].Profile.Name = "مینا";
    room.users.back().IsSpectator = true;
    data.ClientId = "mina";
    // No client has the viewer's id any more, so Near falls back to the first entry.
    data.Clients[0].id = "mina";
    data.Turn = "mina";
    Send();
    EXPECT_EQ(ui.Property("near", "userId"), "mina");
    EXPECT_FALSE(ui.IsShown("surrender"));
    data.ServerAction = ServerAction::GameEnded;
    Send();
    EXPECT_THAT(app.Notice(), testing::HasSubstr("Game Over - Winner: مینا"));
}

}  // namespace
}  // namespace pelmix::backgammon
